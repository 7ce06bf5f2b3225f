#pragma once

#include "radio/Result.h"

#include <string>
#include <string_view>

// Writes an output file of the program (a data file, the settings, a CSV file,
// a report) so that nothing is lost when the write fails or is cut short:
//
// - A regular file (or a new one) is replaced atomically: the bytes go to a
//   hidden temporary file beside it (".NAME.kx40-save-XXXXXX"), are flushed to
//   disk and renamed over it. A reader sees the old or the new file, never a
//   mix; on failure the old file is untouched and the temporary file removed.
//   Temporary files that a killed save of the same file left behind are
//   removed by its next save.
// - Where the folder takes no new file but the file itself is writable, the
//   file is rewritten in place; its old bytes are kept in memory and put back
//   when the write fails.
// - A symbolic link is followed, also when its target does not exist yet: the
//   file it points at is written and the link stays. A loop of links is an
//   error.
// - Anything else (a device, a FIFO, /dev/stdout and the other descriptors of
//   /proc) is written to directly.
//
// Every error up to the final flush is reported.
Result<void> WriteFileAtomic(const std::string& path, std::string_view bytes);
