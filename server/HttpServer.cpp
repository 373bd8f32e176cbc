// Boost.Asio and Beast rather than libmicrohttpd: libmicrohttpd's connection
// timeout is one of inactivity, which a client sending a byte now and then
// renews for as long as it likes, while here each request head has one
// deadline of its own, and the event loop, the caps and the order of the
// shutdown are ours. Beast parses the heads; the answers are written as they are.

#include "server/HttpServer.h"

#include "server/ConnectionLimits.h"
#include "server/HtmlPages.h"
#include "server/HttpConnection.h"
#include "server/HttpMessages.h"
#include "server/RequestLog.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <sys/resource.h>

#include <thread>
#include <unordered_map>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// File descriptors kept for the database, the log and the listening socket.
constexpr rlim_t reservedDescriptors = 64;
// After a failed accept (out of descriptors), wait this long before the next.
constexpr std::chrono::milliseconds acceptRetry{100};

// The connections the process can hold: the soft descriptor limit raised as
// far as the hard one allows, less what the rest of the server needs.
std::size_t connectionsTheProcessCanHold(std::size_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return wanted;
    const rlim_t needed = wanted + reservedDescriptors;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
        limit.rlim_cur =
            limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed)
        return wanted;
    return limit.rlim_cur > reservedDescriptors ? limit.rlim_cur - reservedDescriptors : 1;
}

// The client's address as it is logged and counted: an IPv4 client of an
// IPv6 socket as plain IPv4.
std::string addressText(const tcp::endpoint& endpoint) {
    const auto address = endpoint.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

// A connection over the caps: a short 503 in one write on the fresh socket
// (whose send buffer is empty), then closed, holding nothing.
void refuseConnection(tcp::socket& socket, const std::string& clientAddress) {
    const SiteAnswer answer{
        503,
        plainPage("Too many connections", "Too many connections are open; please try again."),
        {{"Retry-After", "5"}}};
    const std::string text = answerText(answer, false, false, false);
    beast::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.write_some(asio::buffer(text), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    writeLogLine(
        requestLogLine(std::chrono::system_clock::now(), clientAddress, "", "", 503, std::nullopt));
}
} // namespace

struct HttpServer::Loop {
    Loop(SiteHandler siteHandler, const HttpSettings& httpSettings,
         std::function<void()> requestSeen)
        : handler(std::move(siteHandler)), settings(httpSettings),
          onRequest(std::move(requestSeen)), workers(settings.workers),
          limits(connectionsTheProcessCanHold(settings.maxConnections),
                 settings.maxConnectionsPerAddress),
          context{handler, workers, settings, onRequest,
                  [this](HttpConnection& connection) { closed(connection); }} {}

    void accept();
    void accepted(tcp::socket socket);
    bool evictLongestWaiting();
    void closed(HttpConnection& connection);
    void beginStop();

    SiteHandler handler;
    HttpSettings settings;
    std::function<void()> onRequest;
    asio::io_context io{1};
    asio::thread_pool workers;
    tcp::acceptor acceptor{io};
    asio::steady_timer acceptPause{io};
    asio::steady_timer stopTimer{io};
    ConnectionLimits limits;
    ConnectionContext context;
    std::unordered_map<HttpConnection*, std::shared_ptr<HttpConnection>> connections;
    std::thread thread;
};

void HttpServer::Loop::accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (context.stopping)
            return;
        if (error) {
            acceptPause.expires_after(acceptRetry);
            acceptPause.async_wait([this](beast::error_code waitError) {
                if (!waitError && !context.stopping)
                    accept();
            });
            return;
        }
        accepted(std::move(socket));
        accept();
    });
}

void HttpServer::Loop::accepted(tcp::socket socket) {
    beast::error_code error;
    const tcp::endpoint remote = socket.remote_endpoint(error);
    if (error)
        return;
    std::string clientAddress = addressText(remote);
    auto verdict = limits.admit(clientAddress);
    if (verdict == ConnectionLimits::Verdict::tooManyInAll && evictLongestWaiting())
        verdict = limits.admit(clientAddress);
    if (verdict != ConnectionLimits::Verdict::admitted) {
        refuseConnection(socket, clientAddress);
        return;
    }
    auto connection =
        std::make_shared<HttpConnection>(std::move(socket), std::move(clientAddress), context);
    connections.emplace(connection.get(), connection);
    connection->start();
}

// With every place taken, the connection that has waited longest for a
// request head (idle between requests, or trickling one) makes room: a full
// server keeps answering new clients unless every connection is being answered.
bool HttpServer::Loop::evictLongestWaiting() {
    HttpConnection* longest = nullptr;
    std::chrono::steady_clock::time_point since;
    for (const auto& [raw, connection] : connections) {
        const auto waiting = connection->waitingSince();
        if (waiting && (!longest || *waiting < since)) {
            longest = raw;
            since = *waiting;
        }
    }
    if (!longest)
        return false;
    const std::shared_ptr<HttpConnection> evicted = connections.at(longest);
    evicted->evict();
    return true;
}

void HttpServer::Loop::closed(HttpConnection& connection) {
    limits.release(connection.clientAddress());
    // The connection's own handlers still hold it while they run.
    connections.erase(&connection);
    if (context.stopping && connections.empty())
        stopTimer.cancel();
}

void HttpServer::Loop::beginStop() {
    context.stopping = true;
    beast::error_code ignored;
    acceptor.close(ignored);
    acceptPause.cancel();
    std::vector<std::shared_ptr<HttpConnection>> open;
    for (const auto& entry : connections)
        open.push_back(entry.second);
    for (const auto& connection : open)
        connection->stop();
    if (connections.empty())
        return;
    stopTimer.expires_after(settings.stopDeadline);
    stopTimer.async_wait([this](beast::error_code error) {
        if (error)
            return;
        std::vector<std::shared_ptr<HttpConnection>> left;
        for (const auto& entry : connections)
            left.push_back(entry.second);
        for (const auto& connection : left)
            connection->close();
    });
}

HttpServer::HttpServer(SiteHandler handler, const HttpSettings& settings,
                       std::function<void()> onRequest)
    : loop_(std::make_unique<Loop>(std::move(handler), settings, std::move(onRequest))) {}

HttpServer::~HttpServer() {
    if (loop_->thread.joinable())
        stop();
}

bool HttpServer::listen(const std::string& host, int port) {
    beast::error_code error;
    const auto address = asio::ip::make_address(host, error);
    tcp::endpoint endpoint;
    if (!error) {
        endpoint = tcp::endpoint(address, static_cast<unsigned short>(port));
    } else {
        tcp::resolver resolver(loop_->io);
        const auto found = resolver.resolve(host, std::to_string(port), error);
        if (error || found.empty())
            return false;
        endpoint = *found.begin();
    }
    auto& acceptor = loop_->acceptor;
    acceptor.open(endpoint.protocol(), error);
    // SO_REUSEADDR only: a second server must not share a port that is taken.
    if (!error)
        acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error)
        acceptor.bind(endpoint, error);
    if (!error)
        acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        acceptor.close(error);
        return false;
    }
    return true;
}

void HttpServer::start() {
    loop_->accept();
    loop_->thread = std::thread([this] { loop_->io.run(); });
}

void HttpServer::stop() {
    asio::post(loop_->io, [this] { loop_->beginStop(); });
    // The loop runs out of work once every connection is closed; a worker
    // still answering keeps it running until its answer is handed back.
    loop_->thread.join();
    loop_->workers.join();
}
