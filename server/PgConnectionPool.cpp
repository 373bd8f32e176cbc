#include "server/PgConnectionPool.h"

#include <utility>

#include <pqxx/nontransaction>

namespace {
// Seconds a new connection may take before the request gets a 503.
constexpr int connectTimeoutSeconds = 5;
// Milliseconds one statement may run; a lock or a stuck query answers 503
// instead of holding a connection and a request thread for ever.
constexpr const char* statementTimeoutMilliseconds = "10000";

bool isUri(const std::string& connectionString) {
    return connectionString.rfind("postgresql://", 0) == 0 ||
           connectionString.rfind("postgres://", 0) == 0;
}
} // namespace

std::string withConnectTimeout(const std::string& connectionString, int seconds) {
    if (connectionString.find("connect_timeout") != std::string::npos)
        return connectionString;
    const std::string setting = "connect_timeout=" + std::to_string(seconds);
    if (!isUri(connectionString))
        return connectionString + (connectionString.empty() ? "" : " ") + setting;
    return connectionString + (connectionString.find('?') == std::string::npos ? "?" : "&") +
           setting;
}

PgConnectionPool::PgConnectionPool(std::string connectionString, std::size_t size,
                                   std::chrono::milliseconds waitLimit)
    : connectionString_(withConnectTimeout(connectionString, connectTimeoutSeconds)),
      size_(size == 0 ? 1 : size), waitLimit_(waitLimit) {
    free_.resize(size_);
}

PgConnectionPool::~PgConnectionPool() = default;

std::unique_ptr<pqxx::connection> PgConnectionPool::connect() const {
    try {
        auto connection = std::make_unique<pqxx::connection>(connectionString_);
        connection->set_variable("statement_timeout", statementTimeoutMilliseconds);
        return connection;
    } catch (const std::exception& error) {
        // libpq's message names the host and the reason; the connection string
        // itself may hold a password, so it is not repeated.
        throw StoreUnavailable(std::string("cannot connect to the database: ") + error.what());
    }
}

std::unique_ptr<pqxx::connection> PgConnectionPool::take() {
    std::unique_lock lock(mutex_);
    if (!freed_.wait_for(lock, waitLimit_, [this] { return !free_.empty(); }))
        throw StoreUnavailable("all " + std::to_string(size_) +
                               " database connections stayed busy");
    auto connection = std::move(free_.back());
    free_.pop_back();
    return connection;
}

void PgConnectionPool::giveBack(std::unique_ptr<pqxx::connection> connection) {
    {
        std::lock_guard lock(mutex_);
        if (connection && connection->is_open())
            free_.push_back(std::move(connection));
        else
            free_.insert(free_.begin(), nullptr);
    }
    freed_.notify_one();
}

PgConnectionPool::Lease::Lease(PgConnectionPool& owner) : pool(owner), connection(pool.take()) {
    reused = connection && connection->is_open();
    if (reused)
        return;
    try {
        connection = pool.connect();
    } catch (...) {
        pool.giveBack(nullptr);
        throw;
    }
}

PgConnectionPool::Lease::~Lease() {
    pool.giveBack(std::move(connection));
}
