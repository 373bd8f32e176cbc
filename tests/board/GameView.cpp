/*
 * Builds the matrix the board is drawn with (perspective, camera distance, and a yaw and pitch
 * taken from the pointer) and maps world points to window pixels and pixels back to rays. The
 * GameView constructor folds the whole chain into one matrix; project applies it with a
 * perspective divide, and unproject inverts it. pointerOver searches by Newton's method for the
 * pointer position at which a given world point shows right under the pointer. Matrices are
 * indexed m[row][column] and multiply column vectors from the left.
 */
#include "GameView.h"

#include <cmath>
#include <numbers>
#include <utility>

Mat4 Mat4::identity() {
    // The loops here and in the products add into result, so they need a default Mat4 to start at
    // all zeros; only the diagonal is set.
    Mat4 result;
    for (int i = 0; i < 4; ++i)
        result.m[i][i] = 1;
    return result;
}

Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                result.m[row][column] += m[row][k] * other.m[k][column];
    return result;
}

std::array<double, 4> Mat4::operator*(const std::array<double, 4>& v) const {
    std::array<double, 4> result{};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k)
            result[row] += m[row][k] * v[k];
    return result;
}

Mat4 perspective(double fovyDegrees, double aspect, double nearPlane, double farPlane) {
    // f is the cotangent of half the vertical field: fovy·pi/360 is half the angle in radians, so
    // 45 degrees gives tan(22.5°) ≈ 0.4142 and f ≈ 2.414.
    const double f = 1.0 / std::tan(fovyDegrees * std::numbers::pi / 360.0);
    Mat4 result;
    result.m[0][0] = f / aspect;
    result.m[1][1] = f;
    result.m[2][2] = (farPlane + nearPlane) / (nearPlane - farPlane);
    result.m[2][3] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    // This row makes clip w equal to −z, so a point in front of the camera (negative z) gets a
    // positive w, which project relies on.
    result.m[3][2] = -1;
    return result;
}

Mat4 translation(double x, double y, double z) {
    Mat4 result = Mat4::identity();
    result.m[0][3] = x;
    result.m[1][3] = y;
    result.m[2][3] = z;
    return result;
}

// Rotation about an axis through the origin, with the axis scaled to unit length first; the
// callers here pass (0, 1, 0) and (1, 0, 0), which the scaling leaves as they are.
Mat4 rotation(double degrees, double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    x /= length;
    y /= length;
    z /= length;
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double t = 1 - c;
    Mat4 result = Mat4::identity();
    result.m[0] = {x * x * t + c, x * y * t - z * s, x * z * t + y * s, 0};
    result.m[1] = {y * x * t + z * s, y * y * t + c, y * z * t - x * s, 0};
    result.m[2] = {x * z * t - y * s, y * z * t + x * s, z * z * t + c, 0};
    return result;
}

// Gauss–Jordan elimination with partial pivoting: each row swap and row operation that turns a
// into the identity is also applied to result, which ends as the inverse.
Mat4 inverse(const Mat4& matrix) {
    Mat4 a = matrix;
    Mat4 result = Mat4::identity();
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::abs(a.m[row][column]) > std::abs(a.m[pivot][column]))
                pivot = row;
        // Whole rows are swapped in both matrices so that they stay in step.
        std::swap(a.m[pivot], a.m[column]);
        std::swap(result.m[pivot], result.m[column]);
        const double scale = a.m[column][column];
        for (int k = 0; k < 4; ++k) {
            a.m[column][k] /= scale;
            result.m[column][k] /= scale;
        }
        for (int row = 0; row < 4; ++row) {
            if (row == column)
                continue;
            const double factor = a.m[row][column];
            for (int k = 0; k < 4; ++k) {
                a.m[row][k] -= factor * a.m[column][k];
                result.m[row][k] -= factor * result.m[column][k];
            }
        }
    }
    return result;
}

// Turn angles come from the pointer's offset from the centre, with width / 2 and height / 2 done
// in integer division; for width 1280 and pointer.x 960 the yaw is (960 − 640)·(−2)·80 / 1280 =
// −40 degrees.
GameView::GameView(int width, int height, Pixel pointer, double distance)
    : width_(width), height_(height) {
    const double yawDegrees = (pointer.x - width / 2) * (-2) * 80 / width;
    const double pitchDegrees = (pointer.y - height / 2) * (-2) * 80 / height;
    // Reading right to left, a point is pitched first, then yawed, then pushed distance units down
    // the negative z axis away from the eye.
    const Mat4 modelView = translation(0, 0, -distance) * rotation(yawDegrees, 0, 1, 0) *
                           rotation(pitchDegrees, 1, 0, 0);
    // 45-degree vertical field, aspect taken from the window, near plane 0.1 and far plane 10000.
    transform_ = perspective(45.0, double(width) / height, 0.1, 10000.0) * modelView;
}

