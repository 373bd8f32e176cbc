/*
 * Ends the main loop by pushing an SDL quit event onto SDL's event queue.
 */
#include "platform/QuitMessage.h"

#include <SDL.h>

void postQuitMessage() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
