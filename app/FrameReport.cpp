/*
 * Prints frame and idle lines to standard error only when VELDRIN_FRAME_REPORT is set, with
 * steady_clock times in nanoseconds.
 */
#include "app/FrameReport.h"

#include "base/Environment.h"

#include <chrono>
#include <cstdio>

namespace {
bool wanted() {
    // The variable is read once, on the first report, and that answer holds for the rest of the
    // run.
    static const bool reportWanted = environmentFlag("VELDRIN_FRAME_REPORT");
    return reportWanted;
}

long long monotonicNanoseconds() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}
} // namespace

void reportFrame(std::int32_t state, FrameReason reason) {
    if (wanted())
        std::fprintf(stderr, "frame %d %lld %s\n", static_cast<int>(state), monotonicNanoseconds(),
                     frameReasonName(reason));
}

void reportIdle() {
    if (wanted())
        std::fprintf(stderr, "idle %lld\n", monotonicNanoseconds());
}
