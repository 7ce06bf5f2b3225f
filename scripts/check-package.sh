#!/usr/bin/env bash
# Builds the Debian package from a Release build of its own (build-pkg), unpacks
# it into a temporary root and runs the programs from there, as an installed
# copy runs; lintian checks the package where it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."

# ccache, where there is one, with paths relative to the tree so that another
# clone of it hits the same cache.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=$PWD
fi
cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DKX40_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build-pkg
rm -f build-pkg/kx40_*.deb
(cd build-pkg && cpack -G DEB >/dev/null)
deb=$(echo build-pkg/kx40_*.deb)
echo "package: $deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

missing=0
for file in usr/bin/kx40 usr/bin/kx40ctl usr/bin/kx40-radio-sim \
    usr/share/kx40/English.Ini usr/share/kx40/Chinese.Ini \
    usr/share/kx40/Manual_English.html usr/share/kx40/Manual_Chinese.html usr/share/kx40/Manual.css \
    usr/share/man/man1/kx40.1.gz usr/share/man/man1/kx40ctl.1.gz \
    usr/share/man/man1/kx40-radio-sim.1.gz \
    usr/share/bash-completion/completions/kx40ctl \
    usr/share/applications/org.qn7415.kx40.desktop \
    usr/share/metainfo/org.qn7415.kx40.metainfo.xml \
    usr/share/mime/packages/kx40.xml \
    usr/share/icons/hicolor/scalable/apps/org.qn7415.kx40.svg \
    usr/share/icons/hicolor/16x16/apps/org.qn7415.kx40.png \
    usr/share/icons/hicolor/256x256/apps/org.qn7415.kx40.png \
    lib/udev/rules.d/60-kx40-cables.rules \
    usr/share/doc/kx40/copyright usr/share/doc/kx40/changelog.Debian.gz; do
    if [[ ! -e $root/$file ]]; then
        echo "missing from the package: /$file" >&2
        missing=1
    fi
done
((missing == 0))

# The installed programs find their data folder next to bin/.
"$root/usr/bin/kx40ctl" --version
"$root/usr/bin/kx40-radio-sim" --version
"$root/usr/bin/kx40ctl" new --band 400-470MHz --out "$root/new.dat"
"$root/usr/bin/kx40ctl" show "$root/new.dat" | head -n 2

depends=$(dpkg-deb --field "$deb" Depends)
echo "depends: $depends"
for library in libqt6core6 libqt6serialport6 libqt6widgets6 qt6-qpa-plugins; do
    if [[ $depends != *"$library"* ]]; then
        echo "the package does not depend on $library" >&2
        exit 1
    fi
done

if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb"
else
    echo "lintian is not installed: the package was not checked with it"
fi
echo "package check passed"
