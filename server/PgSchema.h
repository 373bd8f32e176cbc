#pragma once
// The score table's schema on PostgreSQL and the migrations that build it.

#include <pqxx/connection>
#include <stdexcept>

// The database holds a schema this program does not know (a newer version, or
// tables of the same names that are not ours); it is left untouched.
class SchemaRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The schema version this program writes and reads.
constexpr int pgSchemaVersion = 1;

// Applies the migrations the database lacks, in one transaction, holding an
// advisory lock so that server processes starting together migrate it once.
// Throws SchemaRefused for a newer version, pqxx errors for everything else.
void migratePgSchema(pqxx::connection& connection);
