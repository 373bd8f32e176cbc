#pragma once
// Counts of stored rows per score band, kept in the same transaction as each
// insert, so that the table's total, a row's place and the start of any table
// page are found by reading a few hundred counts at most, however many rows
// the table holds. Three levels: level 0 counts each score, level 1 each run
// of 256 scores, level 2 each run of 65,536.
//
// The SQL is written once for both back ends: numbered parameters in order of
// first use, which SQLite binds by position as PostgreSQL does, and only
// syntax both know.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

constexpr int scoreBandLevels = 3;
constexpr std::int64_t scoresPerBandStep = 256; // each level's band spans 256 of the level below

// The band of `score` at `level`.
std::int64_t scoreBand(int level, std::int64_t score);

struct BandCount {
    std::int64_t band = 0;
    std::int64_t rows = 0;
};

// The counts of `level` for bands from `lowest` to `highest`, highest band first.
using BandCounts =
    std::function<std::vector<BandCount>(int level, std::int64_t lowest, std::int64_t highest)>;

// Where the 0-based place `offset` falls in table order: the score of the row
// there and the number of rows with a higher score. Empty past the last row.
struct OffsetInTable {
    std::int64_t score = 0;
    std::int64_t rowsAbove = 0;
};
std::optional<OffsetInTable> locateOffset(std::int64_t offset, const BandCounts& counts);

// The arguments of `pageFromScore` for the page that starts at `offset`: the
// rows from score `fromScore` down, skipping `skip` of them (fewer than that
// score has). The first page reads no counts. Empty past the last row.
struct PageStart {
    std::int64_t fromScore = 0;
    std::int64_t skip = 0;
};
std::optional<PageStart> pageStart(std::int64_t offset, const BandCounts& counts);

namespace score_bands_sql {
// The table of counts; with `fill`, the migration that brings it in.
extern const char* const create;
// Counts the rows stored, into an empty table of counts (a migration, a bulk load).
extern const char* const fill;
// One more row of score $1, at every level.
extern const char* const countRow;
// $1 level, $2 lowest band, $3 highest band: "band, rows", highest band first.
extern const char* const bandsOfLevel;
// The number of rows in the table.
extern const char* const total;
// The place of the row with check value $1 in table order, 1 = best.
extern const char* const rankOfRequest;
// `$2` rows in table order from the rows of score $1 or less, skipping `$3`.
extern const char* const pageFromScore;
} // namespace score_bands_sql
