#include "board/Layout.h"

#include "base/DataPath.h"

#include <cctype>
#include <climits>

namespace {

// One whitespace-separated decimal integer, read the way "%d" reads it but
// without its undefined behaviour on overflow: a value that does not fit in
// 32 bits, or a number glued to other text ("12abc"), is refused.
enum class Token { Number, End, Garbage };

Token readInteger(std::FILE* file, std::int32_t& value) {
    int ch = std::fgetc(file);
    while (ch != EOF && std::isspace(ch))
        ch = std::fgetc(file);
    if (ch == EOF)
        return Token::End;
    bool negative = false;
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        ch = std::fgetc(file);
    }
    if (ch == EOF || !std::isdigit(ch))
        return Token::Garbage;
    std::int64_t magnitude = 0;
    for (; ch != EOF && std::isdigit(ch); ch = std::fgetc(file)) {
        magnitude = magnitude * 10 + (ch - '0');
        if (magnitude > std::int64_t{INT_MAX} + 1)
            return Token::Garbage;
    }
    if (ch != EOF && !std::isspace(ch))
        return Token::Garbage;
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        return Token::Garbage;
    value = static_cast<std::int32_t>(signedValue);
    return Token::Number;
}

bool onlyWhiteSpaceLeft(std::FILE* file) {
    for (int ch = std::fgetc(file); ch != EOF; ch = std::fgetc(file))
        if (!std::isspace(ch))
            return false;
    return true;
}

bool valueIsWellFormed(std::int32_t value) {
    if (value < 0 || (value & ~(layoutTileMask | shiftRight | shiftDown)) != 0)
        return false;
    const bool shifted = (value & (shiftRight | shiftDown)) != 0;
    return !shifted || (value & layoutTileMask) != 0;
}

// What one layer's cells and half-cells hold so far. A tile takes 2 x 2
// half-cells; a shifted one reaches into its neighbours' cells, which then
// carry its cover marks and may anchor no tile. Two shifted tiles may mark
// the same covered cell as long as their half-cells stay apart.
struct LayerClaims {
    enum class Cell { Empty, Anchored, Covered };
    Cell cells[boardRows][boardColumns] = {};
    bool halfCells[2 * boardRows][2 * boardColumns] = {};

    // False when the tile anchored at (row, column) would share a half-cell
    // with a tile already placed, anchor in a covered cell or cover an anchor.
    bool claimTile(int row, int column, std::int32_t value) {
        const int right = (value & shiftRight) != 0 ? 1 : 0;
        const int down = (value & shiftDown) != 0 ? 1 : 0;
        if (cells[row][column] != Cell::Empty)
            return false;
        cells[row][column] = Cell::Anchored;
        for (int r = row - down; r <= row; ++r)
            for (int c = column; c <= column + right; ++c) {
                if (r == row && c == column)
                    continue;
                if (cells[r][c] == Cell::Anchored)
                    return false;
                cells[r][c] = Cell::Covered;
            }
        const int left = 2 * column + right;
        const int bottom = 2 * row - down;
        for (int hy = bottom; hy <= bottom + 1; ++hy)
            for (int hx = left; hx <= left + 1; ++hx) {
                if (halfCells[hy][hx])
                    return false;
                halfCells[hy][hx] = true;
            }
        return true;
    }
};

LayoutError checkLayer(const std::int32_t (&values)[boardRows][boardColumns], int& tiles) {
    LayerClaims claims;
    // Top row first, as the file lists it, so a tile is met before the cells it covers.
    for (int row = boardRows - 1; row >= 0; --row)
        for (int column = 0; column < boardColumns; ++column) {
            const std::int32_t value = values[row][column];
            if (!valueIsWellFormed(value))
                return LayoutError::BadValue;
            if (value == 0)
                continue;
            if ((value & shiftRight) != 0 && column == boardColumns - 1)
                return LayoutError::ShiftRightAtEdge;
            if ((value & shiftDown) != 0 && row == 0)
                return LayoutError::ShiftDownAtEdge;
            if (!claims.claimTile(row, column, value))
                return LayoutError::Overlap;
            ++tiles;
        }
    return LayoutError::None;
}

} // namespace

LayoutError checkLayout(const Layout& layout) {
    int tiles = 0;
    for (const auto& layer : layout.values) {
        const LayoutError error = checkLayer(layer, tiles);
        if (error != LayoutError::None)
            return error;
    }
    return tiles == layoutTileCount ? LayoutError::None : LayoutError::TileCount;
}

LayoutError readLayout(std::FILE* file, Layout& layout) {
    Layout parsed;
    for (auto& layer : parsed.values)
        for (int row = boardRows - 1; row >= 0; --row)
            for (auto& value : layer[row]) {
                const Token token = readInteger(file, value);
                if (token == Token::End)
                    return LayoutError::TooFewNumbers;
                if (token == Token::Garbage)
                    return LayoutError::NotANumber;
            }
    if (!onlyWhiteSpaceLeft(file))
        return LayoutError::TrailingContent;
    const LayoutError error = checkLayout(parsed);
    if (error == LayoutError::None)
        layout = parsed;
    return error;
}

LayoutError readLayout(const char* dataPath, Layout& layout) {
    std::FILE* file = openDataFile(dataPath, "r");
    if (file == nullptr)
        return LayoutError::CannotOpen;
    const LayoutError error = readLayout(file, layout);
    std::fclose(file);
    return error;
}
