/*
 * Decides whether a score request is exactly one the game's dialog could have sent, and if so
 * turns it into a ScoreSubmission. checkSubmission first lets checkKeys confirm that each expected
 * key appears exactly once and that no other key appears. It then checks the fields one by one in
 * a fixed order, and the first failure names the field and gives the reason. Only after every
 * field has its expected shape does it recompute the check value over player, score and rand and
 * compare it with the one sent.
 */
#include "server/SubmissionRules.h"

#include "rules/CheckValue.h"
#include "rules/MD5.h"

#include <algorithm>
#include <array>

namespace {

bool isLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool isPlayer(const std::string& player) {
    return !player.empty() && player.size() <= maxPlayerLength &&
           std::all_of(player.begin(), player.end(), isNameCharacter);
}

// What the dialog lets through: letters, digits, dots and exactly one '@'.
bool isEmail(const std::string& email) {
    return !email.empty() && email.size() <= maxEmailLength &&
           std::count(email.begin(), email.end(), '@') == 1 &&
           std::all_of(email.begin(), email.end(), isEmailCharacter);
}

bool isCheckText(const std::string& check) {
    return check.size() == md5TextLength &&
           std::all_of(check.begin(), check.end(), isLowerHexDigit);
}

SubmissionVerdict refuse(std::string field, std::string reason) {
    return {std::nullopt, std::move(field), std::move(reason)};
}

bool isSubmissionKey(const std::string& key) {
    return std::find(submissionKeys.begin(), submissionKeys.end(), key) != submissionKeys.end();
}

// The first key that is missing, repeated or unknown, with the reason.
std::optional<SubmissionVerdict> checkKeys(const QueryFields& query) {
    // Missing and repeated keys are reported in the order of submissionKeys, before any unknown
    // key is looked at.
    for (const char* key : submissionKeys) {
        const std::size_t count = query.count(key);
        if (count == 0)
            return refuse(key, std::string("The field ") + key + " is missing.");
        if (count > 1)
            return refuse(key, std::string("The field ") + key + " is given more than once.");
    }
    // The multimap iterates in key order, so when there are several unknown keys the one reported
    // is the alphabetically smallest.
    for (const auto& [key, value] : query) {
        if (!isSubmissionKey(key))
            return refuse(key, "The field " + key + " is not part of a score submission.");
    }
    return std::nullopt;
}
} // namespace

std::optional<std::int64_t> parseDecimal(const std::string& text, std::int64_t max) {
    // Nineteen digits is as long as a positive int64 gets. A leading zero is refused, so "007"
    // fails while "0" passes, which matches what "%d" writes.
    if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The check against max runs after each digit, so it stops early. With max 100, "123" goes
        // 1, 12, then 123 and is refused.
        if (value > max)
            return std::nullopt;
    }
    return value;
}

SubmissionVerdict checkSubmission(const QueryFields& query, std::int64_t submittedAt) {
    if (auto wrongKey = checkKeys(query))
        return *wrongKey;
    // Calling find(...)->second is only valid because checkKeys has already confirmed that each of
    // these keys appears exactly once.
    const std::string& gid = query.find("gid")->second;
    const std::string& player = query.find("player")->second;
    const std::string& scoreText = query.find("score")->second;
    const std::string& email = query.find("email")->second;
    const std::string& randText = query.find("rand")->second;
    const std::string& check = query.find("check")->second;

    if (gid != std::to_string(gameId))
        return refuse("gid", "The field gid must be " + std::to_string(gameId) +
                                 ", the number of this game.");
    if (!isPlayer(player))
        return refuse("player", "The field player must be 1 to " + std::to_string(maxPlayerLength) +
                                    " letters or digits (A-Z, a-z, 0-9), with no spaces.");
    const auto score = parseDecimal(scoreText, maxSubmittedScore);
    // parseDecimal accepts 0, so the lower bound of 1 for a score is checked here.
    if (!score || *score < 1)
        return refuse("score", "The field score must be a whole number from 1 to " +
                                   std::to_string(maxSubmittedScore) + ".");
    if (!isEmail(email))
        return refuse("email", "The field email must be at most " + std::to_string(maxEmailLength) +
                                   " letters, digits and dots with exactly one @.");
    const auto rand = parseDecimal(randText, maxSubmittedRand);
    if (!rand)
        return refuse("rand", "The field rand must be a whole number from 0 to " +
                                  std::to_string(maxSubmittedRand) + ".");
    // The format is checked before the comparison, so a malformed check gets a reason about its
    // format rather than a mismatch.
    if (!isCheckText(check))
        return refuse("check", "The field check must be " + std::to_string(md5TextLength) +
                                   " lowercase hexadecimal digits.");
    // Both values have already been bounded by parseDecimal, and checkValue takes them as 32-bit
    // values.
    const auto score32 = static_cast<std::int32_t>(*score);
    const auto rand32 = static_cast<std::int32_t>(*rand);
    if (check != checkValue(player, score32, rand32))
        return refuse("check", "The field check does not match the other fields: the request was "
                               "changed after the game signed it.");

    ScoreSubmission accepted;
    accepted.player = player;
    accepted.email = email;
    accepted.score = score32;
    accepted.rand = *rand;
    accepted.check = check;
    accepted.submittedAt = submittedAt;
    // An accepted verdict leaves field and reason empty.
    return {accepted, "", ""};
}
