/*
 * Turns the server's arguments into ServerOptions. On the first bad argument it writes a message
 * to `error` and returns nullopt. parseCommandLine walks the list once: flags set booleans, and
 * each value option takes the next argument, checked by parseNumber or parseListen. Checks that
 * span several options run after the loop. readPasswordFile is separate and reads only the first
 * line of a file, and usageText builds the help text around the protocol's paths.
 */
#include "server/CommandLine.h"

#include "rules/SubmissionProtocol.h"
#include "server/OpenScoreStore.h"

#include <charconv>
#include <fstream>

namespace {

// --copy-from names the kind of database it reads; SQLite is the one there is.
const std::string copySourcePrefix = "sqlite:";

// A whole number from `min` to `max`, nothing else in the text.
std::optional<int> parseNumber(const std::string& text, int min, int max) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading '-' but no '+' or space; an out-of-range value gives an error
    // code and is rejected.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // stop != end rejects trailing text, so for example "80x" fails.
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max)
        return std::nullopt;
    return value;
}

// HOST:PORT, HOST an IPv4 address or name, or an IPv6 address in brackets.
bool parseListen(const std::string& text, ServerOptions& options) {
    // The last colon is used, so the colons inside a bracketed IPv6 address stay in the host:
    // "[::1]:8113" splits into "[::1]" and "8113".
    const std::size_t colon = text.rfind(':');
    // A colon at position 0 would leave the host empty.
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string host = text.substr(0, colon);
    if (host.front() == '[') {
        // Fewer than 3 characters means "[]" or a lone bracket, with no address inside.
        if (host.size() < 3 || host.back() != ']')
            return false;
        host = host.substr(1, host.size() - 2);
    }
    const auto port = parseNumber(text.substr(colon + 1), 1, 65535);
    if (!port)
        return false;
    // Options change only once both the host and the port are valid.
    options.host = host;
    options.port = *port;
    return true;
}
} // namespace

// submissionPath is wrapped in std::string so that the additions after it are string
// concatenations and not two char pointers.
std::string usageText() {
    return "usage: veldrin-scores [--listen HOST:PORT] [--db DATABASE] [--idle-exit SECONDS]\n"
           "                      [--rate-limit PER_MINUTE] [--max-connections N]\n"
           "                      [--max-connections-per-address N]\n"
           "                      [--db-password-file FILE]\n"
           "       veldrin-scores --migrate --db DATABASE [--db-password-file FILE]\n"
           "       veldrin-scores --copy-from sqlite:FILE --db postgresql://...\n"
           "\n"
           "Serves Veldrin's internet high-score table: " +
           std::string(submissionPath) + " takes the scores\nthe game sends, " + tablePath +
           " shows the table.\n"
           "\n"
           "  --listen HOST:PORT      address to listen on (default 127.0.0.1:8113;\n"
           "                          an IPv6 address in brackets, e.g. [::1]:8113)\n"
           "  --db DATABASE           SQLite file of the table, created on first start\n"
           "                          (default scores.sqlite), or a PostgreSQL address\n"
           "                          postgresql://[USER@][HOST][:PORT]/NAME[?...] or\n"
           "                          'host=HOST dbname=NAME ...' shared by several server\n"
           "                          processes; its schema made by --migrate\n"
           "  --db-password-file FILE the PostgreSQL password, the file's first line; without\n"
           "                          it libpq's PGPASSWORD or ~/.pgpass, never the command line\n"
           "  --migrate               create or upgrade the schema of --db and exit (on\n"
           "                          PostgreSQL with the owner's address; the server itself\n"
           "                          only reads and adds rows)\n"
           "  --idle-exit SECONDS     stop after that long without a request (default: never)\n"
           "  --rate-limit PER_MINUTE submissions taken per client address and minute\n"
           "                          (default 30; 0: no limit)\n"
           "  --max-connections N     connections held open at once (default 1024)\n"
           "  --max-connections-per-address N\n"
           "                          connections held open from one client address\n"
           "                          (default 32; 0: no cap, for a server behind a proxy)\n"
           "  --copy-from sqlite:FILE copy the scores of an SQLite table into the PostgreSQL\n"
           "                          database of --db and exit; scores copied before\n"
           "                          are not copied again\n"
           "  --help                  show this text\n"
           "\n"
           "SIGTERM or SIGINT: stops taking connections, finishes the answers in flight\n"
           "(within 5 s), closes the database and exits 0.\n";
}

