#pragma once
// The score table's storage, one interface for every back end (an SQLite file
// for one machine, PostgreSQL for several server processes).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// One accepted submission, already checked field by field.
struct ScoreSubmission {
    std::string player;           // 1 to 19 ASCII letters or digits
    std::string email;            // stored, never shown or logged
    std::int32_t score = 0;       // 1 to the most one game can score
    std::int64_t rand = 0;        // the game's random number of the request
    std::string check;            // 32 lowercase hex digits; identifies the request
    std::int64_t submittedAt = 0; // seconds since the Unix epoch, UTC
};

// One row of the table page, in table order.
struct TableRow {
    std::int64_t rank = 0;
    std::string player;
    std::int32_t score = 0;
    std::int64_t submittedAt = 0; // seconds since the Unix epoch, UTC
};

struct StoredSubmission {
    bool newlyStored = false; // false: the same request was stored before
    std::int64_t rank = 0;    // the stored row's place, 1 = best
};

// Thrown when the database cannot be reached or answers with an error; the
// server answers 503 and acknowledges nothing.
class StoreUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;

    // Stores the submission unless a request with the same check value is stored
    // already, and commits before returning. Table order: higher score first,
    // equal scores by earlier submission, then by storage order.
    virtual StoredSubmission store(const ScoreSubmission& submission) = 0;

    // `count` rows from the 0-based place `offset`, in table order.
    virtual std::vector<TableRow> rows(std::int64_t offset, std::int64_t count) = 0;

    virtual std::int64_t rowCount() = 0;
};
