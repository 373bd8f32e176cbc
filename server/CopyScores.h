#pragma once
// Moves a one-machine table (an SQLite file) into the PostgreSQL database that
// several server processes share.

#include <cstdint>
#include <string>

struct CopyReport {
    std::int64_t read = 0;   // scores in the SQLite file
    std::int64_t copied = 0; // of those, the ones the database did not hold yet
};

// Copies every score of the SQLite file `sqlitePath` into the PostgreSQL
// database `db` (with `password` when not empty), keeping submission times and storage order, in
// one transaction. A score whose request the database holds already is skipped, so running it again
// copies nothing new. Throws StoreOpenError when either side cannot be used (the file is missing or
// not a score database, the database is unreachable or foreign), StoreUnavailable when the database
// fails during the copy (nothing is copied then).
CopyReport copyScores(const std::string& sqlitePath, const std::string& db,
                      const std::string& password = "");
