#pragma once

#include "app/FramePacer.h"
#include "platform/VideoWindow.h"
#include "platform/WindowEvent.h"

#include <cstdint>

// The single full-screen window of the game with its OpenGL context. It
// switches the display to the configured mode, owns the context and gives the
// frame code a pixel overlay projection with the origin at the top-left.
class GLWindow {
  public:
    using WindowProc = void (*)(const WindowEvent& event);
    using SceneSetup = bool (*)();

    GLWindow(std::int32_t modeWidth, std::int32_t modeHeight, float fieldOfView,
             std::int32_t modeBits);

    // True only when the window, the context and the scene are all ready; from
    // then on `dispatch` hands the window's events to `windowProc`. Every
    // failure shows its own message and undoes what was made.
    bool create(const char* title, WindowProc windowProc, SceneSetup initScene);
    // Releases context and window and gives the desktop its display mode back;
    // reports each failed release and goes on. Safe when nothing was created.
    void destroy();
    // Hands one event of the window to the procedure `create` was given; does
    // nothing before a successful create.
    void dispatch(const WindowEvent& event) const {
        if (procedure != nullptr)
            procedure(event);
    }
    // Viewport and the perspective projection; a height of 0 counts as 1.
    void resize(std::int32_t w, std::int32_t h);
    // A pixel projection for 2D drawing, (0,0) at the top-left, always used in
    // pairs that do not nest.
    void beginOverlay();
    void endOverlay();
    // What the buffers are swapped on (the device context of the design).
    VideoWindow* deviceContext() const { return hWnd; }
    // Shows the frame drawn, then waits where the swap itself did not wait for
    // the display, so that no more frames are drawn than it shows.
    void swapBuffers();

    float fov;                      // vertical field of view of the projection, degrees
    bool fullscreen;                // always true: the game has no windowed mode
    WindowProc procedure = nullptr; // the window procedure; null before creation
    void* hRC = nullptr;            // the OpenGL context; null before creation
    VideoWindow* hWnd = nullptr;    // the window; null before creation
    bool videoStarted = false;      // the video subsystem (the window class) is up
    std::int32_t width;             // display mode width, pixels
    std::int32_t height;            // display mode height, pixels
    std::int32_t bits;              // display mode colour depth, bits per pixel
    FramePacer pacer;               // frame rate limit of swapBuffers; set up by create
};

extern GLWindow window; // the game's one window; settings overwrite its mode

// The environment switch that turns frame pacing off (swap interval 0, no
// waits), for measuring how fast frames can be drawn.
constexpr const char* noFramePacingVariable = "VELDRIN_NO_FRAME_PACING";

// Records input from one window event (GLWindow::WindowProc for the game).
void windowProc(const WindowEvent& event);
