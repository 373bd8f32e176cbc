/*
 * Turns per-channel lines of text notation into a ModModule. Instruments and named hits are
 * registered first. Each write call then splits a line into tokens, and writeToken turns each
 * token into cells placed on a grid of rows; the grid grows as needed, and a matching grid of
 * written flags catches overlaps. An error is recorded once by fail and later calls keep running,
 * so callers check error() or the result of build. build cuts the grid into patterns, adds speed,
 * tempo and pattern-break effects, stores repeated patterns once, and runs encodeMod on the result
 * before handing it out.
 */
#include "tools/sounds/Score.h"

#include "tools/sounds/Harmony.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

constexpr std::uint8_t effectSetVolume = 0xC;
constexpr std::uint8_t effectPatternBreak = 0xD;
constexpr std::uint8_t effectSpeed = 0xF;

// Splits "C5/4!40" into its name, length and volume (-1: none). False when the
// length or volume is not a number in range.
bool splitToken(const std::string& token, std::string& name, int& length, int& volume) {
    // Volume is split off before length, so "C5/4!40" leaves body "C5/4" and volume 40, and the
    // body then gives name "C5" and length 4.
    const std::size_t bang = token.find('!');
    const std::string body = token.substr(0, bang);
    volume = -1;
    if (bang != std::string::npos) {
        const std::string digits = token.substr(bang + 1);
        // Volume takes one or two digits up to 64, so "!064" and "!65" are both rejected.
        if (digits.empty() || digits.size() > 2 ||
            !std::all_of(digits.begin(), digits.end(), ::isdigit) || std::stoi(digits) > 64)
            return false;
        volume = std::stoi(digits);
    }
    const std::size_t slash = body.find('/');
    name = body.substr(0, slash);
    length = 1;
    if (slash != std::string::npos) {
        const std::string digits = body.substr(slash + 1);
        // Length takes one to three digits, so at most 999 rows; "/0" passes here but fails the
        // final check that the length is positive.
        if (digits.empty() || digits.size() > 3 ||
            !std::all_of(digits.begin(), digits.end(), ::isdigit))
            return false;
        length = std::stoi(digits);
    }
    return length > 0 && !name.empty();
}

} // namespace

Score::Score(int rowsInBar, int barsInPattern)
    : rowsPerBar(rowsInBar), barsPerPattern(barsInPattern) {
    // The error is recorded, not thrown, and build returns it later.
    if (rowsPerBar < 1 || barsPerPattern < 1 || rowsPerBar * barsPerPattern > modRows)
        fail("a pattern of " + std::to_string(barsPerPattern) + " bars of " +
             std::to_string(rowsPerBar) + " rows does not fit 64 rows");
}

void Score::fail(const std::string& message) {
    // Only the first message is kept, so error() and build report the earliest problem even though
    // writing goes on after it.
    if (firstError.empty())
        firstError = message;
}

int Score::addInstrument(const std::string& name, const ModSample& sample, int baseMidi) {
    // Sample numbers are 1-based positions in samples, so the first instrument gets 1; past 31
    // instruments the call records an error and returns 0.
    if (samples.size() == modSampleSlots) {
        fail("more than 31 instruments");
        return 0;
    }
    samples.push_back(sample);
    const int number = static_cast<int>(samples.size());
    instruments[name] = {number, baseMidi, sample.volume};
    return number;
}

void Score::addHit(const std::string& token, const std::string& instrument, int note, int volume) {
    auto found = instruments.find(instrument);
    // The instrument must already be added; the note is an index into the period table, and
    // notePeriod returning 0 marks it out of range.
    if (found == instruments.end() || notePeriod(note) == 0 || volume < 0 || volume > 64)
        return fail("hit \"" + token + "\": unknown instrument or note or volume out of range");
    hits[token] = {found->second.number, note, volume};
}

void Score::setTempo(int newSpeed, int newTempo) {
    // The ranges keep speed below 32 and tempo at 32 or more, because build writes both as effect
    // 0xF and only the parameter tells them apart. On error the defaults of 6 and 125 stay.
    if (newSpeed < 1 || newSpeed > 31 || newTempo < 32 || newTempo > 255)
        return fail("speed must be 1 to 31 and tempo 32 to 255");
    speed = newSpeed;
    tempo = newTempo;
}

