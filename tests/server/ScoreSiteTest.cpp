// Every answer of the server without the network: routing and caps, the
// submission and its replay, HEAD of a submission, the rate limit, the
// table's order, pages and escaping, and a store that fails.

#include "server/ScoreSite.h"
#include "TempFolder.h"
#include "rules/CheckValue.h"
#include "server/HtmlPages.h"
#include "server/SqliteScoreStore.h"

#include <gtest/gtest.h>

namespace {

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::string headerOf(const SiteAnswer& answer, const std::string& name) {
    for (const auto& [key, value] : answer.headers)
        if (key == name)
            return value;
    return "";
}

class ScoreSiteTest : public ::testing::Test {
  protected:
    SiteRequest get(const std::string& path, QueryFields query = {}) {
        SiteRequest request;
        request.method = "GET";
        request.path = path;
        request.targetLength = path.size() + 100;
        request.query = std::move(query);
        request.clientAddress = "127.0.0.1";
        return request;
    }
    SiteRequest submit(const std::string& player, std::int32_t score, std::int32_t rand) {
        return get("/score2003.php", {{"gid", "113"},
                                      {"player", player},
                                      {"score", std::to_string(score)},
                                      {"email", "secret.address@example.org"},
                                      {"rand", std::to_string(rand)},
                                      {"check", checkValue(player, score, rand)}});
    }