std::optional<Pixel> GameView::project(const Vec3& world) const {
    const auto clip = transform_ * std::array<double, 4>{world.x, world.y, world.z, 1};
    // A w of zero or less puts the point on or behind the eye's plane, where it has no pixel.
    if (clip[3] <= 0)
        return std::nullopt;
    const double ndcX = clip[0] / clip[3];
    const double ndcY = clip[1] / clip[3];
    // Maps −1..1 onto 0..width and flips y, since window rows count downward: ndcY 1 gives pixel
    // row 0.
    return Pixel{(ndcX + 1) * width_ / 2, height_ - (ndcY + 1) * height_ / 2};
}

// Undoes project for one pixel: that pixel's points on the near plane (ndc z −1) and far plane
// (ndc z 1) are taken back to world space. The ray starts at the near point, and its direction is
// not normalised; its length spans from near to far.
Ray GameView::unproject(const Pixel& pixel) const {
    const Mat4 back = inverse(transform_);
    const double ndcX = 2 * pixel.x / width_ - 1;
    const double ndcY = 2 * (height_ - pixel.y) / height_ - 1;
    const auto toWorld = [&](double ndcZ) {
        const auto p = back * std::array<double, 4>{ndcX, ndcY, ndcZ, 1};
        return Vec3{p[0] / p[3], p[1] / p[3], p[2] / p[3]};
    };
    const Vec3 nearPoint = toWorld(-1);
    const Vec3 farPoint = toWorld(1);
    return {nearPoint,
            {farPoint.x - nearPoint.x, farPoint.y - nearPoint.y, farPoint.z - nearPoint.z}};
}

namespace {

std::optional<Pixel> newtonFrom(const Vec3& world, int width, int height, double distance,
                                Pixel start) {
    // Newton's method on "where the point is seen, less where the pointer is",
    // with a numerical Jacobian and steps of at most 200 pixels. A search that
    // settles does so within some 25 steps; one that has not by 30 has
    // wandered off, and the caller tries other starting points.
    const auto offset = [&](const Pixel& pointer) -> std::optional<Pixel> {
        // The view depends on the pointer, so each evaluation builds a fresh GameView for the
        // trial pointer.
        const auto seen = GameView(width, height, pointer, distance).project(world);
        if (!seen)
            return std::nullopt;
        return Pixel{seen->x - pointer.x, seen->y - pointer.y};
    };
    Pixel pointer = start;
    for (int step = 0; step < 30; ++step) {
        const auto f = offset(pointer);
        if (!f)
            return std::nullopt;
        // The search stops once the point is seen within 1e-7 pixels of the pointer on both axes.
        if (std::abs(f->x) < 1e-7 && std::abs(f->y) < 1e-7)
            return pointer;
        // Forward differences with a step of 1e-4 pixels; a, b, c and d are the 2×2 Jacobian of
        // the offset with respect to pointer x and y.
        constexpr double h = 1e-4;
        const auto fx = offset({pointer.x + h, pointer.y});
        const auto fy = offset({pointer.x, pointer.y + h});
        if (!fx || !fy)
            return std::nullopt;
        const double a = (fx->x - f->x) / h;
        const double b = (fy->x - f->x) / h;
        const double c = (fx->y - f->y) / h;
        const double d = (fy->y - f->y) / h;
        const double determinant = a * d - b * c;
        if (determinant == 0)
            return std::nullopt;
        // The step solves J·(dx, dy) = −f by the closed-form inverse of the 2×2 matrix.
        double dx = -(d * f->x - b * f->y) / determinant;
        double dy = -(-c * f->x + a * f->y) / determinant;
        const double length = std::hypot(dx, dy);
        // The cap keeps the direction and shortens the step: (300, 400) has length 500 and becomes
        // (120, 160).
        if (length > 200) {
            dx *= 200 / length;
            dy *= 200 / length;
        }
        pointer = {pointer.x + dx, pointer.y + dy};
    }
    return std::nullopt;
}

} // namespace

// Tries the caller's start first, then the centres of a 5×5 grid over the window, row by row, and
// takes the first search that settles; for width 1280 the grid's x values run from 128 to 1152. It
// gives nullopt when no start settles.
std::optional<Pixel> pointerOver(const Vec3& world, int width, int height, double distance,
                                 Pixel start) {
    if (const auto pointer = newtonFrom(world, width, height, distance, start))
        return pointer;
    // Close to the board the search can wander off; other starting points help.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (const auto pointer = newtonFrom(world, width, height, distance,
                                                {width * (i + 0.5) / 5, height * (j + 0.5) / 5}))
                return pointer;
    return std::nullopt;
}
