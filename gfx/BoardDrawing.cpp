/*
 * Turns each present tile of a layered grid into up to nine quads and hands them to a QuadEmitter.
 * The geometry comes from one table of corner offsets per TilePart, which tileQuad adds to the
 * tile's position. drawTiles walks layers, rows and columns from 0 up and calls drawTile for each
 * present cell. drawTile first draws any frame on the bevels, unlit and untextured. It then emits
 * the textured top, the bevels and whichever sides the neighbours leave visible, all between one
 * beginQuads and endQuads.
 */
#include "gfx/BoardDrawing.h"

#include <cstddef>

namespace {

constexpr float diagonal = 0.707f; // bevel normals, as given, not normalised further

struct Corner {
    float dx, dy, dz; // offset from the tile's (x, y, z)
};

// The row order of partShapes must follow the TilePart enumerators, since tileQuad indexes it by
// the enum's value.
struct PartShape {
    float normal[3];
    Corner corner[4];
};

// Indexed by TilePart; corners counter-clockwise from outside the tile.
constexpr PartShape partShapes[] = {
    {{0, 0, 1}, {{0.1f, 0.1f, 1}, {1.9f, 0.1f, 1}, {1.9f, 2.9f, 1}, {0.1f, 2.9f, 1}}},
    {{0, -diagonal, diagonal}, {{2, 0, 0.9f}, {1.9f, 0.1f, 1}, {0.1f, 0.1f, 1}, {0, 0, 0.9f}}},
    {{diagonal, 0, diagonal}, {{1.9f, 2.9f, 1}, {1.9f, 0.1f, 1}, {2, 0, 0.9f}, {2, 3, 0.9f}}},
    {{0, diagonal, diagonal}, {{0, 3, 0.9f}, {0.1f, 2.9f, 1}, {1.9f, 2.9f, 1}, {2, 3, 0.9f}}},
    {{-diagonal, 0, diagonal}, {{0, 3, 0.9f}, {0, 0, 0.9f}, {0.1f, 0.1f, 1}, {0.1f, 2.9f, 1}}},
    {{0, -1, 0}, {{2, 0, 0.9f}, {0, 0, 0.9f}, {0, 0, -0.1f}, {2, 0, -0.1f}}},
    {{0, 1, 0}, {{0, 3, 0.9f}, {2, 3, 0.9f}, {2, 3, -0.1f}, {0, 3, -0.1f}}},
    {{-1, 0, 0}, {{0, 0, 0.9f}, {0, 3, 0.9f}, {0, 3, -0.1f}, {0, 0, -0.1f}}},
    {{1, 0, 0}, {{2, 3, 0.9f}, {2, 0, 0.9f}, {2, 0, -0.1f}, {2, 3, -0.1f}}},
};

// The top's texture coordinates; every other part uses (0, 1).
constexpr float topTexture[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

constexpr TilePart bevels[] = {TilePart::LowerBevel, TilePart::RightBevel, TilePart::UpperBevel,
                               TilePart::LeftBevel};

// A neighbouring cell holds a tile: a face value that is not a cover marker.
bool holdsTile(const Tile& cell) {
    // Face 0 counts as an empty cell.
    return cell.face != 0 && cell.face < coverFromLeft;
}

// An unshifted tile straight above hides the top and its bevels.
bool topCovered(const TileGrid& tiles, int layer, int row, int column) {
    // The top layer has nothing above it, and this check also keeps layer + 1 inside the grid.
    if (layer >= boardLayers - 1)
        return false;
    const Tile& above = tiles[layer + 1][row][column];
    // A tile above that is shifted half a step leaves this top showing, so it is still drawn.
    return above.present && above.shiftX == 0 && above.shiftY == 0;
}

std::uint32_t faceTexture(const Tile& tile, const std::uint32_t faceTextures[faceKinds]) {
    // Face 1 takes faceTextures[0], and face faceKinds takes the last entry; any other face binds
    // texture name 0.
    return tile.face >= 1 && tile.face <= faceKinds ? faceTextures[tile.face - 1] : 0;
}

// Lower, right, upper and left bevel; the red frame gives no normals.
void emitBevels(QuadEmitter& emitter, const Tile& tile, bool withNormals) {
    for (TilePart part : bevels) {
        Quad quad = tileQuad(part, tile);
        // Frames pass false here, so their bevels carry no normal.
        quad.hasNormal = withNormals;
        emitter.quad(quad);
    }
}

constexpr TileFrame selectionFrame{0, 0, 0, 1, 0, 0}; // red

void drawFrame(QuadEmitter& emitter, const Tile& tile, const TileFrame& frame) {
    // Both switches are turned back on at the end rather than restored, which relies on the caller
    // having had them on.
    emitter.setSwitch(DrawSwitch::Lighting, false);
    emitter.setSwitch(DrawSwitch::Texturing, false);
    emitter.colour(frame.red, frame.green, frame.blue);
    emitter.beginQuads();
    emitBevels(emitter, tile, false);
    emitter.endQuads();
    emitter.setSwitch(DrawSwitch::Texturing, true);
    emitter.setSwitch(DrawSwitch::Lighting, true);
}

// The frame the tile at the cell gets: the selection's first, else a listed one.
const TileFrame* frameOf(const Tile& tile, const std::vector<TileFrame>& frames, int layer, int row,
                         int column) {
    // The selected tile gets red even when the list also names its cell.
    if (tile.selected)
        return &selectionFrame;
    for (const TileFrame& frame : frames)
        if (frame.layer == layer && frame.row == row && frame.column == column)
            return &frame;
    return nullptr;
}

void drawTile(const TileGrid& tiles, const std::uint32_t faceTextures[faceKinds],
              QuadEmitter& emitter, const std::vector<TileFrame>& frames, int layer, int row,
              int column) {
    const Tile& tile = tiles[layer][row][column];
    const auto& cells = tiles[layer];
    emitter.setSwitch(DrawSwitch::ColourMaterial, true);
    // Colour material is on for the whole tile, so each colour call also sets the front diffuse.
    emitter.colourMaterialFrontDiffuse();
    const TileFrame* frame = frameOf(tile, frames, layer, row, column);
    if (frame != nullptr)
        drawFrame(emitter, tile, *frame);

    // White lets the face texture show in its own colours.
    emitter.colour(1, 1, 1);
    emitter.bindTexture(faceTexture(tile, faceTextures));
    emitter.beginQuads();
    if (!topCovered(tiles, layer, row, column)) {
        emitter.quad(tileQuad(TilePart::Top, tile));
        // A framed tile's bevels were already drawn in the frame colour, so the textured bevels
        // are left out rather than drawn over them.
        if (frame == nullptr)
            emitBevels(emitter, tile, true);
    }
    // A row neighbour hides this side whatever its shift, but the left and right neighbours below
    // hide a side only when shiftY is 0.
    if (!(row > 0 && holdsTile(cells[row - 1][column])))
        emitter.quad(tileQuad(TilePart::LowerSide, tile));
    if (!(row < boardRows - 1 && holdsTile(cells[row + 1][column])))
        emitter.quad(tileQuad(TilePart::UpperSide, tile));
    // At the grid's edge there is no neighbour, so that side is always drawn.
    const Tile* left = column > 0 ? &cells[row][column - 1] : nullptr;
    if (!(left != nullptr && holdsTile(*left) && left->shiftY == 0))
        emitter.quad(tileQuad(TilePart::LeftSide, tile));
    const Tile* right = column < boardColumns - 1 ? &cells[row][column + 1] : nullptr;
    if (!(right != nullptr && holdsTile(*right) && right->shiftY == 0))
        emitter.quad(tileQuad(TilePart::RightSide, tile));
    emitter.endQuads();
}

} // namespace

// For a tile at (4, 6, 1), corner 2 of the top lands at (5.9, 8.9, 2) with texture coordinate (1,
// 1).
Quad tileQuad(TilePart part, const Tile& tile) {
    const PartShape& shape = partShapes[static_cast<std::size_t>(part)];
    Quad quad{true, {shape.normal[0], shape.normal[1], shape.normal[2]}, {}};
    for (int i = 0; i < 4; ++i) {
        const Corner& c = shape.corner[i];
        bool top = part == TilePart::Top;
        quad.corner[i] = {tile.x + c.dx, tile.y + c.dy, tile.z + c.dz, top ? topTexture[i][0] : 0,
                          top ? topTexture[i][1] : 1};
    }
    return quad;
}

void drawTiles(const TileGrid& tiles, const std::uint32_t faceTextures[faceKinds],
               QuadEmitter& emitter, const std::vector<TileFrame>& frames) {
    // Layers are drawn from the bottom up, so within a stack the lower tiles reach the emitter
    // first.
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column)
                if (tiles[layer][row][column].present)
                    drawTile(tiles, faceTextures, emitter, frames, layer, row, column);
    // White is set both before and after colour material is switched off, so the colour ends white
    // in either state.
    emitter.colour(1, 1, 1);
    emitter.setSwitch(DrawSwitch::ColourMaterial, false);
    emitter.colour(1, 1, 1);
}

void drawBoard(const Mahjong& board, QuadEmitter& emitter, const std::vector<TileFrame>& frames) {
    drawTiles(board.tiles, board.faceTextures, emitter, frames);
}
