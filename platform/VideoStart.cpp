#include "platform/VideoStart.h"

#include "base/WindowClass.h"

#include <SDL.h>

#include <cstdlib>

namespace {
constexpr int startAttempts = 20;
constexpr Uint32 startRetryMilliseconds = 50;
} // namespace

bool startVideo() {
    // SDL reads the class when its video starts; a class set by the user wins.
    setenv("SDL_VIDEO_X11_WMCLASS", desktopWindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktopWindowClass, 0);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    for (int attempt = 0; attempt < startAttempts; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        SDL_Delay(startRetryMilliseconds);
    }
    return false;
}
