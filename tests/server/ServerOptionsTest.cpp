// The command line, the rate limit's arithmetic and the request log line.

#include "server/CommandLine.h"
#include "server/RateLimiter.h"
#include "server/RequestLog.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsOptionsAndNamesTheBadOne) {
    struct OptionCase {
        std::vector<std::string> arguments;
        const char* error; // "" when accepted
        std::string host = "";
        int port = 0;
        std::string db = "";
        int idle = 0;
        int rate = 0;
    };
    const std::vector<OptionCase> cases = {
        {{}, "", "127.0.0.1", 8113, "scores.sqlite", 0, 30},
        {{"--listen", "0.0.0.0:80", "--db", "/x/s.db"}, "", "0.0.0.0", 80, "/x/s.db", 0, 30},
        {{"--listen", "[::1]:9000"}, "", "::1", 9000, "scores.sqlite", 0, 30},
        {{"--idle-exit", "600", "--rate-limit", "0"},
         "",
         "127.0.0.1",
         8113,
         "scores.sqlite",
         600,
         0},
        {{"--port", "1"}, "unknown option '--port'"},
        {{"--db"}, "--db needs a value"},
        {{"--db", ""}, "bad value '' for --db"},
        {{"--listen", "8113"}, "bad value '8113' for --listen"},
        {{"--listen", "host:0"}, "bad value 'host:0' for --listen"},
        {{"--listen", "host:65536"}, "bad value 'host:65536' for --listen"},
        {{"--listen", "[::1:80"}, "bad value '[::1:80' for --listen"},
        {{"--idle-exit", "-1"}, "bad value '-1' for --idle-exit"},
        {{"--idle-exit", "10s"}, "bad value '10s' for --idle-exit"},
        {{"--rate-limit", ""}, "bad value '' for --rate-limit"},
    };
    for (const OptionCase& c : cases) {
        std::string error;
        const auto options = parseCommandLine(c.arguments, error);
        EXPECT_EQ(error, c.error);
        if (!*c.error) {
            ASSERT_TRUE(options);
            EXPECT_EQ(options->host, c.host);
            EXPECT_EQ(options->port, c.port);
            EXPECT_EQ(options->db, c.db);
            EXPECT_EQ(options->idleExitSeconds, c.idle);
            EXPECT_EQ(options->submissionsPerMinute, c.rate);
        } else {
            EXPECT_FALSE(options);
        }
    }
    std::string error;
    EXPECT_TRUE(parseCommandLine({"--help"}, error)->help);
    EXPECT_NE(usageText().find("--idle-exit SECONDS"), std::string::npos);
}

TEST(CommandLine, ReadsTheConnectionCaps) {
    struct CapCase {
        std::vector<std::string> arguments;
        const char* error; // "" when accepted
        int total = 0;
        int perAddress = 0;
    };
    const std::vector<CapCase> cases = {
        {{}, "", 1024, 32},
        {{"--max-connections", "5000", "--max-connections-per-address", "0"}, "", 5000, 0},
        {{"--max-connections", "0"}, "bad value '0' for --max-connections"},
        {{"--max-connections", "1000001"}, "bad value '1000001' for --max-connections"},
        {{"--max-connections-per-address", "-1"},
         "bad value '-1' for --max-connections-per-address"},
        {{"--max-connections-per-address"}, "--max-connections-per-address needs a value"},
    };
    for (const CapCase& c : cases) {
        std::string error;
        const auto options = parseCommandLine(c.arguments, error);
        EXPECT_EQ(error, c.error);
        if (*c.error)
            continue;
        ASSERT_TRUE(options);
        EXPECT_EQ(options->maxConnections, c.total);
        EXPECT_EQ(options->maxConnectionsPerAddress, c.perAddress);
    }
}

TEST(RateLimiter, RefillsEvenlyOverAMinute) {
    RateLimiter limiter(30);
    const auto start = RateLimiter::Clock::time_point{};
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(limiter.secondsToWait("a", start), 0) << i;
    EXPECT_EQ(limiter.secondsToWait("a", start), 2);
    EXPECT_EQ(limiter.secondsToWait("b", start), 0);
    EXPECT_EQ(limiter.secondsToWait("a", start + std::chrono::milliseconds(1500)), 1);
    EXPECT_EQ(limiter.secondsToWait("a", start + std::chrono::seconds(2)), 0);
    EXPECT_GT(limiter.secondsToWait("a", start + std::chrono::seconds(2)), 0);
    // A full minute later the whole bucket is back.
    const auto later = start + std::chrono::minutes(2);
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(limiter.secondsToWait("a", later), 0) << i;
    RateLimiter off(0);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(off.secondsToWait("a", start), 0);
}

TEST(RequestLog, OneLineWithoutQueryOrControlCharacters) {
    const auto when = std::chrono::system_clock::from_time_t(1700000000);
    EXPECT_EQ(requestLogLine(when, "127.0.0.1", "GET", "/score2003.php", 200, 1.25),
              "2023-11-14T22:13:20Z 127.0.0.1 GET /score2003.php 200 1.2ms");
    EXPECT_EQ(requestLogLine(when, "", "GE\nT", "/a b\r\x01\xff", 400, std::nullopt),
              "2023-11-14T22:13:20Z - GE?T /a?b??? 400 -");
    const std::string line =
        requestLogLine(when, "::1", "GET", "/" + std::string(5000, 'a'), 404, 0.0);
    EXPECT_LT(line.size(), 300u);
}
} // namespace
