#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

// The fuzzer's half: an oracle failure ends the run like a crash does, so
// libFuzzer saves the input that caused it.
void FuzzFail(std::string_view what) {
    std::fprintf(stderr, "oracle violated: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}
