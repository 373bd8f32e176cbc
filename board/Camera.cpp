#include "board/Camera.h"

namespace {
// (pointer - extent / 2) * 2 / extent with the half as an integer, so that the
// pointer at an edge gives -1 or 1.
double turnFraction(float pointer, std::int32_t extent) {
    if (extent <= 0)
        return 0;
    return (pointer - static_cast<float>(extent / 2)) * 2.0 / extent;
}
} // namespace

Camera::Camera(float x, float y, std::int32_t width, std::int32_t height, float eyeDistance)
    : distance(eyeDistance), turnX(turnFraction(x, width)), turnY(turnFraction(y, height)) {}
