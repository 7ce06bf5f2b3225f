#pragma once

#include "link/LineFormat.h"

#include <cstddef>
#include <cstdint>

// When the reply to the last request may begin: not before the request has
// crossed the line. A byte that arrives earlier is left over from before (the
// tail of a longer reply, a late duplicate acknowledge) and is no reply to it.
class ReplyWindow {
public:
    explicit ReplyWindow(const LineFormat& format) : byteMicros_(format.ByteMicros()) {}

    // `count` bytes were handed to the port at `nowMs`; they queue behind
    // those still on their way.
    void Sent(std::size_t count, std::int64_t nowMs);
    // Whether bytes that arrived at `atMs` may be part of a reply to it: only
    // those that came before the request had left, to the millisecond, are not.
    bool Admits(std::int64_t atMs) const { return (atMs + 1) * 1000 > lineBusyUntilUs_; }

private:
    long long byteMicros_;
    std::int64_t lineBusyUntilUs_ = 0;
};