std::optional<std::string> readPasswordFile(const std::string& path, std::string& error) {
    // Opened in binary mode, so a CRLF line keeps its '\r' until it is stripped below.
    std::ifstream file(path, std::ios::binary);
    std::string password;
    // An empty file fails getline and gets the "cannot read" message.
    if (!file || !std::getline(file, password)) {
        error = "cannot read the password file " + path;
        return std::nullopt;
    }
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    // A blank first line is refused even when later lines hold text.
    if (password.empty()) {
        error = "the password file " + path + " holds no password on its first line";
        return std::nullopt;
    }
    return password;
}

std::optional<ServerOptions> parseCommandLine(const std::vector<std::string>& arguments,
                                              std::string& error) {
    ServerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Repeating a flag only sets it again.
        if (option == "--help" || option == "--migrate") {
            (option == "--help" ? options.help : options.migrate) = true;
            continue;
        }
        const bool takesValue =
            option == "--listen" || option == "--db" || option == "--idle-exit" ||
            option == "--rate-limit" || option == "--copy-from" || option == "--max-connections" ||
            option == "--max-connections-per-address" || option == "--db-password-file";
        if (!takesValue) {
            error = "unknown option '" + option + "'";
            return std::nullopt;
        }
        // Catches a value option given as the last argument.
        if (i + 1 == arguments.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // Advancing i consumes the value, so it is never read as an option; a value that begins
        // with "--" is taken as a value.
        const std::string& value = arguments[++i];
        bool good = true;
        if (option == "--listen") {
            good = parseListen(value, options);
        } else if (option == "--db") {
            // Assigned even when empty, but the error return then discards the options.
            good = !value.empty();
            options.db = value;
        } else if (option == "--db-password-file") {
            good = !value.empty();
            options.dbPasswordFile = value;
        } else if (option == "--copy-from") {
            // rfind with position 0 tests for the prefix; "sqlite:" with nothing after it is
            // refused.
            good = value.rfind(copySourcePrefix, 0) == 0 && value.size() > copySourcePrefix.size();
            if (good)
                options.copyFrom = value.substr(copySourcePrefix.size());
        } else if (option == "--max-connections" || option == "--max-connections-per-address") {
            const bool total = option == "--max-connections";
            // The total must be at least 1, while the per-address cap may be 0.
            const auto number = parseNumber(value, total ? 1 : 0, 1000000);
            good = number.has_value();
            (total ? options.maxConnections : options.maxConnectionsPerAddress) =
                number.value_or(0);
        } else {
            // The remaining options are --idle-exit and --rate-limit. When an option is given more
            // than once, the last value wins.
            const auto number = parseNumber(value, 0, 1000000000);
            good = number.has_value();
            (option == "--idle-exit" ? options.idleExitSeconds : options.submissionsPerMinute) =
                number.value_or(0);
        }
        if (!good) {
            error = "bad value '" + value + "' for " + option;
            return std::nullopt;
        }
    }
    if (options.migrate && !options.copyFrom.empty()) {
        error = "--migrate and --copy-from are separate runs";
        return std::nullopt;
    }
    // Accepted only when isPostgresAddress accepts the --db value.
    if (!options.copyFrom.empty() && !isPostgresAddress(options.db)) {
        error = "--copy-from copies into PostgreSQL: give --db postgresql://...";
        return std::nullopt;
    }
    return options;
}
