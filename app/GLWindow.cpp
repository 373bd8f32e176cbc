#include "app/GLWindow.h"

#include "app/GameWindowIcon.h"
#include "base/Environment.h"
#include "base/MessageBox.h"
#include "board/Camera.h"
#include "board/ViewSize.h"
#include "platform/DisplayLoss.h"
#include "platform/VideoStart.h"
#include "platform/VideoWindow.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <thread>

GLWindow window(defaultViewWidth, defaultViewHeight, static_cast<float>(Camera::fieldOfViewDegrees),
                16);

namespace {
// Window and context messages are English, with the desktop's default caption.
void report(const char* text) {
    messageBox(text, nullptr, BoxIcon::Information);
}

// Asks the swap to wait for the display: adaptive (a late frame is shown at
// once instead of waiting a whole further refresh) where the driver offers it,
// else every refresh. Pacing switched off asks for no waiting at all. Returns
// the pacer for whatever the swap does not wait for itself.
FramePacer startFramePacing(int refreshRate) {
    bool pacing = !environmentFlag(noFramePacingVariable);
    setSwapWaiting(pacing);
    return FramePacer(refreshRate, pacing);
}
} // namespace

GLWindow::GLWindow(std::int32_t modeWidth, std::int32_t modeHeight, float fieldOfView,
                   std::int32_t modeBits)
    : fov(fieldOfView), fullscreen(true), width(modeWidth), height(modeHeight), bits(modeBits) {}

bool GLWindow::create(const char* title, WindowProc windowProc, SceneSetup initScene) {
    if (!startVideo()) {
        report("Failed to register window class");
        return false;
    }
    videoStarted = true;
    installDisplayLossHandler();

    int refreshRate = 0;
    const WindowOpening opening =
        openVideoWindow(title, width, height, bits, fullscreen, hWnd, refreshRate);
    if (opening == WindowOpening::NoSuchMode) {
        report("Failed to set fullscreen mode");
        return false;
    }
    if (opening != WindowOpening::Opened) {
        destroy();
        report(opening == WindowOpening::CreationFailed ? "Window creation error"
                                                        : "Failed to set fullscreen mode");
        return false;
    }
    setVideoWindowIcon(hWnd, gameWindowIcon);
    hRC = createGLContext(hWnd);
    if (hRC == nullptr) {
        destroy();
        report("Can't create GLRC");
        return false;
    }
    if (!makeGLContextCurrent(hWnd, hRC)) {
        destroy();
        report("Can't activate GLRC");
        return false;
    }
    pacer = startFramePacing(refreshRate);
    showVideoWindow(hWnd);
    resize(width, height);
    if (!initScene()) {
        destroy();
        report("Initialization failed");
        return false;
    }
    procedure = windowProc;
    return true;
}

void GLWindow::destroy() {
    if (hRC != nullptr) {
        if (!makeGLContextCurrent(hWnd, nullptr))
            report("Release of DC and RC failed");
        deleteGLContext(hRC);
        hRC = nullptr;
    }
    // Destroying the full-screen window gives the desktop its own mode back.
    if (hWnd != nullptr) {
        destroyVideoWindow(hWnd);
        hWnd = nullptr;
    }
    if (videoStarted) {
        stopVideo();
        videoStarted = false;
    }
}

void GLWindow::swapBuffers() {
    swapVideoWindow(hWnd);
    FramePacer::Clock::duration wait = pacer.delayAfterSwap(FramePacer::Clock::now());
    if (wait > FramePacer::Clock::duration::zero())
        std::this_thread::sleep_for(wait);
}

void GLWindow::resize(std::int32_t w, std::int32_t h) {
    if (h == 0)
        h = 1;
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fov, static_cast<GLdouble>(w) / static_cast<GLdouble>(h), 0.1, 10000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLWindow::beginOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, width, height, 0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void GLWindow::endOverlay() {
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
