# The Debian package: `cpack -G DEB` in a build folder. Dependencies on
# shared libraries are computed by dpkg-shlibdeps; what Qt loads at run time
# (its platform plugins) is named here.
set(KX40_MAINTAINER "QN7415 developers <maintainers@qn7415.example>")

set(CPACK_PACKAGE_NAME kx40)
set(CPACK_PACKAGE_VENDOR "QN7415 developers")
set(CPACK_PACKAGE_CONTACT ${KX40_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for KX-40 hand-held radios")
set(CPACK_PACKAGE_DESCRIPTION
    "QN7415 reads the memory of a KX-40 16-channel UHF two-way radio over its
programming cable, edits the channel plan (frequencies, CTCSS and DCS tones,
power, bandwidth and scan options) and the function settings, keeps them in
data files, prints a settings report and writes the memory to one radio or a
fleet. kx40ctl does the same from the command line, and kx40-radio-sim is a
virtual radio for trying the programs without one.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KX40_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Chinese texts need a CJK font; Help opens the manual through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk, xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# What every Debian package carries in its documentation folder.
set(KX40_DEBIAN_DOCS ${CMAKE_BINARY_DIR}/debian-docs)
file(MAKE_DIRECTORY ${KX40_DEBIAN_DOCS})
foreach(pair "CHANGELOG.md|changelog" "dist/changelog.Debian|changelog.Debian")
    string(REPLACE "|" ";" pair ${pair})
    list(GET pair 0 source)
    list(GET pair 1 target)
    add_custom_command(OUTPUT ${KX40_DEBIAN_DOCS}/${target}.gz
                       COMMAND ${KX40_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/${source} >
                               ${KX40_DEBIAN_DOCS}/${target}.gz
                       DEPENDS ${PROJECT_SOURCE_DIR}/${source})
    list(APPEND KX40_DEBIAN_DOC_FILES ${KX40_DEBIAN_DOCS}/${target}.gz)
endforeach()
add_custom_target(kx40_debian_docs ALL DEPENDS ${KX40_DEBIAN_DOC_FILES})
install(FILES ${KX40_DEBIAN_DOC_FILES} dist/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})

include(CPack)
