// The score server's request target: the query split into fields and checked
// as a submission. Whatever arrives, a submission that passes holds only what
// the game can send, as the table and the store rely on.
#include "server/QueryText.h"
#include "server/SubmissionRules.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

void require(bool holds) {
    if (!holds)
        std::abort();
}

bool letterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool lowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

void checkAccepted(const ScoreSubmission& s) {
    require(!s.player.empty() && s.player.size() <= maxPlayerLength);
    require(std::all_of(s.player.begin(), s.player.end(), letterOrDigit));
    require(s.email.size() <= maxEmailLength);
    require(s.score >= 1 && s.score <= maxSubmittedScore);
    require(s.rand >= 0 && s.rand <= maxSubmittedRand);
    require(s.check.size() == 32 && std::all_of(s.check.begin(), s.check.end(), lowerHexDigit));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string target(reinterpret_cast<const char*>(data), size);
    QueryFields fields = parseQuery(target);
    SubmissionVerdict verdict = checkSubmission(fields, 1700000000);
    if (verdict.submission)
        checkAccepted(*verdict.submission);
    else
        require(!verdict.reason.empty()); // a refusal always says why
    return 0;
}
