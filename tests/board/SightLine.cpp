/*
 * Geometry for view tests: each tile is an axis-aligned box, entryAlong intersects a ray with one
 * box by clipping against each axis' slab, firstTileHit keeps the nearest box among the present
 * tiles, and seesTopOf requires that nearest hit to be the given cell's top face.
 */
#include "SightLine.h"

#include <cmath>
#include <limits>

Vec3 topCentre(const Tile& tile) {
    return {tile.x + 1.0, tile.y + 1.5, tile.z + 1.0};
}

double entryAlong(const Ray& ray, const Tile& tile) {
    const double low[3] = {tile.x, tile.y, tile.z - 0.1};
    const double high[3] = {tile.x + 2.0, tile.y + 3.0, tile.z + 1.0};
    const double origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const double direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    // enter starts at 0, so a box wholly behind the origin gives leave < enter and counts as a
    // miss.
    double enter = 0;
    double leave = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to an axis either stays inside that slab for every t or never enters it.
        if (direction[axis] == 0) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return std::numeric_limits<double>::infinity();
            continue;
        }
        double t1 = (low[axis] - origin[axis]) / direction[axis];
        double t2 = (high[axis] - origin[axis]) / direction[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
    }
    // For example, origin (0,0,5) going (0,0,-1) into a tile at (0,0,0): z gives t 5.1 and 4,
    // swapped to enter 4, leave 5.1, so the hit is at z 1.
    return enter <= leave ? enter : std::numeric_limits<double>::infinity();
}

std::optional<Cell> firstTileHit(const Mahjong& board, const Ray& ray, double* entry) {
    std::optional<Cell> first;
    double best = std::numeric_limits<double>::infinity();
    for (const Cell& cell : presentCells(board)) {
        const double t = entryAlong(ray, board.tiles[cell.layer][cell.row][cell.column]);
        // The strict comparison means that on a tie the cell earlier in presentCells wins.
        if (t < best) {
            best = t;
            first = cell;
        }
    }
    if (entry != nullptr)
        *entry = best;
    return first;
}

bool seesTopOf(const Mahjong& board, const Ray& ray, const Cell& cell) {
    double entry = 0;
    const auto seen = firstTileHit(board, ray, &entry);
    const double topLevel = board.tiles[cell.layer][cell.row][cell.column].z + 1.0;
    // The ray must go downward, and the entry point's height must equal the tile's top (z + 1)
    // within 1e-6.
    return seen && *seen == cell && ray.direction.z < 0 &&
           std::abs(ray.origin.z + entry * ray.direction.z - topLevel) < 1e-6;
}
