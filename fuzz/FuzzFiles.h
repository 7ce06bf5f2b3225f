#pragma once

#include <string>
#include <string_view>

// A folder of this process for the files a fuzz target hands to code that
// reads from disk, on a memory file system where there is one. Ends with a
// separator; removed when the process ends.
const std::string& FuzzFolder();

// Writes `bytes` as the file `name` of the folder and returns its path.
std::string WriteFuzzFile(std::string_view name, std::string_view bytes);

// The bytes of a file ("" when it cannot be read).
std::string ReadFuzzFile(const std::string& path);

// The text with every byte outside printable ASCII written as \xHH, for messages.
std::string Printable(std::string_view text);
