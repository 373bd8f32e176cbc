#pragma once

#include <cstdint>

// A window of the platform layer; what it is made of stays below the seam.
struct VideoWindow;

// The SDL side of the game's full-screen OpenGL window: display modes, the
// window, its context and the buffer swap. GLWindow (app/) holds the handles
// and decides what to report; these calls only talk to SDL.

// How opening the window went.
enum class WindowOpening {
    Opened,
    NoSuchMode,     // display 0 offers no mode of that width, height and depth
    CreationFailed, // SDL made no window
    ModeRefused,    // the window exists but the display refused the mode
};

// Opens a window of width x height pixels, asking for a double-buffered
// context with a 16-bit depth buffer, full screen in the display mode of
// display 0 whose width, height and bits per pixel equal these (SDL would
// quietly take the closest, so the mode is looked up in the display's own
// list; when none matches, the offered modes are listed on standard error).
// `opened` receives the window, or null when none is left open;
// `refreshRate` the mode's refresh rate in Hz (0 when unknown).
WindowOpening openVideoWindow(const char* title, int width, int height, int bits, bool fullscreen,
                              VideoWindow*& opened, int& refreshRate);
// A picture for the desktop to show for a window (task bar, window switcher):
// `size` x `size` pixels, rows from the top, each 0xAARRGGBB with straight
// (not premultiplied) colour.
struct WindowIcon {
    int size;
    const std::uint32_t* pixels;
};
// Gives the window that picture. A window manager that shows none ignores it.
void setVideoWindowIcon(VideoWindow* window, const WindowIcon& icon);

// Creates an OpenGL context for the window; null on failure.
void* createGLContext(VideoWindow* window);
// Makes the context current on the window (a null context releases the
// current one). True on success.
bool makeGLContextCurrent(VideoWindow* window, void* context);
void deleteGLContext(void* context);
// Shows the window, raises it and gives it the input focus.
void showVideoWindow(VideoWindow* window);
// Destroying the full-screen window gives the desktop its own mode back.
void destroyVideoWindow(VideoWindow* window);
// Stops the video subsystem that startVideo started.
void stopVideo();
// Swap interval: with `wait`, adaptive (a late frame is shown at once) where
// the driver offers it, else every refresh; without, no waiting at all.
void setSwapWaiting(bool wait);
void swapVideoWindow(VideoWindow* window);
