// The command line, the rate limit's arithmetic and the request log line.

#include "server/CommandLine.h"
#include "server/PgAddress.h"
#include "server/RateLimiter.h"
#include "server/RequestLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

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
    const auto migrate = parseCommandLine({"--migrate", "--db-password-file", "/run/pw"}, error);
    ASSERT_TRUE(migrate);
    EXPECT_TRUE(migrate->migrate);
    EXPECT_EQ(migrate->dbPasswordFile, "/run/pw");
    EXPECT_FALSE(parseCommandLine({"--db-password-file", ""}, error));
    EXPECT_FALSE(
        parseCommandLine({"--migrate", "--copy-from", "sqlite:a", "--db", "host=h"}, error));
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

// Each IPv6 /64 is one client, as one machine or home commonly holds a whole
// /64; IPv4 addresses count one by one.
TEST(RateLimiter, CountsAnIpv6NetworkAsOneClient) {
    const std::pair<const char*, const char*> keys[] = {
        {"192.0.2.1", "192.0.2.1"},
        {"2001:db8:1:2::5", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8::1", "2001:db8::/64"},
        {"::ffff:192.0.2.9", "192.0.2.9"},
        {"::1", "::/64"},
        {"not an address", "not an address"},
    };
    for (const auto& [address, key] : keys)
        EXPECT_EQ(RateLimiter::clientKey(address), key) << address;
    RateLimiter limiter(2);
    const auto now = RateLimiter::Clock::time_point{};
    EXPECT_EQ(limiter.secondsToWait("2001:db8:1:2::5", now), 0);
    EXPECT_EQ(limiter.secondsToWait("2001:db8:1:2::6", now), 0);
    EXPECT_GT(limiter.secondsToWait("2001:db8:1:2:ffff::1", now), 0);
    EXPECT_EQ(limiter.secondsToWait("2001:db8:1:3::5", now), 0);
}

// However many addresses send, the limiter keeps at most its capacity, and a
// new address costs at most one forgotten entry: the one unheard of longest.
// Addresses that keep sending stay limited through a flood of new ones.
TEST(RateLimiter, MemoryStaysBoundedUnderAFloodOfAddresses) {
    RateLimiter limiter(1, 1000);
    auto now = RateLimiter::Clock::time_point{};
    EXPECT_EQ(limiter.secondsToWait("10.0.0.1", now), 0);
    for (int i = 0; i < 200000; ++i) {
        const std::string address = "10." + std::to_string(i / 65536 + 1) + "." +
                                    std::to_string(i / 256 % 256) + "." + std::to_string(i % 256);
        limiter.secondsToWait(address, now);
        const std::size_t kept = limiter.clients();
        ASSERT_LE(kept, 1000u) << i;
        if (i % 500 == 0) { // the limited address keeps asking, so it is recent
            ASSERT_GT(limiter.secondsToWait("10.0.0.1", now), 0) << i;
        }
    }
    // A minute on, the idle addresses go two for each new one.
    now += std::chrono::minutes(2);
    for (int i = 0; i < 10; ++i)
        limiter.secondsToWait("192.0.2." + std::to_string(i), now);
    EXPECT_EQ(limiter.clients(), 1000u - 10u);
}

// The address exactly as libpq reads it; passwords with ? and # kept whole,
// and shown nowhere.
TEST(PgAddress, ParsedAsLibpqDoesWithTheTimeoutAddedAndNoPasswordShown) {
    struct Case {
        const char* db;
        const char* password; // from the password file
        const char* connection;
        const char* label;
    };
    const Case cases[] = {
        {"postgresql://u:p%3Fw%23d@db.example/scores", "",
         "user='u' password='p?w#d' dbname='scores' host='db.example' connect_timeout='5'",
         "user=u dbname=scores host=db.example"},
        {"host=db password='p?w#d x' dbname=scores", "",
         "password='p?w#d x' dbname='scores' host='db' connect_timeout='5'",
         "dbname=scores host=db"},
        {"postgresql:///scores?host=/run/pg&connect_timeout=1", "fromfile'\\",
         "connect_timeout='1' dbname='scores' host='/run/pg' password='fromfile\\'\\\\'",
         "connect_timeout=1 dbname=scores host=/run/pg"},
        {"postgresql://u:old@h/d", "new",
         "user='u' dbname='d' host='h' password='new' connect_timeout='5'",
         "user=u dbname=d host=h"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto address = parsePgAddress(c.db, c.password, 5, error);
        ASSERT_TRUE(address) << c.db << ": " << error;
        EXPECT_EQ(address->connectionString, c.connection) << c.db;
        EXPECT_EQ(address->label, c.label) << c.db;
        EXPECT_EQ(databaseLabel(c.db), c.label) << c.db;
    }
    for (const char* bad : {"postgresql://u:sec%zzret@h/d", "host=h password='secret"}) {
        std::string error;
        EXPECT_FALSE(parsePgAddress(bad, "", 5, error)) << bad;
        EXPECT_NE(error, "") << bad;
        EXPECT_EQ(error.find("sec"), std::string::npos) << error;
    }
}

TEST(CommandLine, PasswordFileGivesItsFirstLine) {
    const std::string path =
        std::filesystem::temp_directory_path() / ("veldrin-password-" + std::to_string(getpid()));
    struct Case {
        const char* contents;
        const char* password; // "" when refused
    };
    const Case cases[] = {
        {"s3cret?#\n", "s3cret?#"},
        {"with space\r\nsecond line", "with space"},
        {"no line end", "no line end"},
        {"\nafter an empty line", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary) << c.contents;
        std::string error;
        const auto password = readPasswordFile(path, error);
        EXPECT_EQ(password.value_or(""), c.password) << c.contents;
        EXPECT_EQ(error.empty(), password.has_value()) << error;
    }
    std::filesystem::remove(path);
    std::string error;
    EXPECT_FALSE(readPasswordFile(path, error));
    EXPECT_NE(error.find(path), std::string::npos);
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
