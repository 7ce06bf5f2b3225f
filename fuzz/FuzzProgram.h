#pragma once

#include "radio/DateTimeCodec.h"

class TfMaindb;

// The clock of the fuzz targets.
inline constexpr DateTimeBytes FuzzNow{0xEA, 0x07, 0x0C, 0x09, 0x08, 0x26, 0x0A};

// A data module started as the program starts (the first model, its default
// band, a fresh image), in a program folder of its own without settings or
// language files. Made once per process; a target that changes it puts back
// what it changed.
TfMaindb& FuzzProgram();
