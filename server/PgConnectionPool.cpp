/*
 * Hands out at most size_ connections. free_ starts as size_ empty places; take waits up to
 * waitLimit_ for any place, and Lease turns an empty place into a new connection. giveBack puts an
 * open connection at the back and anything else as an empty place at the front, so take, popping
 * from the back, uses open connections first.
 */
#include "server/PgConnectionPool.h"

#include <utility>

#include <pqxx/nontransaction>

namespace {
// Milliseconds one statement may run; a lock or a stuck query answers 503
// instead of holding a connection and a request thread for ever.
constexpr const char* statementTimeoutMilliseconds = "10000";
} // namespace

std::string PgConnectionPool::causeOf(const pqxx::failure& error) {
    // A lost link or a commit of unknown outcome both count as the database being down.
    const bool lost = dynamic_cast<const pqxx::broken_connection*>(&error) ||
                      dynamic_cast<const pqxx::in_doubt_error*>(&error);
    return std::string(lost ? "database down: " : "database error: ") + error.what();
}

PgConnectionPool::PgConnectionPool(std::string connectionString, std::size_t size,
                                   std::chrono::milliseconds waitLimit)
    : connectionString_(std::move(connectionString)), size_(size == 0 ? 1 : size),
      waitLimit_(waitLimit) {
    // Every place starts as nullptr, so no connection is made before the first request; size 0
    // becomes 1 so take can ever succeed.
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
        throw StoreUnavailable(std::string("database down: cannot connect: ") + error.what());
    }
}

std::unique_ptr<pqxx::connection> PgConnectionPool::take() {
    std::unique_lock lock(mutex_);
    // The predicate guards against spurious wakeups; a timeout throws instead of waiting longer.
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
    // An empty place or a connection closed while kept is connected afresh.
    reused = connection && connection->is_open();
    if (reused)
        return;
    try {
        connection = pool.connect();
    } catch (...) {
        // Without returning the place empty, a failed connect would shrink the pool for good.
        pool.giveBack(nullptr);
        throw;
    }
}

PgConnectionPool::Lease::~Lease() {
    // After discard the connection is null, so this gives back an empty place.
    pool.giveBack(std::move(connection));
}
