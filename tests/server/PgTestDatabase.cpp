#include "tests/server/PgTestDatabase.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include <pqxx/connection>
#include <pqxx/pqxx>

#include "server/PgScoreStore.h"

namespace {
void runOnServer(const std::string& sql) {
    pqxx::connection connection(pgServerUri());
    pqxx::nontransaction transaction(connection);
    transaction.exec0(sql);
}
} // namespace

std::string pgServerUri() {
    const char* uri = std::getenv("VELDRIN_TEST_POSTGRES");
    if (!uri || !*uri)
        throw std::runtime_error("VELDRIN_TEST_POSTGRES is not set: run the test through "
                                 "scripts/lib/postgres.sh run (ctest does)");
    return uri;
}

std::string pgUriForDatabase(const std::string& serverUri, const std::string& database) {
    const auto query = serverUri.find('?');
    const auto path = serverUri.rfind('/', query);
    return serverUri.substr(0, path + 1) + database +
           (query == std::string::npos ? "" : serverUri.substr(query));
}

PgTestDatabase::PgTestDatabase() {
    static std::atomic<int> counter{0};
    name_ = "veldrin_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    runOnServer("CREATE DATABASE " + name_);
    uri_ = pgUriForDatabase(pgServerUri(), name_);
}

PgTestDatabase::~PgTestDatabase() {
    try {
        runOnServer("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The server may be gone at the end of a failed test; its folder is
        // removed with the whole cluster.
    }
}

const std::string& PgTestDatabase::migratedUri() const {
    PgScoreStore::migrate(uri_);
    return uri_;
}

std::string PgTestDatabase::query(const std::string& sql) const {
    pqxx::connection connection(uri_);
    pqxx::nontransaction transaction(connection);
    const auto result = transaction.exec(sql);
    if (result.empty() || result[0][0].is_null())
        return "";
    return result[0][0].as<std::string>();
}
