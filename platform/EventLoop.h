#pragma once

#include "platform/WindowEvent.h"

// The game's message loop over the window's events (getEvent). Each turn takes
// one pending event: a quit message (postQuitMessage, a closed window, SIGINT
// or SIGTERM) ends the loop, any other event goes to `dispatch`. A turn with no
// event pending runs `idle`, which draws a frame when one is needed and returns
// how many milliseconds the loop may wait before it turns again: 0 turns again
// at once, more waits for the next event at most that long. Waiting leaves the
// event that ends it in the queue for the next turn.
using EventDispatch = void (*)(const WindowEvent& event);
using IdleTurn = int (*)();
void runEventLoop(EventDispatch dispatch, IdleTurn idle);