    TempFolder folder;
    SqliteScoreStore store{folder.file("scores.sqlite")};
    RateLimiter limiter{0};
    std::int64_t clock = 1700000000;
    ScoreSite site{store, limiter, [this] { return clock; }};
};

TEST_F(ScoreSiteTest, AnswersOnlyItsTwoPagesWithinTheCaps) {
    struct RouteCase {
        const char* what;
        std::function<void(SiteRequest&)> change;
        int status;
    };
    const std::vector<RouteCase> cases = {
        {"the table", [](SiteRequest&) {}, 200},
        {"HEAD of the table", [](SiteRequest& r) { r.method = "HEAD"; }, 200},
        {"another path", [](SiteRequest& r) { r.path = "/index.html"; }, 404},
        {"the table's path in other case", [](SiteRequest& r) { r.path = "/HISCORE2003.PHP"; },
         404},
        {"POST", [](SiteRequest& r) { r.method = "POST"; }, 405},
        {"DELETE of the submission",
         [](SiteRequest& r) {
             r.method = "DELETE";
             r.path = "/score2003.php";
         },
         405},
        {"POST elsewhere",
         [](SiteRequest& r) {
             r.method = "POST";
             r.path = "/x";
         },
         404},
        {"a body", [](SiteRequest& r) { r.hasBody = true; }, 413},
        {"longest target", [](SiteRequest& r) { r.targetLength = maxTargetLength; }, 200},
        {"target too long", [](SiteRequest& r) { r.targetLength = maxTargetLength + 1; }, 414},
        {"most header bytes", [](SiteRequest& r) { r.headerBytes = maxHeaderBytes; }, 200},
        {"headers too large", [](SiteRequest& r) { r.headerBytes = maxHeaderBytes + 1; }, 431},
    };
    for (const RouteCase& c : cases) {
        SiteRequest request = get("/hiscore2003.php");
        c.change(request);
        const SiteAnswer answer = site.answer(request);
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_EQ(answer.body.rfind("<!DOCTYPE html>", 0), 0u) << c.what;
        if (c.status == 405) {
            EXPECT_EQ(headerOf(answer, "Allow"), "GET, HEAD");
        }
    }
}

TEST_F(ScoreSiteTest, AcceptsOnceAndAnswersAReplayWithTheSamePage) {
    site.answer(submit("Better", 900, 1));
    const SiteAnswer first = site.answer(submit("Alice", 500, 42));
    EXPECT_EQ(first.status, 200);
    EXPECT_NE(first.body.find("rank 2"), std::string::npos) << first.body;
    EXPECT_NE(first.body.find("href=\"/hiscore2003.php?page=1\""), std::string::npos);
    clock += 60;
    const SiteAnswer replay = site.answer(submit("Alice", 500, 42));
    EXPECT_EQ(replay.status, 200);
    EXPECT_EQ(replay.body, first.body);
    EXPECT_EQ(store.rowCount(), 2);
    EXPECT_EQ(store.rows(1, 1)[0].submittedAt, 1700000000);
}

TEST_F(ScoreSiteTest, RefusesABadSubmissionNamingTheFieldAndStoresNothing) {
    SiteRequest request = submit("Alice", 500, 42);
    request.query.find("score")->second = "501";
    const SiteAnswer answer = site.answer(request);
    EXPECT_EQ(answer.status, 400);
    EXPECT_NE(answer.body.find("Wrong field: <b>check</b>"), std::string::npos) << answer.body;
    EXPECT_EQ(store.rowCount(), 0);
}

TEST_F(ScoreSiteTest, HeadOfASubmissionChecksItButStoresAndCountsNothing) {
    RateLimiter one(1);
    ScoreSite limited(store, one, [this] { return clock; });
    SiteRequest head = submit("Alice", 500, 42);
    head.method = "HEAD";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(limited.answer(head).status, 200) << i;
    head.query.find("score")->second = "501";
    EXPECT_EQ(limited.answer(head).status, 400);
    EXPECT_EQ(store.rowCount(), 0);
    EXPECT_EQ(limited.answer(submit("Alice", 500, 42)).status, 200)
        << "HEAD took the one submission a minute";
    EXPECT_EQ(store.rowCount(), 1);
}

TEST_F(ScoreSiteTest, LimitsSubmissionsPerClientAddress) {
    RateLimiter three(3);
    ScoreSite limited(store, three, [this] { return clock; });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(limited.answer(submit("P", 100, i)).status, 200) << i;
    const SiteAnswer refused = limited.answer(submit("P", 100, 3));
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(headerOf(refused, "Retry-After"), "20") << "one of three a minute refills in 20 s";
    EXPECT_EQ(limited.answer(get("/hiscore2003.php")).status, 200) << "the table is not limited";
    SiteRequest elsewhere = submit("P", 100, 3);
    elsewhere.clientAddress = "127.0.0.2";
    EXPECT_EQ(limited.answer(elsewhere).status, 200);
    EXPECT_EQ(store.rowCount(), 4);
}

TEST_F(ScoreSiteTest, TablePagesShowFiftyRowsBestFirstWithoutAddresses) {
    for (int i = 1; i <= 120; ++i)
        site.answer(submit("P" + std::to_string(i), i * 10, i));
    struct PageCase {
        const char* page; // "" for no page key
        int status;
        int rows;
        const char* firstRow;
    };
    const std::vector<PageCase> pages = {
        {"", 200, 50,
         "<td class=\"rank\">1</td><td class=\"player\">P120</td><td "
         "class=\"score\">1200</td>"},
        {"1", 200, 50, "<td class=\"player\">P120</td>"},
        {"2", 200, 50, "<td class=\"rank\">51</td><td class=\"player\">P70</td>"},
        {"3", 200, 20, "<td class=\"rank\">101</td><td class=\"player\">P20</td>"},
        {"4", 200, 0, "past the end"},
        {"0", 400, 0, "whole number"},
        {"-1", 400, 0, "whole number"},
        {"two", 400, 0, "whole number"},
        {"99999999999999999999", 400, 0, "whole number"},
    };
    for (const PageCase& p : pages) {
        QueryFields query;
        if (*p.page)
            query.emplace("page", p.page);
        const SiteAnswer answer = site.answer(get("/hiscore2003.php", query));
        EXPECT_EQ(answer.status, p.status) << p.page;
        EXPECT_EQ(countOf(answer.body, "<td class=\"rank\">"), p.rows) << p.page;
        EXPECT_NE(answer.body.find(p.firstRow), std::string::npos) << p.page;
        EXPECT_EQ(answer.body.find("secret.address"), std::string::npos) << p.page;
        EXPECT_EQ(answer.body.find("<script"), std::string::npos);
    }
    const std::string second = site.answer(get("/hiscore2003.php", {{"page", "2"}})).body;
    EXPECT_NE(second.find("page=1\">"), std::string::npos);
    EXPECT_NE(second.find("page=3\">"), std::string::npos);
    EXPECT_NE(second.find("page 2 of 3"), std::string::npos);
}

TEST_F(ScoreSiteTest, EveryStoredTextIsEscaped) {
    // Only a database written by something else can hold such a name.
    ScoreSubmission odd;
    odd.player = "<b>Tom & \"Jerry\"</b>'s";
    odd.email = "x@y";
    odd.score = 10;
    odd.check = "odd";
    odd.submittedAt = 0;
    store.store(odd);
    const std::string page = site.answer(get("/hiscore2003.php")).body;
    EXPECT_NE(page.find("&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;&#39;s"), std::string::npos)
        << page;
    EXPECT_EQ(page.find("<b>Tom"), std::string::npos);
    EXPECT_NE(page.find("1970-01-01 00:00 UTC"), std::string::npos);
}

TEST(ScoreSiteFailure, AStoreThatFailsGivesServiceUnavailable) {
    // The database is gone: every call fails as a back end reports it.
    class UnreachableStore : public ScoreStore {
      public:
        StoredSubmission store(const ScoreSubmission&) override { throw StoreUnavailable("gone"); }
        std::vector<TableRow> rows(std::int64_t, std::int64_t) override {
            throw StoreUnavailable("gone");
        }
        std::int64_t rowCount() override { throw StoreUnavailable("gone"); }
    } unreachable;
    RateLimiter limiter(0);
    std::vector<std::string> logged;
    ScoreSite site(
        unreachable, limiter, [] { return 0; },
        [&](const std::string& line) { logged.push_back(line); });
    SiteRequest request;
    request.method = "GET";
    request.clientAddress = "192.0.2.7";
    for (const char* path : {"/hiscore2003.php", "/score2003.php"}) {
        request.path = path;
        request.query = {{"gid", "113"}, {"player", "A"}, {"score", "1"},
                         {"email", "@"}, {"rand", "0"},   {"check", checkValue("A", 1, 0)}};
        if (std::string(path) == "/hiscore2003.php")
            request.query.clear();
        const SiteAnswer answer = site.answer(request);
        EXPECT_EQ(answer.status, 503) << path;
        EXPECT_EQ(headerOf(answer, "Retry-After"), "30") << path;
        EXPECT_NE(answer.body.find("nothing was stored"), std::string::npos) << path;
        // The cause is logged with the client and the path, never the query.
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find(std::string(" 192.0.2.7 ") + path + " 503 cause: gone"),
                  std::string::npos)
            << logged.back();
        EXPECT_EQ(logged.back().find('@'), std::string::npos) << logged.back();
    }
    EXPECT_EQ(logged.size(), 2u);
}
} // namespace
