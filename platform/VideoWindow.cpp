/*
 * Hides SDL's video layer behind an opaque VideoWindow pointer, which is an SDL_Window pointer
 * cast back and forth, so callers never include SDL. openVideoWindow comes first: it looks up an
 * exact mode of display 0, sets the GL attributes, creates the window and applies that mode. Every
 * other call takes the window it returned and forwards to SDL on the converted pointer. The file
 * keeps no state of its own; everything lives in SDL.
 */
#include "platform/VideoWindow.h"

#include "platform/SdlWindow.h"

#include <SDL.h>

#include <cstdio>

namespace {
// Scans display 0's list and keeps the first mode SDL lists whose width, height and bit depth all
// match, so among equal sizes at several refresh rates the earliest one listed wins.
bool findDisplayMode(int width, int height, int bits, SDL_DisplayMode& found) {
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        // A mode SDL cannot report is skipped instead of ending the search.
        if (SDL_GetDisplayMode(0, i, &mode) != 0)
            continue;
        if (mode.w == width && mode.h == height &&
            static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == bits) {
            found = mode;
            return true;
        }
    }
    return false;
}

// Names the modes the display does offer, for whoever reads standard error.
void listOfferedModes() {
    std::fprintf(stderr, "The display offers:");
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0)
            std::fprintf(stderr, " %dx%d %dbpp", mode.w, mode.h,
                         static_cast<int>(SDL_BITSPERPIXEL(mode.format)));
    }
    // A zero or negative count (SDL's error result) prints " no mode" in place of any list.
    std::fprintf(stderr, count > 0 ? "\n" : " no mode\n");
}
} // namespace

// A VideoWindow is never defined: its pointers are SDL's window pointers,
// converted back before SDL sees them.
SDL_Window* sdlWindowOf(VideoWindow* window) {
    return reinterpret_cast<SDL_Window*>(window);
}

VideoWindow* videoWindowOf(SDL_Window* window) {
    return reinterpret_cast<VideoWindow*>(window);
}

WindowOpening openVideoWindow(const char* title, int width, int height, int bits, bool fullscreen,
                              VideoWindow*& opened, int& refreshRate) {
    opened = nullptr;
    SDL_DisplayMode mode;
    if (!findDisplayMode(width, height, bits, mode)) {
        listOfferedModes();
        return WindowOpening::NoSuchMode;
    }
    // Written only once a mode is found; on NoSuchMode the caller's refreshRate keeps its old
    // value.
    refreshRate = mode.refresh_rate;
    // These attributes apply to windows and contexts created afterwards, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    const Uint32 modeFlag = fullscreen ? SDL_WINDOW_FULLSCREEN : 0;
    SDL_Window* created =
        SDL_CreateWindow(title, 0, 0, width, height, modeFlag | SDL_WINDOW_OPENGL);
    // Set before the null check, so a failed creation leaves `opened` null.
    opened = videoWindowOf(created);
    if (created == nullptr)
        return WindowOpening::CreationFailed;
    // On refusal the window stays created and `opened` still holds it, so the caller must destroy
    // it.
    if (SDL_SetWindowDisplayMode(created, &mode) != 0) {
        std::fprintf(stderr, "The display refused the mode: %s\n", SDL_GetError());
        return WindowOpening::ModeRefused;
    }
    return WindowOpening::Opened;
}

// The row pitch is size × 4 bytes; for example, a 32-pixel icon gives 128-byte rows of ARGB words.
void setVideoWindowIcon(VideoWindow* window, const WindowIcon& icon) {
    // SDL copies the pixels into the window's property; the surface only lends them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.pixels), icon.size, icon.size, 32,
        icon.size * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return;
    SDL_SetWindowIcon(sdlWindowOf(window), surface);
    SDL_FreeSurface(surface);
}

void* createGLContext(VideoWindow* window) {
    return SDL_GL_CreateContext(sdlWindowOf(window));
}

bool makeGLContextCurrent(VideoWindow* window, void* context) {
    return SDL_GL_MakeCurrent(sdlWindowOf(window), context) == 0;
}

void deleteGLContext(void* context) {
    SDL_GL_DeleteContext(context);
}

// Shows the window first, then raises it, then gives it focus.
void showVideoWindow(VideoWindow* window) {
    SDL_ShowWindow(sdlWindowOf(window));
    SDL_RaiseWindow(sdlWindowOf(window));
    SDL_SetWindowInputFocus(sdlWindowOf(window));
}

void destroyVideoWindow(VideoWindow* window) {
    SDL_DestroyWindow(sdlWindowOf(window));
}

void stopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The results of the calls with 0 and with 1 are ignored; only a refused -1 (adaptive) leads on to
// 1.
void setSwapWaiting(bool wait) {
    if (!wait)
        SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
}

void swapVideoWindow(VideoWindow* window) {
    SDL_GL_SwapWindow(sdlWindowOf(window));
}
