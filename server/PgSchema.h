#pragma once
// The score table's schema on PostgreSQL and the migrations that build it.
// Only `veldrin-scores --migrate`, run with the owner's address, changes the
// schema; the serving processes need no more than to read and add rows.

#include <cstdint>

#include <pqxx/connection>

// The schema version this program writes and reads.
constexpr std::int64_t pgSchemaVersion = 2;

// Applies the migrations the database lacks, in one transaction, holding an
// advisory lock so that migrations started together run once. Throws
// StoreOpenError, leaving the database untouched, for a schema version this
// program does not know or a table "scores" that is not ours; pqxx errors for
// everything else (a role that may not create tables among them).
void migratePgSchema(pqxx::connection& connection);

// Throws StoreOpenError unless the database holds exactly this program's
// schema, with a message that says what to do. Changes nothing.
void requireCurrentPgSchema(pqxx::connection& connection);
