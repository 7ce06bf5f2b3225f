# The fuzz targets, name and source, and the oracles they share. Read by the
# fuzzer build (fuzz/) and by the replay test of the kept inputs (tests/fuzz/).
set(KX40_FUZZ_TARGETS
    ini IniFuzz.cpp
    settings SettingsFuzz.cpp
    language LanguageFuzz.cpp
    data_file DataFileFuzz.cpp
    codecs CodecsFuzz.cpp
    csv CsvFuzz.cpp
    read ReadFuzz.cpp
    write WriteFuzz.cpp
    test_mode TestModeFuzz.cpp
)
set(KX40_FUZZ_ORACLES FaultyLine.cpp FuzzFiles.cpp FuzzProgram.cpp IniOracle.cpp)
