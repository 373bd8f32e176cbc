#pragma once
// The --db argument as libpq reads it (a postgresql:// URI or keyword=value
// pairs): the connection string the server connects with, and the label it
// shows in logs and messages, which never holds a password.

#include <optional>
#include <string>

struct PgAddress {
    std::string connectionString; // keyword='value' pairs, password and timeouts included
    std::string label;            // the same without any secret
};

// True when `db` names a PostgreSQL database: a postgresql:// or postgres://
// URI, or keyword=value pairs libpq accepts ("host=db dbname=scores"). Anything
// else is the path of an SQLite file.
bool isPostgresAddress(const std::string& db);

// Parses `db` with libpq's own parser. `password`, when not empty (read from
// --db-password-file), replaces any password the address holds; without one,
// libpq takes PGPASSWORD or ~/.pgpass as usual. connect_timeout is set to
// `connectTimeoutSeconds` unless the address names one. An address libpq
// refuses gives an empty result and `error` says why, without the password.
std::optional<PgAddress> parsePgAddress(const std::string& db, const std::string& password,
                                        int connectTimeoutSeconds, std::string& error);

// `db` as it may be shown: a PostgreSQL address without its password, an
// SQLite path as it is.
std::string databaseLabel(const std::string& db);
