#pragma once
// What the score server accepts as a submission: exactly the requests the
// game's high-score dialog can send, field by field. Any score up to
// maxSubmittedScore can be reached with take-backs (rules/Scoring.h).

#include "rules/SubmissionProtocol.h"
#include "server/ScoreStore.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The query of a request, key to value, already percent-decoded; a repeated
// key appears once per occurrence.
using QueryFields = std::multimap<std::string, std::string>;

// A number as "%d" writes a value from 0 to `max`: digits only, no sign, no
// leading zero (except "0" itself). Empty when the text is anything else.
std::optional<std::int64_t> parseDecimal(const std::string& text, std::int64_t max);

// The outcome of checking one request: the submission, or the first field that
// is wrong and a sentence for the player that says why.
struct SubmissionVerdict {
    std::optional<ScoreSubmission> submission; // set when accepted
    std::string field;                         // the wrong field's key, when refused
    std::string reason;                        // plain English, when refused
};

// Checks the query of GET submissionPath: the keys gid, player, score, email,
// rand and check, each exactly once and nothing else, each value as the game
// writes it, and the check value over the other fields. `submittedAt` is copied
// into an accepted submission.
SubmissionVerdict checkSubmission(const QueryFields& query, std::int64_t submittedAt);
