#include "board/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct TurnCase {
    const char* name;
    float x, y;
    std::int32_t width, height;
    double yawDegrees, pitchDegrees;
};

// The pointer's place in the window gives the turn: 80 degrees at an edge, none
// at the centre taken as integer halves, and none on an axis without extent.
TEST(Camera, TurnFollowsThePointer) {
    const TurnCase cases[] = {
        {"centre", 640, 512, 1280, 1024, 0, 0},
        {"left and top edges", 0, 0, 1280, 1024, -80, -80},
        {"right and bottom edges", 1280, 1024, 1280, 1024, 80, 80},
        {"a quarter in", 960, 256, 1280, 1024, 40, -40},
        {"odd extent: the half is truncated", 2, 1, 5, 3, 0, 0},
        {"odd extent, one pixel past the half", 3, 2, 5, 3, 32, 160.0 / 3},
        {"no extent stays straight", 100, 100, 0, -4, 0, 0},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Camera camera(c.x, c.y, c.width, c.height, 40);
        EXPECT_NEAR(camera.yawDegrees(), c.yawDegrees, 1e-9);
        EXPECT_NEAR(camera.pitchDegrees(), c.pitchDegrees, 1e-9);
        EXPECT_NEAR(camera.yaw(), c.yawDegrees * std::numbers::pi / 180, 1e-9);
        EXPECT_NEAR(camera.pitch(), c.pitchDegrees * std::numbers::pi / 180, 1e-9);
        EXPECT_EQ(camera.distance, 40);
    }
}

// The radians the pick uses are the degrees the drawing uses (the half field
// of view is pi / 8 cut after five places, about 0.0007 degrees short).
TEST(Camera, RadianConstantsMatchTheDegrees) {
    EXPECT_NEAR(Camera::maxTurn, Camera::maxTurnDegrees * std::numbers::pi / 180, 1e-15);
    EXPECT_NEAR(Camera::halfFieldOfView, Camera::fieldOfViewDegrees / 2 * std::numbers::pi / 180,
                1.2e-5);
    EXPECT_EQ(Camera::halfFieldOfView, 0.3926875) << "the pick's focal length takes this angle";
}

} // namespace
