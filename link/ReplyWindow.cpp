#include "link/ReplyWindow.h"

#include <algorithm>

void ReplyWindow::Sent(std::size_t count, std::int64_t nowMs) {
    // Times are whole milliseconds, rounded down: a request counts as sent a
    // little early, so a true reply is never taken for a stale byte.
    lineBusyUntilUs_ =
        std::max(lineBusyUntilUs_, nowMs * 1000) + static_cast<std::int64_t>(count) * byteMicros_;
}
