#pragma once
// The server's answers, independent of the HTTP library: the two pages of the
// game (the submission and the table), the caps on request size, the rate
// limit, and 404/405 for everything else.

#include "server/RateLimiter.h"
#include "server/RequestLog.h"
#include "server/ScoreStore.h"
#include "server/SubmissionRules.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Longest request target (path and query) and most header bytes taken. The
// game's longest request is well under 300 bytes.
constexpr std::size_t maxTargetLength = 2048;
constexpr std::size_t maxHeaderBytes = 8192;

struct SiteRequest {
    std::string method;
    std::string path;             // without the query
    std::size_t targetLength = 0; // of path and query as sent
    QueryFields query;
    std::size_t headerBytes = 0; // names and values of every header
    bool hasBody = false;        // a Content-Length above 0 or a Transfer-Encoding
    std::string clientAddress;
};

struct SiteAnswer {
    int status = 200;
    std::string body; // an HTML page
    std::vector<std::pair<std::string, std::string>> headers;
};

class ScoreSite {
  public:
    // `now` gives the time stamped on new submissions, in seconds since the
    // epoch; `log` takes the line that says why a request was answered 503.
    ScoreSite(ScoreStore& store, RateLimiter& limiter, std::function<std::int64_t()> now,
              std::function<void(const std::string&)> log = writeLogLine);

    SiteAnswer answer(const SiteRequest& request);

  private:
    SiteAnswer submission(const SiteRequest& request);
    SiteAnswer table(const SiteRequest& request);

    ScoreStore& store_;
    RateLimiter& limiter_;
    std::function<std::int64_t()> now_;
    std::function<void(const std::string&)> log_;
};
