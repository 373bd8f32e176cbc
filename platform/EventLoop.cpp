#include "platform/EventLoop.h"

#include <SDL.h>

void runEventLoop(EventDispatch dispatch, IdleTurn idle) {
    SDL_Event event;
    for (;;) {
        if (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                return;
            dispatch(event);
        } else if (const int wait = idle(); wait > 0) {
            SDL_WaitEventTimeout(nullptr, wait);
        }
    }
}
