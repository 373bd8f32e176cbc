#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The list of layouts the game offers, mahjong\layouts.txt: one line a layout,
// in the order of the options menu's LAYOUT values, so that adding a layout is
// one file and one line. A line reads
//
//     classic.tab  "CLASSIC"  MEDIUM  RANDOM
//
// the layout file (in the same folder), its name as the menu shows it, its
// rating and the dealing a player gets by default on it (WINNABLE where few
// random deals can be cleared). Blank lines and lines starting with '#' are
// skipped.

inline constexpr const char* layoutManifestPath = "mahjong\\layouts.txt";
inline constexpr std::size_t maxLayoutNameLength = 10; // fits the options menu with its mark
inline constexpr std::size_t maxLayoutFileLength = 40;
inline constexpr std::size_t maxManifestLineLength = 200;
inline constexpr std::size_t maxLayouts = 100;

enum class LayoutRating { Easy, Medium, Hard, Expert };

struct LayoutEntry {
    std::string file; // a plain file name: lower-case letters, digits, '-' and '_', then ".tab"
    std::string name; // capitals, digits and single inner blanks
    LayoutRating rating = LayoutRating::Easy;
    bool winnableByDefault = false;

    // The layout file's data path ("mahjong\classic.tab").
    std::string dataPath() const;
    // The text of the LAYOUT value: the name, marked "*" where WINNABLE
    // dealing is the default.
    std::string menuText() const;
};

enum class ManifestError {
    None,
    CannotOpen,    // the file is missing or unreadable
    LineTooLong,   // a line longer than maxManifestLineLength, or a NUL byte in it
    BadFile,       // no file name, or one that is not a plain name ending ".tab"
    BadName,       // no name in double quotes, or one that breaks the name rules
    BadRating,     // not EASY, MEDIUM, HARD or EXPERT
    BadDealing,    // not RANDOM or WINNABLE
    ExtraText,     // anything after the dealing
    DuplicateName, // two layouts with one name
    NoLayouts,     // no layout line at all
    TooManyLayouts // more than maxLayouts
};

struct ManifestResult {
    ManifestError error = ManifestError::None;
    int line = 0;                     // the line the error was found on (1 = the first)
    std::vector<LayoutEntry> layouts; // every layout, in file order, when error is None
};

ManifestResult readLayoutManifest(std::FILE* file);
ManifestResult readLayoutManifest(const char* dataPath);

const char* ratingText(LayoutRating rating); // "EASY", "MEDIUM", "HARD", "EXPERT"
