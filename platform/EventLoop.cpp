/*
 * Pumps window events one at a time into dispatch until a quit event arrives, and idles whenever
 * the queue is empty.
 */
#include "platform/EventLoop.h"

void runEventLoop(EventDispatch dispatch, IdleTurn idle) {
    WindowEvent event;
    for (;;) {
        if (getEvent(event)) {
            if (event.kind == WindowEvent::Quit)
                return;
            dispatch(event);
        } else if (const int wait = idle(); wait > 0) {
            waitForEvent(wait);
        }
    }
}
