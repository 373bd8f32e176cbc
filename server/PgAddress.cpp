/*
 * Reads a --db argument with libpq's own parser and rebuilds it as two strings: a connection
 * string with every value quoted, and a label without the password or sslpassword values. parse
 * holds the parser's result in a unique_ptr freed by PQconninfoFree and strips quoted pieces from
 * its error message. isPostgresAddress decides between PostgreSQL and an SQLite path, and
 * parsePgAddress and databaseLabel build on the same parse.
 */
#include "server/PgAddress.h"

#include <libpq-fe.h>

#include <memory>
#include <regex>

namespace {

// Keywords whose values are never shown.
bool isSecret(const std::string& keyword) {
    return keyword == "password" || keyword == "sslpassword";
}

// A value in single quotes as libpq's keyword form reads it.
std::string quoted(const std::string& value) {
    std::string text = "'";
    for (char c : value) {
        // Quote and backslash are each escaped with a backslash, so it's becomes 'it\'s'.
        if (c == '\'' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + "'";
}

// Quoted only where a reader needs it, for the label.
std::string shown(const std::string& value) {
    // An empty value is not plain, so the label shows it as '' rather than nothing; host=db stays
    // db, while my db becomes 'my db'.
    const bool plain = !value.empty() && value.find_first_of(" '\\") == std::string::npos;
    return plain ? value : quoted(value);
}

struct OptionsDeleter {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using ParsedOptions = std::unique_ptr<PQconninfoOption, OptionsDeleter>;

// libpq quotes the piece of the address it stumbled over, which may be part of
// a password: the quoted pieces are left out.
std::string withoutQuotedText(const std::string& message) {
    // Every double-quoted span is replaced, so missing "=" after "pa ss" reads missing "..." after
    // "...", and trailing newlines and spaces are trimmed.
    static const std::regex quotedPiece("\"[^\"]*\"");
    std::string text = std::regex_replace(message, quotedPiece, "\"...\"");
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

ParsedOptions parse(const std::string& db, std::string& error) {
    char* message = nullptr;
    ParsedOptions options(PQconninfoParse(db.c_str(), &message));
    if (!options) {
        // A failed parse with no message is reported as running out of memory.
        error = message ? withoutQuotedText(message) : "out of memory";
        PQfreemem(message);
    }
    return options;
}

bool isUri(const std::string& db) {
    // rfind at position 0 tests only the prefix.
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}
} // namespace

bool isPostgresAddress(const std::string& db) {
    if (isUri(db))
        return true;
    // "keyword=value ...": libpq must take every pair, so that a file name
    // with an '=' in it stays a file name.
    if (db.find('=') == std::string::npos)
        return false;
    std::string error;
    // The parse result is only tested for null and freed at once.
    return parse(db, error) != nullptr;
}

std::optional<PgAddress> parsePgAddress(const std::string& db, const std::string& password,
                                        int connectTimeoutSeconds, std::string& error) {
    const ParsedOptions options = parse(db, error);
    if (!options) {
        error = "not a PostgreSQL address libpq can read (" + error + ")";
        return std::nullopt;
    }
    PgAddress address;
    bool hasTimeout = false;
    auto add = [](std::string& text, const std::string& keyword, const std::string& value) {
        text += (text.empty() ? "" : " ") + keyword + "=" + quoted(value);
    };
    auto show = [](std::string& text, const std::string& keyword, const std::string& value) {
        text += (text.empty() ? "" : " ") + keyword + "=" + shown(value);
    };
    // The array ends at an entry with a null keyword; options the address does not set have a null
    // val and are skipped, so libpq's defaults are not written out.
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (!option->val)
            continue;
        const std::string keyword = option->keyword;
        // With a password given, the address's own one is dropped here and the given one appended
        // after the loop.
        if (keyword == "password" && !password.empty())
            continue;
        // Only a timeout the address names counts; otherwise the default is appended below.
        hasTimeout = hasTimeout || keyword == "connect_timeout";
        add(address.connectionString, keyword, option->val);
        if (!isSecret(keyword))
            show(address.label, keyword, option->val);
    }
    if (!password.empty())
        add(address.connectionString, "password", password);
    if (!hasTimeout) {
        add(address.connectionString, "connect_timeout", std::to_string(connectTimeoutSeconds));
    }
    // The label is empty when the address sets nothing, or only secrets, such as password=x alone.
    if (address.label.empty())
        address.label = "the default PostgreSQL database";
    return address;
}

std::string databaseLabel(const std::string& db) {
    if (!isPostgresAddress(db))
        return db;
    std::string error;
    // Only the label is used, so the empty password and zero timeout never reach a connection.
    const auto address = parsePgAddress(db, "", 0, error);
    return address ? address.value().label : "a PostgreSQL address libpq cannot read";
}
