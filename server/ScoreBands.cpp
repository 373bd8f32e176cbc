#include "server/ScoreBands.h"

#include <cstdint>

std::int64_t scoreBand(int level, std::int64_t score) {
    for (int i = 0; i < level; ++i)
        score /= scoresPerBandStep;
    return score;
}

std::optional<OffsetInTable> locateOffset(std::int64_t offset, const BandCounts& counts) {
    if (offset < 0)
        return std::nullopt;
    // Down the levels: at each, the band where the running count passes
    // `offset`, then that band's bands one level below.
    std::int64_t lowest = 0;
    std::int64_t highest = INT64_MAX;
    std::int64_t above = 0;
    for (int level = scoreBandLevels - 1; level >= 0; --level) {
        bool found = false;
        for (const BandCount& count : counts(level, lowest, highest)) {
            if (above + count.rows > offset) {
                lowest = count.band * scoresPerBandStep;
                highest = lowest + scoresPerBandStep - 1;
                if (level == 0)
                    return OffsetInTable{count.band, above};
                found = true;
                break;
            }
            above += count.rows;
        }
        if (!found)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<PageStart> pageStart(std::int64_t offset, const BandCounts& counts) {
    if (offset == 0)
        return PageStart{INT32_MAX, 0}; // every score fits in 32 bits
    const auto place = locateOffset(offset, counts);
    if (!place)
        return std::nullopt;
    return PageStart{place->score, offset - place->rowsAbove};
}

namespace score_bands_sql {

const char* const create = "CREATE TABLE score_bands ("
                           " level INTEGER NOT NULL,"
                           " band BIGINT NOT NULL,"
                           " row_count BIGINT NOT NULL,"
                           " PRIMARY KEY (level, band));";

const char* const fill =
    "INSERT INTO score_bands (level, band, row_count)"
    " SELECT 0, score, count(*) FROM scores GROUP BY score;"
    "INSERT INTO score_bands (level, band, row_count)"
    " SELECT 1, band / 256, sum(row_count) FROM score_bands WHERE level = 0 GROUP BY band / 256;"
    "INSERT INTO score_bands (level, band, row_count)"
    " SELECT 2, band / 256, sum(row_count) FROM score_bands WHERE level = 1 GROUP BY band / 256;";

// Always in the order level 0, 1, 2, so that concurrent inserts take the rows'
// locks in one order and never deadlock.
const char* const countRow =
    "INSERT INTO score_bands (level, band, row_count) VALUES"
    " (0, CAST($1 AS BIGINT), 1), (1, CAST($1 AS BIGINT) / 256, 1),"
    " (2, CAST($1 AS BIGINT) / 65536, 1)"
    " ON CONFLICT (level, band) DO UPDATE SET row_count = score_bands.row_count + 1";

const char* const bandsOfLevel =
    "SELECT band, row_count FROM score_bands"
    " WHERE level = $1 AND band >= $2 AND band <= $3 ORDER BY band DESC";

const char* const total =
    "SELECT CAST(coalesce(sum(row_count), 0) AS BIGINT) FROM score_bands WHERE level = 2";

// The rows with a higher score, from the counts of the bands above the row's
// at each level, and the rows of equal score stored before it, along the
// table-order index. The band bounds are 64-bit: the top score's would not fit
// PostgreSQL's 32-bit integer.
const char* const rankOfRequest =
    "SELECT CAST(1"
    " + (SELECT coalesce(sum(row_count), 0) FROM score_bands"
    "    WHERE level = 2 AND band > mine.score / 65536)"
    " + (SELECT coalesce(sum(row_count), 0) FROM score_bands"
    "    WHERE level = 1 AND band > mine.score / 256 AND band < (mine.score / 65536 + 1) * 256)"
    " + (SELECT coalesce(sum(row_count), 0) FROM score_bands"
    "    WHERE level = 0 AND band > mine.score AND band < (mine.score / 256 + 1) * CAST(256 AS "
    "BIGINT))"
    " + (SELECT count(*) FROM scores other WHERE other.score = mine.score"
    "    AND (other.submitted_at, other.id) < (mine.submitted_at, mine.id))"
    " AS BIGINT) FROM scores mine WHERE mine.check_value = $1";

const char* const pageFromScore = "SELECT player, score, submitted_at FROM scores WHERE score <= $1"
                                  " ORDER BY score DESC, submitted_at, id LIMIT $2 OFFSET $3";
} // namespace score_bands_sql
