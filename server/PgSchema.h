#pragma once
// The score table's schema on PostgreSQL and the migrations that build it.

#include <pqxx/connection>

// The schema version this program writes and reads.
constexpr int pgSchemaVersion = 1;

// Applies the migrations the database lacks, in one transaction, holding an
// advisory lock so that server processes starting together migrate it once.
// Throws StoreOpenError, leaving the database untouched, for a newer schema or
// a table "scores" that is not ours; pqxx errors for everything else.
void migratePgSchema(pqxx::connection& connection);
