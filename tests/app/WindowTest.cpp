/*
 * Checks the game window against an X display: a created window has its title, the full-screen
 * flag, a GL context and a viewport the size of the mode; a zero height is resized to a viewport
 * one pixel high; the pixel overlay's projection is correct and is put back afterwards; and failed
 * creations report an error and release everything. SetUp sets the mode before each test, because
 * the failure test changes it, and TearDown always destroys the window.
 */
#include "app/GLWindow.h"
#include "platform/SdlWindow.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
// Passed to create as the scene setup. Returning false makes create fail with "Initialization
// failed", as the last failure case expects.
bool sceneReady() {
    return true;
}
bool sceneFails() {
    return false;
}

// The private Xvfb of the test run offers exactly one mode: 1280 x 1024, 24 bits.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without DISPLAY no window can open, so the test is skipped instead of failed.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        window.width = 1280;
        window.height = 1024;
        window.bits = 24;
    }
    void TearDown() override { window.destroy(); }
};
} // namespace

TEST_F(WindowTest, CreatesAFullScreenWindowWithAContext) {
    ASSERT_TRUE(window.create("MyGL window", windowProc, sceneReady));
    ASSERT_NE(window.deviceContext(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindowOf(window.deviceContext())), "MyGL window");
    EXPECT_NE(SDL_GetWindowFlags(sdlWindowOf(window.deviceContext())) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1280);
    EXPECT_EQ(viewport[3], 1024);
}

TEST_F(WindowTest, ResizeToHeightZeroGivesAViewportOfHeightOne) {
    ASSERT_TRUE(window.create("MyGL window", windowProc, sceneReady));
    // A zero height is expected to come out as a viewport one pixel high, with the modelview
    // matrix left current.
    window.resize(800, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 1);
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(WindowTest, OverlayMapsPixelsFromTheTopLeftAndRestoresTheMatrices) {
    ASSERT_TRUE(window.create("MyGL window", windowProc, sceneReady));
    GLfloat before[16], overlay[16], after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, before);
    window.beginOverlay();
    glGetFloatv(GL_PROJECTION_MATRIX, overlay);
    // x = 0 maps to -1 and x = width to +1; y = 0 (the top) maps to +1.
    EXPECT_NEAR(overlay[0] * 0 + overlay[12], -1.0f, 1e-6);
    // overlay[0] and overlay[12] are the x scale and offset of the column-major matrix, so 2/1280
    // and -1 put x = 1280 at +1. The y scale is negative, so y = 1024, the bottom, goes to -1.
    EXPECT_NEAR(overlay[0] * 1280 + overlay[12], 1.0f, 1e-6);
    EXPECT_NEAR(overlay[13], 1.0f, 1e-6);
    EXPECT_NEAR(overlay[5] * 1024 + overlay[13], -1.0f, 1e-6);
    // endOverlay must restore the projection exactly as it was and leave modelview current.
    window.endOverlay();
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(after[i], before[i]);
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(WindowTest, FailuresAreReportedAndLeaveNothingBehind) {
    struct Case {
        int width, height, bits;
        GLWindow::SceneSetup scene;
        const char* message;
    } cases[] = {
        {1024, 768, 24, sceneReady, "Failed to set fullscreen mode"},
        {1280, 1024, 16, sceneReady, "Failed to set fullscreen mode"},
        {1280, 1024, 24, sceneFails, "Initialization failed"},
    };
    // Every case reuses one window object, so the null checks show that a failed create releases
    // its own context. The first two cases ask for modes the display does not offer, and the third
    // fails in the scene setup.
    for (const Case& c : cases) {
        window.width = c.width;
        window.height = c.height;
        window.bits = c.bits;
        // create reports on standard error, so the output is captured to look for the case's
        // message.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(window.create("MyGL window", windowProc, c.scene));
        std::string output = testing::internal::GetCapturedStderr();
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_EQ(window.hRC, nullptr);
        EXPECT_EQ(window.deviceContext(), nullptr);
        window.destroy(); // a second release is harmless
    }
}
