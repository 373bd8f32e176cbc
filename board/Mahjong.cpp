/*
 * Builds a board from a layout file: the constructor sets the shared focal length, reads and
 * checks the layout, ending the process on any refusal, and placeLayout turns the checked values
 * into tiles, world positions and cover marks.
 */
#include "board/Mahjong.h"

#include "base/MessageBox.h"
#include "board/Camera.h"
#include "board/Layout.h"
#include "board/ViewSize.h"

#include <cmath>
#include <cstdlib>

double focalLength = 0;
FaceTextureRelease faceTextureRelease = nullptr;

namespace {

// Every layout error, not only a missing file, ends here with the same message and exit code 1.
[[noreturn]] void refuseLayout() {
    messageBox("Nepodarilo se otevrit soubor.", "MAHJONG CONSTRUCT", BoxIcon::None);
    std::exit(1);
}

} // namespace

Mahjong::Mahjong(const char* layoutPath, float boardOriginX, float boardOriginY,
                 float cameraDistance)
    : originX(boardOriginX), originY(boardOriginY), cameraDistance_(cameraDistance) {
    // viewHeight / 2 is integer division: a height of 601 gives 300 pixels over the tangent.
    focalLength = static_cast<double>(viewHeight / 2) / std::tan(Camera::halfFieldOfView);

    Layout layout;
    if (readLayout(layoutPath, layout) != LayoutError::None)
        refuseLayout();
    placeLayout(layout, tiles, originX, originY);
}

// The layout is checked: a shifted tile never reaches past the grid's edge.
void placeLayout(const Layout& layout, Tile (&tiles)[boardLayers][boardRows][boardColumns],
                 float originX, float originY) {
    // Every covered cell comes after the tile that covers it in this order, so
    // its own value 0 leaves the cover marks in place.
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = boardRows - 1; row >= 0; --row)
            for (int column = 0; column < boardColumns; ++column) {
                std::int32_t value = layout.values[layer][row][column];
                Tile& cell = tiles[layer][row][column];
                std::int32_t cover = 0;
                if ((value & shiftRight) != 0)
                    cover |= coverFromLeft;
                if ((value & shiftDown) != 0)
                    cover |= coverFromAbove;
                // A tile shifted both ways also reaches the cell one column right and one row
                // down, which gets both marks.
                if (cover == (coverFromLeft | coverFromAbove))
                    tiles[layer][row - 1][column + 1].face |= cover;
                cell.shiftX = (value & shiftRight) != 0 ? 1 : 0;
                if (cell.shiftX == 1)
                    tiles[layer][row][column + 1].face |= cover;
                cell.shiftY = (value & shiftDown) != 0 ? 1 : 0;
                if (cell.shiftY == 1)
                    tiles[layer][row - 1][column].face |= cover;
                value &= ~(shiftRight | shiftDown);
                // Column 3 shifted right gives x = 3.5 * 2 = 7 - originX; row 2 shifted down gives
                // y = 1.5 * 3 = 4.5 - originY.
                cell.x = (column + cell.shiftX / 2.0f) * 2 - originX;
                cell.y = (row - cell.shiftY / 2.0f) * 3 - originY;
                cell.z = static_cast<float>(layer);
                // A covered cell, value 0, keeps the marks already written into its face.
                if (cell.face == 0)
                    cell.face = value;
                cell.present = value > 0 && value < 256;
                cell.selected = false;
            }
}

Mahjong::~Mahjong() {
    if (faceTextureRelease != nullptr)
        faceTextureRelease(faceTextures);
}
