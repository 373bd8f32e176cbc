/*
 * Checks a ModModule and writes it out byte by byte as a module file with the "M.K." signature.
 * encodeMod first runs checkModule, which checks the title, samples, pattern and order counts, the
 * order list and every cell, and returns the first problem as text. Only after that are the title,
 * sample headers, order table, pattern cells and sample data appended in file order. Multi-byte
 * fields are big-endian words, and sample lengths and loops are stored in two-byte words, so
 * sample data is padded to an even length in both the header and the data.
 */
#include "tools/sounds/ModWriter.h"

#include "tools/sounds/ByteFile.h"

#include <algorithm>

namespace {

constexpr std::array<std::uint16_t, modNoteCount> periods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, // C-1 to B-1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226, // C-2 to B-2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113, // C-3 to B-3
};

// 20 title bytes, 31 sample headers of 30 bytes, order count, restart byte, 128 orders and 4
// signature bytes add up to 1084; the value only sizes the reserve.
constexpr std::size_t headerBytes = 1084; // title, sample headers, orders, signature
constexpr std::size_t patternBytes = modRows * modChannels * 4;

// Writes exactly width bytes: text is cut at width, and shorter text is padded with zero bytes.
void putText(std::vector<std::uint8_t>& out, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

// Writes a big-endian word, high byte first; any bits of value above 0xFFFF are lost.
void putWord(std::vector<std::uint8_t>& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

std::size_t paddedLength(const ModSample& sample) {
    // Rounds the byte length up to even, because lengths are stored in words: 5 bytes become 6, 6
    // stay 6, and empty stays 0.
    return (sample.data.size() + 1) & ~std::size_t{1};
}

std::string checkSample(const ModSample& sample, std::size_t number) {
    const std::string which = "sample " + std::to_string(number) + ": ";
    if (sample.name.size() > 22)
        return which + "name longer than 22 characters";
    if (paddedLength(sample) > modMaxSampleLength)
        return which + "longer than " + std::to_string(modMaxSampleLength) + " bytes";
    if (sample.volume < 0 || sample.volume > 64)
        return which + "volume outside 0 to 64";
    if (sample.finetune < -8 || sample.finetune > 7)
        return which + "finetune outside -8 to 7";
    // A loop length of zero means no loop, so the loop start is not checked at all in that case.
    if (sample.loopLength == 0)
        return {};
    if (sample.loopStart % 2 != 0 || sample.loopLength % 2 != 0)
        return which + "loop start and length must be even";
    // The loop is measured against the padded length, so it may cover the pad byte: 9 data bytes
    // pad to 10, so start 4 with length 6 passes while length 8 fails.
    if (sample.loopLength < 2 || sample.loopStart + sample.loopLength > paddedLength(sample))
        return which + "loop reaches past the end of the data";
    return {};
}

std::string checkCell(const ModCell& cell, const ModModule& module) {
    // Sample 0 is allowed and means the cell names no sample; numbers are 1-based, so the highest
    // valid number equals the sample count.
    if (cell.sample > module.samples.size())
        return "a cell names sample " + std::to_string(cell.sample) + ", which does not exist";
    // Period and effect must fit the bit fields that putCell packs them into.
    if (cell.period > 0xFFF)
        return "a cell's period does not fit 12 bits";
    if (cell.effect > 0xF)
        return "a cell's effect does not fit 4 bits";
    return {};
}

std::string checkModule(const ModModule& module) {
    if (module.title.size() > 20)
        return "title longer than 20 characters";
    if (module.samples.size() > modSampleSlots)
        return "more than 31 samples";
    for (std::size_t i = 0; i < module.samples.size(); ++i)
        if (auto error = checkSample(module.samples[i], i + 1); !error.empty())
            return error;
    if (module.patterns.empty() || module.patterns.size() > modMaxPatterns)
        return "pattern count outside 1 to 64";
    if (module.orders.empty() || module.orders.size() > modMaxOrders)
        return "order list length outside 1 to 128";
    std::size_t highest = 0;
    for (auto order : module.orders) {
        if (order >= module.patterns.size())
            return "order list names pattern " + std::to_string(order) + ", which does not exist";
        // Together with the count check below, the largest index named must be the last stored
        // pattern: orders {0, 2} with 3 patterns pass, while orders {0, 1} with 3 patterns fail.
        highest = std::max<std::size_t>(highest, order);
    }
    // Players count the stored patterns from the highest entry of the order list.
    if (highest + 1 != module.patterns.size())
        return "pattern " + std::to_string(highest + 1) + " and later are not in the order list";
    for (const auto& pattern : module.patterns)
        for (const auto& row : pattern.rows)
            for (const auto& cell : row)
                if (auto error = checkCell(cell, module); !error.empty())
                    return error;
    return {};
}

void putSampleHeader(std::vector<std::uint8_t>& out, const ModSample* sample) {
    // Slots past the last sample still get a full 30-byte header, so the header block keeps a
    // fixed size.
    if (!sample) {
        putText(out, "", 22);
        putWord(out, 0);
        out.push_back(0);
        out.push_back(0);
        putWord(out, 0);
        putWord(out, 1); // a loop length of one word means "no loop"
        return;
    }
    putText(out, sample->name, 22);
    putWord(out, paddedLength(*sample) / 2);
    // Finetune is stored as a signed 4-bit value: -1 becomes 0x0F and -8 becomes 0x08.
    out.push_back(static_cast<std::uint8_t>(sample->finetune & 0x0F));
    out.push_back(static_cast<std::uint8_t>(sample->volume));
    // Length and loop fields are written in words, hence the halving; checkSample made the loop
    // values even, so nothing is lost.
    putWord(out, sample->loopLength ? sample->loopStart / 2 : 0);
    putWord(out, sample->loopLength ? sample->loopLength / 2 : 1);
}

void putCell(std::vector<std::uint8_t>& out, const ModCell& cell) {
    // Packs the cell into 4 bytes: sample high nibble with the period's top 4 bits, period low
    // byte, sample low nibble with the effect, then param. Sample 0x12, period 0x1AC, effect 0xC
    // and param 0x40 give 11 AC 2C 40.
    out.push_back(static_cast<std::uint8_t>((cell.sample & 0xF0) | (cell.period >> 8)));
    out.push_back(static_cast<std::uint8_t>(cell.period & 0xFF));
    out.push_back(static_cast<std::uint8_t>(((cell.sample & 0x0F) << 4) | cell.effect));
    out.push_back(cell.param);
}

} // namespace

std::uint16_t notePeriod(int note) {
    // Out-of-range notes give 0, which Score treats as an unplayable note; note 12 gives 428, the
    // first period of the C-2 row.
    return note >= 0 && note < modNoteCount ? periods[static_cast<std::size_t>(note)] : 0;
}

// Builds into a local buffer and moves it into out only on success, so out is unchanged when the
// checks fail.
std::string encodeMod(const ModModule& module, std::vector<std::uint8_t>& out) {
    if (auto error = checkModule(module); !error.empty())
        return error;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(headerBytes + module.patterns.size() * patternBytes);
    putText(bytes, module.title, 20);
    for (std::size_t i = 0; i < modSampleSlots; ++i)
        putSampleHeader(bytes, i < module.samples.size() ? &module.samples[i] : nullptr);
    // This fits in a byte because checkModule caps the order list at 128 entries.
    bytes.push_back(static_cast<std::uint8_t>(module.orders.size()));
    bytes.push_back(127); // restart byte: unused by players of this format
    for (std::size_t i = 0; i < modMaxOrders; ++i)
        bytes.push_back(i < module.orders.size() ? module.orders[i] : 0);
    putText(bytes, "M.K.", 4);
    for (const auto& pattern : module.patterns)
        for (const auto& row : pattern.rows)
            for (const auto& cell : row)
                putCell(bytes, cell);
    // Sample data follows the patterns in sample-number order; an odd-length sample gets one zero
    // byte so it matches the word length in its header.
    for (const auto& sample : module.samples) {
        for (auto value : sample.data)
            bytes.push_back(static_cast<std::uint8_t>(value));
        if (sample.data.size() % 2 != 0)
            bytes.push_back(0);
    }
    out = std::move(bytes);
    return {};
}

std::string writeModFile(const ModModule& module, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (auto error = encodeMod(module, bytes); !error.empty())
        return path + ": " + error;
    return writeByteFile(path, bytes);
}
