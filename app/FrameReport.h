#pragma once

#include <cstdint>

// When the environment variable VELDRIN_FRAME_REPORT is set and not empty,
// writes one line to standard error for every frame shown, right after its
// swap: "frame STATE NANOSECONDS", with the gameState the frame ran in and
// the time of the system's monotonic clock (CLOCK_MONOTONIC). The start-up and
// frame benchmark reads it to time the first main-menu frame and the frame rate.
void reportFrame(std::int32_t state);
