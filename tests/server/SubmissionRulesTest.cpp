// What the server accepts: every field rule at its boundaries, the keys, the
// check value of the game's own requests, and the score bound.

#include "server/SubmissionRules.h"
#include "hiscore/Submission.h"
#include "server/QueryText.h"

#include <gtest/gtest.h>

namespace {

QueryFields queryOf(const std::string& query) {
    return parseQuery("/score2003.php?" + query);
}

// The query of a request signed as the game signs it.
QueryFields signedQuery(const std::string& player, std::int64_t score, const std::string& email,
                        std::int64_t rand) {
    const auto score32 = static_cast<std::int32_t>(score);
    const auto rand32 = static_cast<std::int32_t>(rand);
    return queryOf("gid=113&player=" + player + "&score=" + std::to_string(score) +
                   "&email=" + email + "&rand=" + std::to_string(rand) +
                   "&check=" + checkValue(player, score32, rand32));
}

QueryFields replaced(QueryFields query, const std::string& key, const std::string& value) {
    query.erase(key);
    query.emplace(key, value);
    return query;
}

const std::string name19(19, 'a');
const std::string name20(20, 'a');
// 57 letters, '@' and one more: 59 characters.
const std::string email59 = std::string(57, 'x') + "@y";
const std::string email60 = std::string(58, 'x') + "@y";

struct RuleCase {
    const char* what;
    QueryFields query;
    const char* wrongField; // "" when the request is to be accepted
};

std::vector<RuleCase> ruleCases() {
    const QueryFields good = signedQuery("Alice", 1234, "alice@example.org", 5678);
    return {
        {"a plain request", good, ""},
        {"19-character name", signedQuery(name19, 100, "a@b", 1), ""},
        {"20-character name", signedQuery(name20, 100, "a@b", 1), "player"},
        {"empty name", signedQuery("", 100, "a@b", 1), "player"},
        {"name with a space", signedQuery("Al ice", 100, "a@b", 1), "player"},
        {"name with a byte from 128 up", signedQuery("Al\xe9", 100, "a@b", 1), "player"},
        {"name with an underscore", signedQuery("Al_ice", 100, "a@b", 1), "player"},
        {"59-character address", signedQuery("Bob", 100, email59, 1), ""},
        {"60-character address", signedQuery("Bob", 100, email60, 1), "email"},
        {"a lone @", signedQuery("Bob", 100, "@", 1), ""},
        {"address of dots and digits", signedQuery("Bob", 100, "1.2@3.4", 1), ""},
        {"two @", signedQuery("Bob", 100, "a@b@c", 1), "email"},
        {"no @", signedQuery("Bob", 100, "ab.c", 1), "email"},
        {"empty address", signedQuery("Bob", 100, "", 1), "email"},
        {"address with a hyphen", signedQuery("Bob", 100, "a-b@c", 1), "email"},
        {"address with a plus", signedQuery("Bob", 100, "a+b@c", 1), "email"},
        {"score 0", signedQuery("Bob", 0, "a@b", 1), "score"},
        {"score 1", signedQuery("Bob", 1, "a@b", 1), ""},
        {"the best game without take-backs", signedQuery("Bob", 54000, "a@b", 1), ""},
        {"the largest score", signedQuery("Bob", maxSubmittedScore, "a@b", 1), ""},
        {"one more than the largest", replaced(good, "score", "2147483648"), "score"},
        {"negative score", replaced(good, "score", "-5"), "score"},
        {"score with a plus sign", replaced(good, "score", "+1234"), "score"},
        {"score with a leading zero", replaced(good, "score", "01234"), "score"},
        {"score with letters", replaced(good, "score", "12ab"), "score"},
        {"score of 30 digits", replaced(good, "score", std::string(30, '9')), "score"},
        {"rand 0", signedQuery("Bob", 100, "a@b", 0), ""},
        {"the largest rand", signedQuery("Bob", 100, "a@b", maxSubmittedRand), ""},
        {"rand one more", replaced(good, "rand", std::to_string(maxSubmittedRand + 1)), "rand"},
        {"negative rand", replaced(good, "rand", "-1"), "rand"},
        {"empty rand", replaced(good, "rand", ""), "rand"},
        {"gid 114", replaced(good, "gid", "114"), "gid"},
        {"gid 0113", replaced(good, "gid", "0113"), "gid"},
        {"upper-case check", replaced(good, "check", "0123456789ABCDEF0123456789ABCDEF"), "check"},
        {"short check", replaced(good, "check", "0123456789abcdef0123456789abcde"), "check"},
        {"check of another request", replaced(good, "check", std::string(32, 'a')), "check"},
        {"score changed after signing", replaced(good, "score", "1235"), "check"},
        {"name changed after signing", replaced(good, "player", "Alicf"), "check"},
        {"rand changed after signing", replaced(good, "rand", "5679"), "check"},
        {"another address keeps the check", replaced(good, "email", "x@y"), ""},
        {"gid missing",
         [&] {
             auto q = good;
             q.erase("gid");
             return q;
         }(),
         "gid"},
        {"check missing",
         [&] {
             auto q = good;
             q.erase("check");
             return q;
         }(),
         "check"},
        {"email missing",
         [&] {
             auto q = good;
             q.erase("email");
             return q;
         }(),
         "email"},
        {"player repeated",
         [&] {
             auto q = good;
             q.emplace("player", "Alice");
             return q;
         }(),
         "player"},
        {"an extra key",
         [&] {
             auto q = good;
             q.emplace("admin", "1");
             return q;
         }(),
         "admin"},
        {"nothing at all", QueryFields{}, "gid"},
    };
}

TEST(SubmissionRules, AcceptsExactlyWhatTheGameCanSend) {
    for (const RuleCase& c : ruleCases()) {
        const SubmissionVerdict verdict = checkSubmission(c.query, 1700000000);
        const bool shouldAccept = std::string(c.wrongField).empty();
        EXPECT_EQ(verdict.submission.has_value(), shouldAccept) << c.what << ": " << verdict.reason;
        EXPECT_EQ(verdict.field, c.wrongField) << c.what;
        if (!shouldAccept) {
            EXPECT_NE(verdict.reason.find(c.wrongField), std::string::npos)
                << c.what << ": the reason names the field: " << verdict.reason;
        }
    }
}

TEST(SubmissionRules, AnAcceptedSubmissionCarriesTheFields) {
    const auto verdict =
        checkSubmission(signedQuery("Alice", 1234, "alice@example.org", 5678), 1700000000);
    ASSERT_TRUE(verdict.submission);
    EXPECT_EQ(verdict.submission->player, "Alice");
    EXPECT_EQ(verdict.submission->email, "alice@example.org");
    EXPECT_EQ(verdict.submission->score, 1234);
    EXPECT_EQ(verdict.submission->rand, 5678);
    EXPECT_EQ(verdict.submission->check, checkValue("Alice", 1234, 5678));
    EXPECT_EQ(verdict.submission->submittedAt, 1700000000);
}

TEST(SubmissionRules, AcceptsTheAddressesTheGameBuilds) {
    struct GameRequest {
        std::string name;
        std::int32_t score;
        std::string email;
        std::int32_t r;
    };
    const std::vector<GameRequest> requests = {
        {"Player1", 12345, "p@example.org", 98765432},
        {"A", 1, "@", 0},
        {"ABCDEFGHIJKLMNOPQRS", 2147483647, email59, 1073709056},
    };
    for (const GameRequest& r : requests) {
        const std::string address = requestAddress("http://host", r.name, r.score, r.email, r.r);
        const std::string prefix = "http://host/score2003.php?";
        ASSERT_EQ(address.rfind(prefix, 0), 0u) << address;
        const auto verdict = checkSubmission(queryOf(address.substr(prefix.size())), 0);
        EXPECT_TRUE(verdict.submission) << address << ": " << verdict.reason;
    }
}

TEST(SubmissionRules, DecimalsAreWrittenAsTheGameWritesThem) {
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
        {"0", 0},
        {"7", 7},
        {"100", 100},
        {"", std::nullopt},
        {"00", std::nullopt},
        {"-0", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"101", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseDecimal(text, 100), expected) << '"' << text << '"';
}
TEST(QueryText, KeepsEveryFieldAsSent) {
    struct QueryCase {
        const char* target;
        QueryFields fields;
    };
    const std::vector<QueryCase> cases = {
        {"/p", {}},
        {"/p?", {}},
        {"/p?a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"/p?a=1&a=1", {{"a", "1"}, {"a", "1"}}},
        {"/p?a&b=", {{"a", ""}, {"b", ""}}},
        {"/p?a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
        {"/p?e=a%40b&n=A+B%2b", {{"e", "a@b"}, {"n", "A B+"}}},
        {"/p?x=%4&y=%zz&z=%", {{"x", "%4"}, {"y", "%zz"}, {"z", "%"}}},
        {"/p?k=a=b", {{"k", "a=b"}}},
        {"/p?%3Cs%3E=1", {{"<s>", "1"}}},
    };
    for (const QueryCase& c : cases)
        EXPECT_EQ(parseQuery(c.target), c.fields) << c.target;
}
} // namespace
