#pragma once

union SDL_Event;

// The game's message loop over SDL's event queue. Each turn takes one pending
// event: a quit message (postQuitMessage, a closed window, SIGINT or SIGTERM)
// ends the loop, any other event goes to `dispatch`. A turn with no event
// pending runs `idle`, which draws a frame when there is one to draw and says
// whether it did. While frames are drawn the loop never sleeps. When `idle`
// drew nothing (the window is minimised) the loop waits for the next event, at
// most `idleWaitMilliseconds`, before it turns again: a minimised game then
// uses no processor, and everything timed by the clock runs on as before.
using EventDispatch = void (*)(const SDL_Event& event);
using IdleTurn = bool (*)();
constexpr int idleWaitMilliseconds = 100;
void runEventLoop(EventDispatch dispatch, IdleTurn idle);
