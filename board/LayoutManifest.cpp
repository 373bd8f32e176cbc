/*
 * Reads the layout manifest a line at a time: readLine strips the line break and flags overlong
 * lines or NUL bytes, blank and '#' lines are skipped, and parseLine splits the rest with
 * LineWords into file name, quoted menu name, rating and dealing, checking each in that order.
 * readLayoutManifest then refuses a repeated name or more than maxLayouts entries. The first error
 * ends the read, records its 1-based line and empties the list, so a result carries layouts only
 * with error None.
 */
#include "board/LayoutManifest.h"

#include "base/DataPath.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

// Listed in LayoutRating's order: ratingOf casts a match's index to the enum and ratingText
// indexes back by it.
constexpr std::array<std::string_view, 4> ratingWords = {"EASY", "MEDIUM", "HARD", "EXPERT"};

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r';
}

// The words of a line, one at a time; a name is read whole between its quotes.
class LineWords {
  public:
    explicit LineWords(std::string_view line) : rest_(line) {}

    // Returns an empty word once the line is used up; the callers' checks then refuse it, as an
    // empty file name or rating matches nothing.
    std::string_view next() {
        skipBlanks();
        std::size_t end = 0;
        while (end < rest_.size() && !isBlank(rest_[end]))
            ++end;
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return word;
    }

    // The text between a pair of double quotes; nothing when there is no such pair.
    std::optional<std::string_view> quoted() {
        skipBlanks();
        if (rest_.empty() || rest_.front() != '"')
            return std::nullopt;
        // Searching from 1 keeps the opening quote from closing itself; a pair of quotes with
        // nothing between gives an empty name, which isMenuName refuses.
        const std::size_t close = rest_.find('"', 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view text = rest_.substr(1, close - 1);
        rest_.remove_prefix(close + 1);
        if (!rest_.empty() && !isBlank(rest_.front()))
            return std::nullopt; // "NAME"X
        return text;
    }

    bool atEnd() {
        skipBlanks();
        return rest_.empty();
    }

  private:
    void skipBlanks() {
        while (!rest_.empty() && isBlank(rest_.front()))
            rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

// The size test needs at least one stem character, so ".tab" alone is refused; the stem allows no
// dots, slashes or capitals.
bool isPlainFileName(std::string_view file) {
    constexpr std::string_view suffix = ".tab";
    if (file.size() <= suffix.size() || file.size() > maxLayoutFileLength ||
        file.substr(file.size() - suffix.size()) != suffix)
        return false;
    const std::string_view stem = file.substr(0, file.size() - suffix.size());
    return std::all_of(stem.begin(), stem.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
    });
}

// Capitals and digits, words parted by single blanks, short enough for the menu.
bool isMenuName(std::string_view name) {
    // "GOLD 2" passes; " GOLD", "GOLD ", "GOLD  2" and names over ten characters fail.
    if (name.empty() || name.size() > maxLayoutNameLength || name.front() == ' ' ||
        name.back() == ' ' || name.find("  ") != std::string_view::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ';
    });
}

// Case matters: "easy" is no rating.
std::optional<LayoutRating> ratingOf(std::string_view word) {
    for (std::size_t i = 0; i < ratingWords.size(); ++i)
        if (word == ratingWords[i])
            return static_cast<LayoutRating>(i);
    return std::nullopt;
}

ManifestError parseLine(std::string_view line, LayoutEntry& entry) {
    LineWords words(line);
    const std::string_view file = words.next();
    if (!isPlainFileName(file))
        return ManifestError::BadFile;
    const auto name = words.quoted();
    if (!name || !isMenuName(*name))
        return ManifestError::BadName;
    const auto rating = ratingOf(words.next());
    if (!rating)
        return ManifestError::BadRating;
    const std::string_view dealing = words.next();
    if (dealing != "RANDOM" && dealing != "WINNABLE")
        return ManifestError::BadDealing;
    if (!words.atEnd())
        return ManifestError::ExtraText;
    entry.file = std::string(file);
    entry.name = std::string(*name);
    entry.rating = *rating;
    entry.winnableByDefault = dealing == "WINNABLE";
    return ManifestError::None;
}

// Also skips a '#' after leading blanks; a line of only blanks counts as blank.
bool isSkipped(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

// The next line without its line break; false at the end of the file. A line
// that is too long, or holds a NUL byte, is read to its end and marked.
bool readLine(std::FILE* file, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    int ch = std::fgetc(file);
    if (ch == EOF)
        return false;
    for (; ch != EOF && ch != '\n'; ch = std::fgetc(file)) {
        // After 200 kept characters the rest is dropped but still read to the line break, so the
        // next call starts at the next line.
        if (ch == '\0' || line.size() == maxManifestLineLength)
            tooLong = true;
        else
            line.push_back(static_cast<char>(ch));
    }
    return true;
}

} // namespace

std::string LayoutEntry::dataPath() const {
    return "mahjong\\" + file;
}

std::string LayoutEntry::menuText() const {
    return winnableByDefault ? name + "*" : name;
}

const char* ratingText(LayoutRating rating) {
    return ratingWords[static_cast<std::size_t>(rating)].data();
}

ManifestResult readLayoutManifest(std::FILE* file) {
    ManifestResult result;
    std::string line;
    bool tooLong = false;
    int lineNumber = 0;
    // line holds the number of the line being read; clearing drops layouts accepted before the
    // error.
    auto fail = [&](ManifestError error) {
        result.error = error;
        result.line = lineNumber;
        result.layouts.clear();
        return result;
    };
    while (readLine(file, line, tooLong)) {
        ++lineNumber;
        if (tooLong)
            return fail(ManifestError::LineTooLong);
        if (isSkipped(line))
            continue;
        LayoutEntry entry;
        if (const ManifestError error = parseLine(line, entry); error != ManifestError::None)
            return fail(error);
        for (const LayoutEntry& earlier : result.layouts)
            if (earlier.name == entry.name)
                return fail(ManifestError::DuplicateName);
        // Tested after the name check, so a 101st line repeating a name reports DuplicateName.
        if (result.layouts.size() == maxLayouts)
            return fail(ManifestError::TooManyLayouts);
        result.layouts.push_back(std::move(entry));
    }
    // line then holds the count of lines read: 0 for an empty file.
    if (result.layouts.empty())
        return fail(ManifestError::NoLayouts);
    return result;
}

ManifestResult readLayoutManifest(const char* dataPath) {
    std::FILE* file = openDataFile(dataPath, "r");
    if (file == nullptr) {
        ManifestResult result;
        result.error = ManifestError::CannotOpen;
        return result;
    }
    ManifestResult result = readLayoutManifest(file);
    std::fclose(file);
    return result;
}
