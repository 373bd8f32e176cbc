#pragma once

// The decoding behind getEvent (platform/WindowEvent.h), for the platform's
// own sources and for tests that feed it SDL's events.

#include "platform/WindowEvent.h"

union SDL_Event;

// Decodes an SDL event of the window.
WindowEvent decodeWindowEvent(const SDL_Event& event);

// Maps an SDL key code to the virtual-key code that indexes `keys`; -1 for a key
// the game has no code for.
int virtualKeyFor(int sdlKeycode);
