#pragma once

union SDL_Event;

// The game's message loop over SDL's event queue. Each turn takes one pending
// event: a quit message (postQuitMessage, a closed window, SIGINT or SIGTERM)
// ends the loop, any other event goes to `dispatch`. A turn with no event
// pending runs `idle`, which draws a frame when there is one to draw. The loop
// never sleeps.
using EventDispatch = void (*)(const SDL_Event& event);
using IdleTurn = void (*)();
void runEventLoop(EventDispatch dispatch, IdleTurn idle);
