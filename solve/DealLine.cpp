/*
 * Reads and writes the one-line deal report and compares two solver positions. readDealLine checks
 * each " layer,row,column,face" entry against the layout's fresh grid and the per-face limits,
 * builds a Layout holding only the listed tiles with their layout shifts, and lets placeLayout
 * rebuild the grid so the cover marks follow the standing tiles; the faces are copied in
 * afterwards. dealLineOf writes the present tiles in the same entry form, in layer, row, column
 * order. sameStandingTiles compares cell by cell and stops at the first difference.
 */
#include "solve/DealLine.h"

#include "board/FaceKinds.h"
#include "board/Layout.h"

#include <charconv>
#include <string>

namespace {

// Matched case for case at the very start of the line; dealLineOf also starts its output with it.
constexpr std::string_view prefix = "deal:";

// '\r' counts as blank, so a line ending in CR LF reads like one ending in LF.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// One decimal number of the entry, up to the comma that ends it (or the entry's end).
bool readNumber(std::string_view& text, int& value, bool last) {
    // On success `text` has lost the number and, unless `last`, its comma; with `last` nothing may
    // follow. For "3,7,2,15" the four calls read 3, 7 and 2 with their commas, then 15;
    // "3,7,2,15x" fails on the last call.
    const char* end = text.data() + text.size();
    // A leading '-' parses here and is refused by the range checks later; a '+', an empty field or
    // a number too large for int fails.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(stop - text.data()));
    if (last)
        return text.empty();
    if (text.empty() || text.front() != ',')
        return false;
    text.remove_prefix(1);
    return true;
}

std::string cellText(int layer, int row, int column) {
    return std::to_string(layer) + "," + std::to_string(row) + "," + std::to_string(column);
}

} // namespace

bool readDealLine(std::string_view line, const SolverPosition& layout, SolverPosition& position,
                  std::string& why) {
    // Blanks at the end are dropped, so "deal:   " reads as a deal with no tiles.
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    if (line.substr(0, prefix.size()) != prefix) {
        why = "it does not start with \"deal:\"";
        return false;
    }
    line.remove_prefix(prefix.size());
    Layout standing; // the layout values of the listed tiles only
    // 0 means "not listed"; accepted faces are at least 1, so a nonzero cell marks a tile listed
    // twice.
    std::int32_t faces[boardLayers][boardRows][boardColumns] = {};
    int faceUses[faceKinds] = {};
    // Every entry needs at least one blank before it, so "deal:1,2,3,4" fails at tile 1. A line of
    // only "deal:" never enters the loop and yields a position without tiles.
    for (int entry = 1; !line.empty(); ++entry) {
        if (!isBlank(line.front())) {
            why = "tile " + std::to_string(entry) + ": no space before it";
            return false;
        }
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        if (line.empty())
            break;
        std::size_t length = 0;
        while (length < line.size() && !isBlank(line[length]))
            ++length;
        std::string_view text = line.substr(0, length);
        // Copied before readNumber consumes `text`, so the error messages can quote the whole
        // entry.
        const std::string word(text);
        line.remove_prefix(length);
        const std::string where = "tile " + std::to_string(entry) + " (\"" + word + "\"): ";
        int layer = 0, row = 0, column = 0, face = 0;
        if (!readNumber(text, layer, false) || !readNumber(text, row, false) ||
            !readNumber(text, column, false) || !readNumber(text, face, true)) {
            why = where + "not four numbers layer,row,column,face";
            return false;
        }
        // The range is checked before layout.cells is indexed, so an entry outside the grid never
        // reads past the arrays.
        if (layer < 0 || layer >= boardLayers || row < 0 || row >= boardRows || column < 0 ||
            column >= boardColumns) {
            why = where + "the cell is outside the 5 x 8 x 15 grid";
            return false;
        }
        if (!layout.cells[layer][row][column].present) {
            why = where + "the layout has no tile at " + cellText(layer, row, column);
            return false;
        }
        if (faces[layer][row][column] != 0) {
            why = where + "the tile at " + cellText(layer, row, column) + " is listed twice";
            return false;
        }
        if (face < 1 || face > faceKinds) {
            why = where + "the face is outside 1..42";
            return false;
        }
        // Counted before the comparison: with a limit of 4, the fifth entry of that face fails.
        if (++faceUses[face - 1] > faceCounts[face - 1]) {
            why = where + "face " + std::to_string(face) + " stands more than " +
                  std::to_string(faceCounts[face - 1]) + " times";
            return false;
        }
        faces[layer][row][column] = face;
        const Tile& cell = layout.cells[layer][row][column];
        // 1 marks a tile, and a layout tile shifted by one right or down gets the matching bit: a
        // tile with shiftX 1 and shiftY 0 stores 1 | shiftRight.
        standing.values[layer][row][column] =
            1 | (cell.shiftX == 1 ? shiftRight : 0) | (cell.shiftY == 1 ? shiftDown : 0);
    }
    Tile tiles[boardLayers][boardRows][boardColumns];
    placeLayout(standing, tiles, 0, 0);
    // Only cells that placeLayout made present receive a face from the list.
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column)
                if (tiles[layer][row][column].present)
                    tiles[layer][row][column].face = faces[layer][row][column];
    // Assigned only here, so every failure above leaves `position` untouched.
    position = SolverPosition::fromTiles(tiles);
    return true;
}

std::string dealLineOf(const SolverPosition& position) {
    // Each entry gets one leading space, the separator readDealLine demands; a position without
    // present tiles gives "deal:" alone.
    std::string line(prefix);
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column) {
                const Tile& cell = position.cells[layer][row][column];
                if (cell.present)
                    line += " " + cellText(layer, row, column) + "," + std::to_string(cell.face);
            }
    return line;
}

bool sameStandingTiles(const SolverPosition& a, const SolverPosition& b) {
    for (int layer = 0; layer < boardLayers; ++layer)
        for (int row = 0; row < boardRows; ++row)
            for (int column = 0; column < boardColumns; ++column) {
                const Tile& x = a.cells[layer][row][column];
                const Tile& y = b.cells[layer][row][column];
                if (x.present != y.present || x.face != y.face)
                    return false;
                // Shifts are compared only for standing tiles; presence and face are compared in
                // every cell.
                if (x.present && (x.shiftX != y.shiftX || x.shiftY != y.shiftY))
                    return false;
            }
    return true;
}
