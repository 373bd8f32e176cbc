#pragma once
// The options of veldrin-scores.

#include <optional>
#include <string>
#include <vector>

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8113;
    std::string db = "scores.sqlite";
    int idleExitSeconds = 0;       // 0: run until stopped
    int submissionsPerMinute = 30; // per client address; 0: no limit
    bool help = false;
    std::string copyFrom;       // SQLite file whose scores go into the --db database
    bool migrate = false;       // create or upgrade the schema of --db and exit
    std::string dbPasswordFile; // the PostgreSQL password's file; "" for libpq's own ways

    // Connections held open at once, and from one client address (0: no cap).
    int maxConnections = 1024;
    int maxConnectionsPerAddress = 32;
};

// The usage text that --help prints.
std::string usageText();

// The password in `path`: its first line, without the line end. Empty result
// with `error` set when the file cannot be read or holds no password.
std::optional<std::string> readPasswordFile(const std::string& path, std::string& error);

// The options, or an empty result with `error` set to a sentence naming the
// bad option.
std::optional<ServerOptions> parseCommandLine(const std::vector<std::string>& arguments,
                                              std::string& error);
