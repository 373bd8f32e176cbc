#include "app/FrameReport.h"

#include "platform/Environment.h"

#include <chrono>
#include <cstdio>

void reportFrame(std::int32_t state) {
    static const bool wanted = environmentFlag("VELDRIN_FRAME_REPORT");
    if (!wanted)
        return;
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    long long nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    std::fprintf(stderr, "frame %d %lld\n", static_cast<int>(state), nanoseconds);
}
