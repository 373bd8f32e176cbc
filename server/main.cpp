// veldrin-scores: the internet high-score table's server. Wires the HTTP
// layer to ScoreSite, which decides every answer, and runs until SIGTERM,
// SIGINT or the idle time runs out.

#include "server/CommandLine.h"
#include "server/CopyScores.h"
#include "server/HttpServer.h"
#include "server/OpenScoreStore.h"
#include "server/RequestLog.h"
#include "server/ScoreSite.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

// The monotonic clock in milliseconds, by which the idle time is counted.
std::int64_t steadyMilliseconds() {
    // The steady clock does not jump when the wall clock is changed, so idle time is measured
    // correctly across such changes.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Waits for SIGTERM or SIGINT, or for `idleExitSeconds` without a request.
void waitForStop(int idleExitSeconds, const std::atomic<std::int64_t>& lastRequest) {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    const timespec second{1, 0};
    for (;;) {
        // sigtimedwait can only take these signals because main blocks them beforehand. It returns
        // after at most one second without a signal, so the idle limit is rechecked about once per
        // second.
        const int signal = sigtimedwait(&stopSignals, nullptr, &second);
        if (signal == SIGTERM || signal == SIGINT) {
            writeLogLine(std::string("stopping on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
            return;
        }
        // A value of zero or less turns idle exit off. For example, 600 seconds exits once 600000
        // ms have passed since lastRequest, which the HTTP layer updates on each request.
        if (idleExitSeconds > 0 && steadyMilliseconds() - lastRequest >= idleExitSeconds * 1000LL) {
            writeLogLine("stopping after " + std::to_string(idleExitSeconds) +
                         " s without a request");
            return;
        }
    }
}

int fail(const std::string& message) {
    std::fprintf(stderr, "veldrin-scores: %s\n", message.c_str());
    return 1;
}

int copyAndExit(const ServerOptions& options, const std::string& password) {
    try {
        const CopyReport report = copyScores(options.copyFrom, options.db, password);
        std::printf("copied %lld new scores of %lld from %s into %s\n",
                    static_cast<long long>(report.copied), static_cast<long long>(report.read),
                    options.copyFrom.c_str(), databaseLabel(options.db).c_str());
        return 0;
    } catch (const std::runtime_error& error) {
        // Only runtime_error and its subclasses are turned into a message and exit status 1.
        return fail(std::string(error.what()) + "; nothing was copied");
    }
}

int migrateAndExit(const ServerOptions& options, const std::string& password) {
    try {
        // Only StoreOpenError is caught here.
        migrateScoreStore(options.db, password);
    } catch (const StoreOpenError& error) {
        return fail(error.what());
    }
    std::printf("the schema of %s is up to date\n", databaseLabel(options.db).c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseCommandLine({argv + 1, argv + argc}, error);
    if (!options)
        return fail(error + " (see --help)");
    // Help is handled before the password file is read, so --help works even when the password
    // file cannot be read.
    if (options->help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    std::string password;
    if (!options->dbPasswordFile.empty()) {
        const auto read = readPasswordFile(options->dbPasswordFile, error);
        if (!read)
            return fail(error);
        password = *read;
    }
    // --migrate takes precedence over --copy-from. Both run after the password has been read,
    // because each of them opens the database with it.
    if (options->migrate)
        return migrateAndExit(*options, password);
    if (!options->copyFrom.empty())
        return copyAndExit(*options, password);
    // Only the waiting loop takes the stop signals: every thread started
    // from here on inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // The mask must be set before any thread starts. Otherwise a thread that does not block these
    // signals could receive SIGTERM by default action, and waitForStop would never see it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // With SIGPIPE ignored, writing to a connection the client has closed returns an error instead
    // of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<ScoreStore> store;
    try {
        store = openScoreStore(options->db, password);
    } catch (const StoreOpenError& openError) {
        return fail(openError.what());
    }
    RateLimiter limiter(options->submissionsPerMinute);
    // ScoreSite gets wall-clock seconds from this function, unlike the monotonic clock used for
    // idle time.
    ScoreSite site(*store, limiter, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
    std::atomic<std::int64_t> lastRequest = steadyMilliseconds();
    HttpSettings settings;
    settings.maxConnections = options->maxConnections;
    settings.maxConnectionsPerAddress = options->maxConnectionsPerAddress;
    HttpServer server([&site](const SiteRequest& request) { return site.answer(request); },
                      settings, [&lastRequest] { lastRequest = steadyMilliseconds(); });
    if (!server.listen(options->host, options->port))
        return fail("cannot listen on " + options->host + ":" + std::to_string(options->port) +
                    " (the port is taken, or the address is not one of this machine's)");
    writeLogLine("listening on " + options->host + ":" + std::to_string(options->port) +
                 ", database " + databaseLabel(options->db));

    server.start();
    waitForStop(options->idleExitSeconds, lastRequest);
    // The server is stopped before the store is destroyed, because site holds a reference to
    // *store and a handler still running would otherwise use a freed store.
    server.stop();
    store.reset();
    writeLogLine("stopped");
    return 0;
}
