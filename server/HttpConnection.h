#pragma once
// One client connection of the HTTP layer, driven by the event loop: read a
// request head (within the head deadline), hand it to a worker, write the
// answer (within the write deadline), and go on with the next request on the
// same connection or close it. Every request, including those the layer
// refuses itself, gets one log line with the client address.

#include "server/HttpMessages.h"
#include "server/HttpServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <memory>
#include <optional>
#include <string>

class HttpConnection;

// What every connection shares: the site, the workers and the settings, and
// the server that must hear when a connection has closed. Used on the event
// loop's thread only.
struct ConnectionContext {
    SiteHandler& handler;
    boost::asio::thread_pool& workers;
    const HttpSettings& settings;
    std::function<void()>& onRequest;
    std::function<void(HttpConnection&)> closed;
    bool stopping = false;
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    HttpConnection(boost::asio::ip::tcp::socket socket, std::string clientAddress,
                   ConnectionContext& context);

    const std::string& clientAddress() const { return clientAddress_; }

    void start();
    // The server stops: a connection waiting for a request closes now; one
    // being answered closes once its answer is out.
    void stop();
    // Closes at once, whatever it was doing.
    void close();

    // Since when it has waited for a request head; empty while it answers.
    std::optional<std::chrono::steady_clock::time_point> waitingSince() const;
    // Closed to make room for a new connection while it waited for a head:
    // logged as refused for want of room.
    void evict();

  private:
    enum class State { readingHead, working, writing, lingering, closed };

    // The current step (reading a head, writing, lingering) must end by then;
    // past it the step's operations are cancelled and `late_` is set.
    void arm(std::chrono::milliseconds deadline);
    void disarm();
    void readHead();
    void headRead(boost::beast::error_code error);
    void refuseHead(boost::beast::error_code error);
    void work(const SiteRequest& request);
    void respond(const SiteAnswer& answer);
    void written(boost::beast::error_code error);
    void linger();
    void drain();
    void log(int status);

    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer deadline_;
    bool late_ = false;
    unsigned step_ = 0; // counts arm() and disarm(), to tell a stale deadline
    boost::beast::flat_buffer buffer_;
    std::optional<HeadParser> parser_;
    std::string clientAddress_;
    ConnectionContext& context_;
    State state_ = State::readingHead;
    std::chrono::steady_clock::time_point waitingSince_;

    // The request being answered.
    std::string method_;
    std::string path_;
    bool headOnly_ = false;
    bool keepAlive_ = false;
    bool http10_ = false;
    int status_ = 0;
    // When the head arrived; empty for an answer of the layer itself.
    std::optional<std::chrono::steady_clock::time_point> started_;
    // The answer's bytes, kept while they are written.
    std::string answerBytes_;
    char discard_[4096];
};
