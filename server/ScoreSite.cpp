/*
 * Turns a parsed request into a status, an HTML body and extra headers. answer refuses oversize
 * requests, unknown paths, other methods and bodies, then passes the request to submission or
 * table, which reach the rate limiter and the store. Any StoreUnavailable they throw is logged
 * with its cause and answered 503 with Retry-After.
 */
#include "server/ScoreSite.h"

#include "rules/SubmissionProtocol.h"
#include "server/HtmlPages.h"

#include <algorithm>
#include <optional>

namespace {

// Seconds a client is asked to wait when the database does not answer.
constexpr int unavailableRetrySeconds = 30;
constexpr std::int64_t maxTablePage = 1000000000;

SiteAnswer plainAnswer(int status, const std::string& title, const std::string& message) {
    return {status, plainPage(title, message), {}};
}

// A page number as the table's links write it: 1 to a billion.
std::optional<std::int64_t> parsePage(const QueryFields& query) {
    const auto found = query.find("page");
    // No page field means the first page. A value parseDecimal refuses, or 0, gives no page, and
    // table answers 400.
    if (found == query.end())
        return 1;
    const auto page = parseDecimal(found->second, maxTablePage);
    if (!page || *page < 1)
        return std::nullopt;
    return page;
}
} // namespace

ScoreSite::ScoreSite(ScoreStore& store, RateLimiter& limiter, std::function<std::int64_t()> now,
                     std::function<void(const std::string&)> log)
    : store_(store), limiter_(limiter), now_(std::move(now)), log_(std::move(log)) {}

SiteAnswer ScoreSite::answer(const SiteRequest& request) {
    // The checks run in a fixed order: size caps, then path, then method, then body. A request
    // that fails several gets the first status, so an oversized target to an unknown path is
    // answered 414, not 404.
    if (request.targetLength > maxTargetLength)
        return plainAnswer(414, "Address too long", "The address of this request is too long.");
    if (request.headerBytes > maxHeaderBytes)
        return plainAnswer(431, "Headers too large", "The headers of this request are too large.");
    const bool known = request.path == submissionPath || request.path == tablePath;
    if (!known)
        return plainAnswer(404, "Not found", "There is no page at this address.");
    if (request.method != "GET" && request.method != "HEAD") {
        SiteAnswer answer =
            plainAnswer(405, "Method not allowed", "This page only answers GET and HEAD.");
        // The 405 answer names the methods this page takes in Allow.
        answer.headers.emplace_back("Allow", "GET, HEAD");
        return answer;
    }
    if (request.hasBody)
        return plainAnswer(413, "Body not accepted", "Requests to this server carry no body.");
    // Only StoreUnavailable becomes 503; any other exception leaves answer.
    try {
        return request.path == submissionPath ? submission(request) : table(request);
    } catch (const StoreUnavailable& unavailable) {
        // The database's cause goes only to the log, while the client's page just asks for a retry
        // after unavailableRetrySeconds.
        log_(unavailableLogLine(std::chrono::system_clock::now(), request.clientAddress,
                                request.path, unavailable.what()));
        SiteAnswer answer = plainAnswer(503, "Try again later",
                                        "The score table cannot be reached just now; nothing "
                                        "was stored. Please try again in a minute.");
        answer.headers.emplace_back("Retry-After", std::to_string(unavailableRetrySeconds));
        return answer;
    }
}

SiteAnswer ScoreSite::submission(const SiteRequest& request) {
    // HEAD is answered as GET would be, from the checks alone: it stores
    // nothing and takes nothing of the rate limit, so its page (never sent)
    // has no rank.
    const bool storing = request.method != "HEAD";
    // The limit is checked before the fields, so a refused submission still uses up one of its
    // client's requests; HEAD uses none.
    const std::int64_t wait =
        storing ? limiter_.secondsToWait(request.clientAddress, RateLimiter::Clock::now()) : 0;
    if (wait > 0) {
        SiteAnswer answer = plainAnswer(429, "Too many scores",
                                        "Too many scores were sent from your address. Please "
                                        "wait a moment and reload this page.");
        answer.headers.emplace_back("Retry-After", std::to_string(wait));
        return answer;
    }
    const SubmissionVerdict verdict = checkSubmission(request.query, now_());
    if (!verdict.submission)
        return {400, refusedPage(verdict.field, verdict.reason), {}};
    const ScoreSubmission& accepted = *verdict.submission;
    // A repeated request with the same check value is not stored again but still gets its row's
    // rank. HEAD passes rank 0 to acceptedPage.
    const std::int64_t rank = storing ? store_.store(accepted).rank : 0;
    return {200, acceptedPage(accepted.player, accepted.score, rank), {}};
}

SiteAnswer ScoreSite::table(const SiteRequest& request) {
    const auto page = parsePage(request.query);
    if (!page)
        return plainAnswer(400, "No such page",
                           "The page of the table must be a whole number from 1.");
    const std::int64_t total = store_.rowCount();
    // The page count is at least 1, so an empty table still shows page 1. A page past the last is
    // not refused: rows is asked for an offset past the last row.
    const std::int64_t pageCount = std::max<std::int64_t>(1, pageOfRank(total));
    // Page n starts at the 0-based row (n - 1) * tableRowsPerPage; with 50 rows per page, page 3
    // reads from row 100.
    const auto rows = store_.rows((*page - 1) * tableRowsPerPage, tableRowsPerPage);
    return {200, tablePage(rows, *page, pageCount, total), {}};
}
