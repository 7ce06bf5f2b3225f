/*
 * Makes one temporary folder per process, in /dev/shm when that is a directory, and writes and
 * reads whole files in it as raw bytes.
 */
#include "fuzz/FuzzFiles.h"

#include "radio/HexText.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string MakeFolder() {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "kx40-fuzz-XXXXXX").string();
    // mkdtemp replaces the XXXXXX with a unique name and creates the folder; no target can run
    // without it, so failure aborts.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern + "/";
}

} // namespace

const std::string& FuzzFolder() {
    // Never destroyed: the clean-up at exit still needs the name.
    static const std::string& folder = *new std::string(MakeFolder());
    // A static's initializer runs once, so the removal is registered once; errors while removing
    // are ignored through ec.
    static const bool cleanUp = [] {
        return std::atexit([] {
                   std::error_code ec;
                   fs::remove_all(folder, ec);
               }) == 0;
    }();
    (void)cleanUp;
    return folder;
}

std::string WriteFuzzFile(std::string_view name, std::string_view bytes) {
    const std::string path = FuzzFolder() + std::string(name);
    // trunc makes a second write of the same name replace the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string ReadFuzzFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Printable(std::string_view text) {
    return EscapeBytes(text, true);
}
