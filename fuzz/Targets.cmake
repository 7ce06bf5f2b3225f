# The fuzz targets, name and source, and the oracles they share. Read by the
# fuzzer build (fuzz/) and by the replay test of the kept inputs (tests/fuzz/).
set(KX40_FUZZ_TARGETS
    ini IniFuzz.cpp
    settings SettingsFuzz.cpp
    language LanguageFuzz.cpp
    data_file DataFileFuzz.cpp
    codecs CodecsFuzz.cpp
    csv CsvFuzz.cpp
)
set(KX40_FUZZ_ORACLES FuzzFiles.cpp FuzzProgram.cpp IniOracle.cpp)
