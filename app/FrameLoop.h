#pragma once

// The main loop's turn when no event waits (platform/EventLoop.h). It draws a
// frame when one is needed (app/FrameNeed.h) and the window is not minimised;
// otherwise it runs the playlist step on a timer of its own, so that the next
// module still starts when one ends while no frames are drawn. It returns how
// long the loop may wait for the next event: until the earliest frame asked
// for, and never longer than that timer.
int idleTurn();

// Before the first turn: the first frame is needed. With the environment
// variable VELDRIN_CONTINUOUS_FRAMES set (and not empty) every turn draws a
// frame, as a loop without the rule would, for measurements side by side.
void startFrameLoop();
