#include "board/Mahjong.h"

#include "board/Camera.h"
#include "board/ViewSize.h"

#include <algorithm>
#include <cmath>

namespace {

// Half-cells: a tile is two half-columns (1 world unit each) wide and two
// half-rows (1.5 world units each) high.
constexpr int halfColumns = 2 * boardColumns;
constexpr int halfRows = 2 * boardRows;

} // namespace

void Mahjong::aimRay(float x, float y) {
    // A window without size has no view; the angles stay 0 rather than divide by it.
    const int w = viewWidth > 0 ? viewWidth : 1;
    const int h = viewHeight > 0 ? viewHeight : 1;
    const Camera camera(x, y, viewWidth, viewHeight, cameraDistance_);
    yaw = static_cast<float>(camera.yaw());
    pitch = static_cast<float>(camera.pitch());
    rayX = x - static_cast<float>(w / 2);
    rayY = -(y - static_cast<float>(h / 2));
    rayZ = static_cast<float>(-focalLength);
    cosYaw = std::cos(yaw);
    sinYaw = std::sin(yaw);
    cosPitch = std::cos(pitch);
    sinPitch = std::sin(pitch);
}

// The board is drawn under the Camera: translate(0, 0, -cameraDistance),
// rotate(-yaw) about y and rotate(-pitch) about x; this inverts that view for
// the plane z = layer + 1.
void Mahjong::hitPlane(int layer) {
    const double na = -static_cast<double>(cosPitch) * sinYaw;
    const double nb = sinPitch;
    const double nc = static_cast<double>(cosPitch) * cosYaw;
    const double level = layer + 1;
    const double distance = cameraDistance_;
    const double towardsPlane = na * rayX + nb * rayY + nc * rayZ;
    const double t = (level - nc * distance) / towardsPlane;
    // A ray parallel to the plane, or one that meets it only behind the eye,
    // does not hit it.
    hitValid = std::isfinite(t) && t > 0;
    if (!hitValid)
        return;
    const double px = t * rayX - na * level;
    const double py = t * rayY - nb * level;
    const double pz = t * rayZ - nc * level + distance;
    const double boardX = px * cosYaw + pz * sinYaw;
    const double boardY = px * sinYaw * sinPitch + py * cosPitch - pz * cosYaw * sinPitch;
    hitX = static_cast<float>(boardX);
    hitY = static_cast<float>(boardY);
    hitValid = std::isfinite(hitX) && std::isfinite(hitY);
}

// The cell of the tile of `layer` whose top face the pick ray crosses. The
// crossing is taken to half-cells; the tile over a half-cell is anchored in
// its cell or, shifted, in the cell to the left, the one above or the one
// diagonally left-above. Two shifted tiles may share a covered cell, so the
// tile is the one whose half-cells hold the crossing, not the one the cell's
// cover marks point to; the half a shifted tile has left empty picks nothing.
bool Mahjong::tileUnderHit(int layer, int& column, int& row) {
    hitPlane(layer);
    if (!hitValid)
        return false;
    // Range tests before any conversion: a far or not-a-number crossing stays
    // a double and simply fails them.
    const double halfColumn = std::floor((hitX + originX) * 2.0 / 2.0);
    const double halfRow = std::floor((hitY + originY) * 2.0 / 3.0);
    if (!(halfColumn >= 0 && halfColumn < halfColumns && halfRow >= 0 && halfRow < halfRows))
        return false;
    const int hx = static_cast<int>(halfColumn);
    const int hy = static_cast<int>(halfRow);

    const int lowestRow = hy / 2;
    const int highestRow = std::min((hy + 1) / 2, boardRows - 1);
    const int leftmostColumn = std::max(hx - 1, 0) / 2;
    for (int r = lowestRow; r <= highestRow; ++r)
        for (int c = leftmostColumn; c <= hx / 2; ++c) {
            const Tile& tile = tiles[layer][r][c];
            const int left = 2 * c + tile.shiftX;
            const int bottom = 2 * r - tile.shiftY;
            if (tile.present && hx >= left && hx <= left + 1 && hy >= bottom && hy <= bottom + 1) {
                column = c;
                row = r;
                return true;
            }
        }
    return false;
}

std::int32_t Mahjong::clickAt(float x, float y) {
    if (viewWidth <= 0 || viewHeight <= 0)
        return clickNothing;
    aimRay(x, y);
    // From the top down: a tile that may not be taken lets the search go on
    // to a free tile further along the ray.
    for (int layer = boardLayers - 1; layer >= 0; --layer) {
        int column = 0;
        int row = 0;
        if (tileUnderHit(layer, column, row) && isFree(column, row, layer))
            return clickTile(column, row, layer);
    }
    return clickNothing;
}
