#pragma once
// A fixed number of PostgreSQL connections shared by the server's request
// threads. A connection that failed is thrown away and its place stays empty
// until a later request needs it, so the server reconnects by itself once the
// database is back, without a restart.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/connection>
#include <pqxx/except>

#include "server/ScoreStore.h"

class PgConnectionPool {
  public:
    // `connectionString` is any libpq connection string (keyword form or URI),
    // with the connect_timeout it should have (parsePgAddress adds one).
    // At most `size` connections are open at once; a caller waits up to
    // `waitLimit` for one to come free.
    PgConnectionPool(std::string connectionString, std::size_t size,
                     std::chrono::milliseconds waitLimit);
    ~PgConnectionPool();

    PgConnectionPool(const PgConnectionPool&) = delete;
    PgConnectionPool& operator=(const PgConnectionPool&) = delete;

    // Runs `work(pqxx::connection&)` on a pooled connection and returns what it
    // returns. Every database failure (no connection, a broken one, an error
    // answer, a commit whose outcome is unknown) becomes StoreUnavailable, and
    // the connection it happened on is closed rather than handed out again.
    // A kept connection found dead (the database restarted since its last use)
    // gets one more try on a new one, so a restart costs no failed request:
    // `work` must be safe to run again after a failure, as every store
    // operation is (a transaction that did not commit changed nothing, and a
    // request stored by a commit of unknown outcome is found on the retry).
    template <typename Work> auto run(Work&& work) {
        for (int attempt = 1;; ++attempt) {
            Lease lease(*this);
            try {
                return work(*lease.connection);
            } catch (const pqxx::failure& error) {
                const bool diedWhileKept = lease.reused && !lease.connection->is_open();
                lease.discard();
                if (diedWhileKept && attempt == 1)
                    continue;
                throw StoreUnavailable(causeOf(error));
            }
        }
    }

  private:
    // "database down: ..." for a lost connection, "database error: ..." else.
    static std::string causeOf(const pqxx::failure& error);

    // One connection taken from the pool for the length of one `run`.
    struct Lease {
        explicit Lease(PgConnectionPool& pool);
        ~Lease();
        void discard() { connection.reset(); }
        PgConnectionPool& pool;
        std::unique_ptr<pqxx::connection> connection;
        bool reused = false; // kept open from an earlier lease, not connected now
    };

    std::unique_ptr<pqxx::connection> take();
    void giveBack(std::unique_ptr<pqxx::connection> connection);
    std::unique_ptr<pqxx::connection> connect() const;

    const std::string connectionString_;
    const std::size_t size_;
    const std::chrono::milliseconds waitLimit_;
    std::mutex mutex_;
    std::condition_variable freed_;
    // Free places: open connections at the back, empty places (nullptr) in front.
    std::vector<std::unique_ptr<pqxx::connection>> free_;
};