bool Score::place(int channel, int row, const ModCell& cell, const std::string& token) {
    // Rows grow on demand up to row + 1 with value-initialized cells and cleared flags, so rows
    // skipped with "-" stay free.
    if (static_cast<std::size_t>(row) >= rows.size()) {
        rows.resize(row + 1);
        written.resize(row + 1);
    }
    // channel must be in range here; write checks it before any token is placed.
    if (written[row][channel]) {
        // The row is reported within its bar: row 37 with 16 rows per bar reads as bar 3 row 5.
        fail("channel " + std::to_string(channel) + ", bar " +
             std::to_string(row / rowsPerBar + 1) + " row " + std::to_string(row % rowsPerBar) +
             ": \"" + token + "\" lands on a cell already written");
        return false;
    }
    rows[row][channel] = cell;
    written[row][channel] = true;
    return true;
}

// row, instrument and volume are passed by reference because they carry from token to token along
// the line, and row advances by each token's length. A false return means an error was recorded,
// and write then stops the line.
bool Score::writeToken(int channel, int& row, const std::string& token, int& instrument,
                       int& volume, int startRow) {
    if (token == "|") {
        // With 16 rows per bar, tokens lasting 12 rows followed by "|" fail at row 12 of bar 1.
        if ((row - startRow) % rowsPerBar != 0 || row % rowsPerBar != 0) {
            fail("channel " + std::to_string(channel) + ": a bar line falls at row " +
                 std::to_string(row % rowsPerBar) + " of bar " +
                 std::to_string(row / rowsPerBar + 1));
            return false;
        }
        return true;
    }
    // Tokens read from the stream are never empty, so token[0] exists. Choosing an instrument also
    // resets the tracked volume to that instrument's volume.
    if (token[0] == '@') {
        auto found = instruments.find(token.substr(1));
        if (found == instruments.end()) {
            fail("unknown instrument \"" + token + "\"");
            return false;
        }
        instrument = found->second.number;
        volume = found->second.volume;
        return true;
    }
    std::string name;
    int length = 0;
    int noteVolume = -1;
    if (!splitToken(token, name, length, noteVolume)) {
        fail("cannot read \"" + token + "\"");
        return false;
    }
    ModCell cell;
    if (name == "-") {
        // Moves on without placing anything, so these cells stay free for another write to fill.
        row += length;
        return true;
    } else if (name == "r") {
        cell = {0, 0, effectSetVolume, 0};
        volume = 0;
    } else if (name == "fade") {
        const int from = volume;
        for (int i = 0; i < length; ++i) {
            // Steps down in a straight line from the tracked volume and reaches 0 on the last row:
            // from 64 over 4 rows it writes 48, 32, 16 and 0.
            volume = from * (length - 1 - i) / length;
            if (!place(channel, row + i, {0, 0, effectSetVolume, std::uint8_t(volume)}, token))
                return false;
        }
        row += length;
        return true;
    } else if (auto hit = hits.find(name); hit != hits.end()) {
        // A hit uses its own instrument and leaves the line's current instrument unchanged; a "!"
        // volume overrides the hit's volume.
        volume = noteVolume >= 0 ? noteVolume : hit->second.volume;
        cell = {notePeriod(hit->second.note), std::uint8_t(hit->second.number), effectSetVolume,
                std::uint8_t(volume)};
    } else {
        const int midi = parseNoteName(name);
        // Finds the instrument that owns the current sample number; before any "@" the number is 0
        // and the search fails.
        auto owner = std::find_if(instruments.begin(), instruments.end(), [&](const auto& entry) {
            return entry.second.number == instrument;
        });
        if (midi < 0 || owner == instruments.end()) {
            fail("\"" + token + "\" is not a note, or no instrument is chosen");
            return false;
        }
        // Shifts the pitch so that baseMidi lands on modC2Note: a pitch 12 semitones above
        // baseMidi gives the note 12 entries above it, one octave up.
        const int note = midi - owner->second.baseMidi + modC2Note;
        if (notePeriod(note) == 0) {
            fail("\"" + token + "\" is out of the range of \"" + owner->first + "\"");
            return false;
        }
        // A plain note carries no volume effect, so the sample's own volume applies, and the
        // tracked volume follows it for a later fade.
        cell = {notePeriod(note), std::uint8_t(instrument), 0, 0};
        volume = owner->second.volume;
        if (noteVolume >= 0) {
            cell.effect = effectSetVolume;
            cell.param = std::uint8_t(noteVolume);
            volume = noteVolume;
        }
    }
    if (!place(channel, row, cell, token))
        return false;
    row += length;
    return true;
}

