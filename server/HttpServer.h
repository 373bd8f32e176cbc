#pragma once
// The HTTP layer of veldrin-scores: one event loop that accepts and reads
// every connection, and a pool of workers that runs the site's answers (which
// may wait on the database). A slow or silent client holds one socket, never
// a thread: each request head must be complete within a deadline, and the
// connections are capped in all and per client address. Keep-alive and
// pipelined requests are answered in order, one at a time per connection.
// The site's logic stays free of the library: it sees SiteRequest and
// SiteAnswer only.

#include "server/ScoreSite.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct HttpSettings {
    // Connections held open at once, and from one client address (0: no cap
    // per address). A new connection over its address's cap is answered 503
    // and closed; over the cap in all, the connection that has waited longest
    // for a request head is closed to make room, and only when every one is
    // being answered is the new one refused.
    std::size_t maxConnections = 1024;
    std::size_t maxConnectionsPerAddress = 32;
    // From the moment the server waits for a request (a new connection, or the
    // answer to the previous one sent) until its whole head has arrived; and
    // for writing one whole answer.
    std::chrono::milliseconds headDeadline{5000};
    std::chrono::milliseconds writeDeadline{5000};
    // After stop(): how long answers still being worked on or written may take
    // before their connections are closed regardless.
    std::chrono::milliseconds stopDeadline{4000};
    // Requests worked on at once; the site's answers may wait on the database.
    std::size_t workers = 16;
};

using SiteHandler = std::function<SiteAnswer(const SiteRequest&)>;

class HttpServer {
  public:
    // `handler` runs on the workers; `onRequest` runs on the event loop when a
    // request head arrives and when its answer has gone out.
    HttpServer(SiteHandler handler, const HttpSettings& settings, std::function<void()> onRequest);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; false when the address cannot be taken.
    bool listen(const std::string& host, int port);
    // Runs the event loop on a thread of its own.
    void start();
    // Stops taking connections, closes those waiting for a request, lets the
    // answers being worked on or written finish (within stopDeadline), and
    // returns when every connection is closed and every worker idle.
    void stop();

  private:
    struct Loop;
    std::unique_ptr<Loop> loop_;
};
