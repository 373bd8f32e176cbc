#pragma once

#include "app/FrameNeed.h"

#include <cstdint>

// When the environment variable VELDRIN_FRAME_REPORT is set and not empty,
// writes one line to standard error for every frame shown, right after its
// swap: "frame STATE NANOSECONDS REASON", with the gameState the frame ran in,
// the time of the system's monotonic clock (CLOCK_MONOTONIC) and why the frame
// was drawn (frameReasonName). The start-up and frame benchmark reads it to
// time the first main-menu frame and the frame rate; the end-to-end tests read
// it to wait for frames instead of for a fixed time.
void reportFrame(std::int32_t state, FrameReason reason);
// Likewise "idle NANOSECONDS" when the loop, after a frame, starts waiting with
// no frame due: every frame the input before it asked for has been shown.
void reportIdle();
