#pragma once

#include "radio/Result.h"

#include <cstddef>
#include <string>

// Why a file could not be read. `Missing` is set when nothing is at the path.
struct ReadError : Error {
    ReadError(Error why, bool missing = false) : Error(std::move(why)), Missing(missing) {}

    bool Missing = false;
};

// Opens a file for reading. Only a regular file (or a link to one) is opened:
// a FIFO, a device or a folder is refused at once instead of blocking or
// reading without end. The descriptor is the caller's to close.
Result<int, ReadError> OpenRegularFile(const std::string& fileName);

// A whole regular file. A file larger than `maxBytes` is refused rather than
// read.
Result<std::string, ReadError> ReadRegularFile(const std::string& fileName, std::size_t maxBytes);

// A whole text file such as a CSV file: no channel plan comes near the size
// limit.
Result<std::string> ReadTextFile(const std::string& fileName, std::size_t maxBytes = 1 << 20);
