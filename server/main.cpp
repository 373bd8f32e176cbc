// veldrin-scores: the internet high-score table's server. Wires the HTTP
// library to ScoreSite, which decides every answer, and runs until SIGTERM,
// SIGINT or the idle time runs out.

#include "server/CommandLine.h"
#include "server/CopyScores.h"
#include "server/OpenScoreStore.h"
#include "server/QueryText.h"
#include "server/RequestLog.h"
#include "server/ScoreSite.h"

#include <httplib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Seconds a client may stay silent while a request is read or written, and
// between requests on one connection.
constexpr time_t clientTimeoutSeconds = 5;
// Connections served at once; more wait in the queue.
constexpr std::size_t requestThreads = 16;

// When the request being answered on this thread started; set before routing,
// read by the logger.
thread_local std::optional<SteadyClock::time_point> requestStart;

// The monotonic clock in milliseconds, by which the idle time is counted.
std::int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               SteadyClock::now().time_since_epoch())
        .count();
}

SiteRequest siteRequest(const httplib::Request& request) {
    SiteRequest site;
    site.method = request.method;
    site.path = request.path;
    site.targetLength = request.target.size();
    // Not the library's params, which drop a field repeated with the same value.
    site.query = parseQuery(request.target);
    for (const auto& [name, value] : request.headers)
        site.headerBytes += name.size() + value.size() + 4;
    const std::string length = request.get_header_value("Content-Length");
    site.hasBody = request.has_header("Transfer-Encoding") || (!length.empty() && length != "0");
    site.clientAddress = request.remote_addr;
    return site;
}

void fillResponse(const SiteAnswer& answer, bool closeConnection, httplib::Response& response) {
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        response.set_header(name, value);
    response.set_header("Cache-Control", "no-store");
    // An unread body would be taken for the next request.
    if (closeConnection)
        response.set_header("Connection", "close");
    response.set_content(answer.body, "text/html; charset=utf-8");
}

void configure(httplib::Server& server, ScoreSite& site, std::atomic<std::int64_t>& lastRequest) {
    server.new_task_queue = [] { return new httplib::ThreadPool(requestThreads); };
    server.set_read_timeout(clientTimeoutSeconds);
    server.set_write_timeout(clientTimeoutSeconds);
    server.set_keep_alive_timeout(clientTimeoutSeconds);
    server.set_payload_max_length(0);
    // Headers and body go out in separate writes: without this the body
    // waits for the client's delayed acknowledgement, some 40 ms a request.
    server.set_tcp_nodelay(true);
    // The library's default also sets SO_REUSEPORT, which would let a second
    // server share a port that is taken instead of refusing to start.
    server.set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Every request is answered here, before the library would read a body.
    server.set_pre_routing_handler(
        [&](const httplib::Request& request, httplib::Response& response) {
            requestStart = SteadyClock::now();
            lastRequest = steadyMilliseconds();
            const SiteRequest asked = siteRequest(request);
            fillResponse(site.answer(asked), asked.hasBody, response);
            return httplib::Server::HandlerResponse::Handled;
        });
    server.set_logger([&](const httplib::Request& request, const httplib::Response& response) {
        std::optional<double> milliseconds;
        if (requestStart)
            milliseconds =
                std::chrono::duration<double, std::milli>(SteadyClock::now() - *requestStart)
                    .count();
        requestStart.reset();
        lastRequest = steadyMilliseconds();
        writeLogLine(requestLogLine(std::chrono::system_clock::now(), request.remote_addr,
                                    request.method, request.path, response.status, milliseconds));
    });
}

// Waits for SIGTERM or SIGINT, or for `idleExitSeconds` without a request.
void waitForStop(int idleExitSeconds, const std::atomic<std::int64_t>& lastRequest) {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    const timespec second{1, 0};
    for (;;) {
        const int signal = sigtimedwait(&stopSignals, nullptr, &second);
        if (signal == SIGTERM || signal == SIGINT) {
            writeLogLine(std::string("stopping on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
            return;
        }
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
        return fail(std::string(error.what()) + "; nothing was copied");
    }
}

int migrateAndExit(const ServerOptions& options, const std::string& password) {
    try {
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
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<ScoreStore> store;
    try {
        store = openScoreStore(options->db, password);
    } catch (const StoreOpenError& openError) {
        return fail(openError.what());
    }
    RateLimiter limiter(options->submissionsPerMinute);
    ScoreSite site(*store, limiter, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
    std::atomic<std::int64_t> lastRequest = steadyMilliseconds();
    httplib::Server server;
    configure(server, site, lastRequest);
    if (!server.bind_to_port(options->host, options->port))
        return fail("cannot listen on " + options->host + ":" + std::to_string(options->port) +
                    " (the port is taken, or the address is not one of this machine's)");
    writeLogLine("listening on " + options->host + ":" + std::to_string(options->port) +
                 ", database " + databaseLabel(options->db));

    std::thread listener([&server] { server.listen_after_bind(); });
    waitForStop(options->idleExitSeconds, lastRequest);
    // Closes the listening socket; listen_after_bind returns once the
    // requests in flight are answered.
    server.stop();
    listener.join();
    store.reset();
    writeLogLine("stopped");
    return 0;
}
