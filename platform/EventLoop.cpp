#include "platform/EventLoop.h"

#include <SDL.h>

void runEventLoop(EventDispatch dispatch, IdleTurn idle) {
    SDL_Event event;
    for (;;) {
        if (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                return;
            dispatch(event);
        } else if (!idle()) {
            // Leaves the event in the queue for the next turn.
            SDL_WaitEventTimeout(nullptr, idleWaitMilliseconds);
        }
    }
}
