#include "server/HttpConnection.h"

#include "server/HtmlPages.h"
#include "server/HttpMessages.h"
#include "server/RequestLog.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// How long a closing connection reads on after its last answer, so that the
// client's unread bytes do not turn the close into a reset that loses the answer.
constexpr std::chrono::milliseconds lingerTime{1000};

SiteAnswer layerAnswer(int status, const std::string& title, const std::string& message) {
    return {status, plainPage(title, message), {}};
}

} // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, std::string clientAddress,
                               ConnectionContext& context)
    : socket_(std::move(socket)), deadline_(socket_.get_executor()), buffer_(2 * headLimit),
      clientAddress_(std::move(clientAddress)), context_(context) {}

void HttpConnection::start() {
    // Answers go out in one write, but a small one must not wait for the
    // client's delayed acknowledgement of the one before.
    beast::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    readHead();
}

void HttpConnection::arm(std::chrono::milliseconds deadline) {
    late_ = false;
    deadline_.expires_after(deadline);
    // A deadline that passed just as its step ended must not cut the next one.
    deadline_.async_wait([self = shared_from_this(), step = ++step_](beast::error_code error) {
        if (error || self->step_ != step || self->state_ == State::closed)
            return;
        self->late_ = true;
        beast::error_code ignored;
        self->socket_.cancel(ignored);
    });
}

void HttpConnection::disarm() {
    ++step_;
    deadline_.cancel();
}

void HttpConnection::readHead() {
    state_ = State::readingHead;
    waitingSince_ = std::chrono::steady_clock::now();
    parser_.emplace();
    prepareHeadParser(*parser_);
    // One deadline for the whole head, not per read: bytes trickling in do not
    // extend it.
    arm(context_.settings.headDeadline);
    http::async_read_header(socket_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                self->headRead(error);
                            });
}

void HttpConnection::headRead(beast::error_code error) {
    if (state_ != State::readingHead)
        return;
    disarm();
    if (error)
        return refuseHead(error);
    started_ = std::chrono::steady_clock::now();
    context_.onRequest();
    const auto& head = parser_->get();
    const SiteRequest request = siteRequest(head, clientAddress_);
    method_ = request.method;
    path_ = request.path;
    headOnly_ = head.method() == http::verb::head;
    http10_ = head.version() == 10;
    // An unread body would be taken for the next request.
    keepAlive_ = head.keep_alive() && !request.hasBody;
    work(request);
}

// The head did not come: the client closed or went silent between requests
// (closed without a word), was too slow with it (408), or sent what is not
// HTTP (400, 431).
void HttpConnection::refuseHead(beast::error_code error) {
    const bool nothingSent = buffer_.size() == 0 && !parser_->got_some();
    // The client's end of the stream shares the parser's error category, but
    // it is a close, not a malformed request: nobody is left to answer.
    const bool clientClosed =
        error == http::error::end_of_stream || error == http::error::partial_message;
    const bool parseError =
        !clientClosed &&
        error.category() == http::make_error_code(http::error::bad_target).category();
    const bool late = late_ && !nothingSent;
    if (context_.stopping || !(late || parseError)) {
        close();
        return;
    }
    method_ = parser_->is_header_done() ? std::string(parser_->get().method_string()) : "";
    path_.clear();
    headOnly_ = false;
    keepAlive_ = false;
    started_.reset();
    if (late)
        respond(layerAnswer(408, "Request timeout", "The request did not arrive in time."));
    else if (error == http::error::header_limit || error == http::error::buffer_overflow)
        respond(
            layerAnswer(431, "Headers too large", "The headers of this request are too large."));
    else
        respond(layerAnswer(400, "Bad request", "This request is not understood."));
}

void HttpConnection::work(const SiteRequest& request) {
    state_ = State::working;
    // The answer goes back to the event loop, which alone touches the
    // connection. The tracked executor counts as work of the loop, so a loop
    // that is stopping waits for the answer instead of running out.
    auto loop = asio::prefer(socket_.get_executor(), asio::execution::outstanding_work.tracked);
    asio::post(context_.workers, [self = shared_from_this(), request, loop]() mutable {
        SiteAnswer answer;
        try {
            answer = self->context_.handler(request);
        } catch (const std::exception&) {
            answer = layerAnswer(500, "Server error", "This request could not be answered.");
        }
        // The last reference to the connection is dropped on the loop too.
        asio::post(loop,
                   [self = std::move(self), answer = std::move(answer)] { self->respond(answer); });
    });
}

void HttpConnection::respond(const SiteAnswer& answer) {
    status_ = answer.status;
    if (state_ == State::closed) {
        // Closed while the worker ran (the stop deadline passed): the answer
        // is lost, but what was done is logged.
        log(status_);
        return;
    }
    if (context_.stopping)
        keepAlive_ = false;
    state_ = State::writing;
    answerBytes_ = answerText(answer, headOnly_, keepAlive_, http10_);
    arm(context_.settings.writeDeadline);
    asio::async_write(socket_, asio::buffer(answerBytes_),
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                          self->written(error);
                      });
}

void HttpConnection::written(beast::error_code error) {
    disarm();
    log(status_);
    if (state_ != State::writing)
        return;
    context_.onRequest();
    if (error) {
        close();
    } else if (keepAlive_ && !context_.stopping) {
        readHead();
    } else {
        linger();
    }
}

// Sends the end of the stream, then reads and drops what the client still
// sends until it closes too, for at most lingerTime in all.
void HttpConnection::linger() {
    state_ = State::lingering;
    beast::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    arm(lingerTime);
    drain();
}

void HttpConnection::drain() {
    socket_.async_read_some(asio::buffer(discard_),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                if (self->state_ != State::lingering)
                                    return;
                                if (error)
                                    self->close();
                                else
                                    self->drain();
                            });
}

void HttpConnection::stop() {
    if (state_ == State::readingHead || state_ == State::lingering)
        close();
}

std::optional<std::chrono::steady_clock::time_point> HttpConnection::waitingSince() const {
    if (state_ != State::readingHead)
        return std::nullopt;
    return waitingSince_;
}

void HttpConnection::evict() {
    method_.clear();
    path_.clear();
    started_.reset();
    log(503);
    close();
}

void HttpConnection::close() {
    if (state_ == State::closed)
        return;
    state_ = State::closed;
    beast::error_code ignored;
    disarm();
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    context_.closed(*this);
}

void HttpConnection::log(int status) {
    std::optional<double> milliseconds;
    if (started_)
        milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *started_)
                .count();
    writeLogLine(requestLogLine(std::chrono::system_clock::now(), clientAddress_, method_, path_,
                                status, milliseconds));
}