// Each call starts with no instrument and volume 64, so each line must choose an instrument with
// "@" before it plays plain notes.
void Score::write(int channel, int bar, const std::string& notation) {
    if (channel < 0 || channel >= modChannels || bar < 0)
        return fail("no channel " + std::to_string(channel) + " or bar " + std::to_string(bar));
    const int startRow = bar * rowsPerBar;
    int row = startRow;
    int instrument = 0;
    int volume = 64;
    // Bar lines need no spaces around them.
    std::string spaced;
    for (char c : notation)
        spaced += c == '|' ? std::string(" | ") : std::string(1, c);
    std::istringstream in(spaced);
    std::string token;
    while (in >> token)
        if (!writeToken(channel, row, token, instrument, volume, startRow))
            return;
    // The line's end counts as a bar line.
    writeToken(channel, row, "|", instrument, volume, startRow);
}

// The recorded error is returned first, so nothing is built from a score that failed while it was
// being written.
std::string Score::build(const std::string& title, ModModule& module) const {
    if (!firstError.empty())
        return firstError;
    const int patternRows = rowsPerBar * barsPerPattern;
    // Rounds up to whole patterns: 70 rows with 32-row patterns give 3, and the rows past 70 in
    // the last pattern stay default cells.
    const int patternCount = (static_cast<int>(rows.size()) + patternRows - 1) / patternRows;
    if (patternCount == 0)
        return "the score is empty";
    ModModule built;
    built.title = title;
    built.samples = samples;
    for (int p = 0; p < patternCount; ++p) {
        ModPattern pattern;
        for (int r = 0; r < patternRows; ++r)
            if (std::size_t(p * patternRows + r) < rows.size())
                pattern.rows[r] = rows[p * patternRows + r];
        // Control effects go into free effect columns, from the last channel down.
        auto control = [&](int row, std::uint8_t effect, std::uint8_t param) {
            // A cell counts as free only when both its effect and param are 0; channels are tried
            // from the last one down.
            for (int channel = modChannels - 1; channel >= 0; --channel) {
                ModCell& cell = pattern.at(row, channel);
                if (cell.effect == 0 && cell.param == 0) {
                    cell.effect = effect;
                    cell.param = param;
                    return true;
                }
            }
            return false;
        };
        // Only the first pattern gets speed and tempo, on its first row. A pattern shorter than
        // modRows gets a break on its last row, so playback moves to the next order entry.
        const bool placed =
            (p > 0 || (control(0, effectSpeed, std::uint8_t(speed)) &&
                       control(0, effectSpeed, std::uint8_t(tempo)))) &&
            (patternRows == modRows || control(patternRows - 1, effectPatternBreak, 0));
        if (!placed)
            return "pattern " + std::to_string(p) +
                   ": no free effect column for speed, tempo or break";
        // The comparison includes the control effects just added, so the first pattern matches a
        // later one only if that one has the same effects.
        auto same =
            std::find_if(built.patterns.begin(), built.patterns.end(),
                         [&](const ModPattern& other) { return other.rows == pattern.rows; });
        if (same == built.patterns.end()) {
            // New patterns are stored in order of first use, so the highest order index is always
            // the last stored pattern, as checkModule requires.
            built.orders.push_back(std::uint8_t(built.patterns.size()));
            built.patterns.push_back(pattern);
        } else {
            built.orders.push_back(std::uint8_t(same - built.patterns.begin()));
        }
    }
    std::vector<std::uint8_t> check;
    // The full encode catches limits that writing does not check, such as more than 64 distinct
    // patterns; the bytes are discarded, and module is assigned only on success.
    if (auto error = encodeMod(built, check); !error.empty())
        return error;
    module = std::move(built);
    return {};
}
