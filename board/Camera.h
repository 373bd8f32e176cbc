#pragma once

#include <cstdint>
#include <numbers>

// The view the board is drawn under and picked through: a perspective
// projection with a 45 degree vertical field of view, the eye `distance` in
// front of the board, and a turn that follows the pointer, by up to 80 degrees
// at the window's edges. Plain arithmetic: the drawing hands the angles to
// OpenGL, the pick inverts the same view.
class Camera {
  public:
    static constexpr double fieldOfViewDegrees = 45.0; // vertical
    // Half the field of view in radians for the pick's `focalLength`, which
    // takes pi as 3.1415: 0.3926875, a little under 22.5 degrees.
    static constexpr double halfFieldOfView = fieldOfViewDegrees / 2 * 3.1415 / 180;
    static constexpr double maxTurnDegrees = 80.0; // the turn at a window edge
    static constexpr double maxTurn = maxTurnDegrees * std::numbers::pi / 180; // in radians

    // The view for the pointer at (x, y), window pixels from the top-left, in a
    // window of width x height pixels. The centre (integer halves) leaves the
    // board straight; an axis of the window without extent stays unturned.
    Camera(float x, float y, std::int32_t width, std::int32_t height, float eyeDistance);

    // The turn about the vertical axis, positive with the pointer right of the
    // centre, and the tilt about the horizontal axis, positive below it. The
    // board is drawn rotated by minus these: first the turn, then the tilt.
    double yaw() const { return turnX * maxTurn; } // radians
    double pitch() const { return turnY * maxTurn; }
    double yawDegrees() const { return turnX * maxTurnDegrees; }
    double pitchDegrees() const { return turnY * maxTurnDegrees; }

    float distance; // from the eye to the board's origin along the view axis, world units

  private:
    double turnX; // the turns as fractions of the largest, -1 to 1
    double turnY;
};
