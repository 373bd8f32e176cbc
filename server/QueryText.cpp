/*
 * Splits the query of a request target into decoded fields: parseQuery takes the text between '?'
 * and '#', cuts it at each '&' and then at the first '=', and decode turns each key's and value's
 * escapes and '+' into bytes.
 */
#include "server/QueryText.h"

namespace {

// The value 0 to 15 of one hex digit in either case, or -1 for any other character, which decode
// takes as a malformed escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string decode(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}
} // namespace

QueryFields parseQuery(const std::string& target) {
    QueryFields fields;
    const std::size_t question = target.find('?');
    if (question == std::string::npos)
        return fields;
    // Without '#', find gives npos and the length wraps to a huge count, which substr cuts at the
    // end of the target.
    const std::string query = target.substr(question + 1, target.find('#') - question - 1);
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string field = query.substr(start, end - start);
        if (!field.empty()) {
            const std::size_t equals = field.find('=');
            fields.emplace(decode(field.substr(0, equals)),
                           equals == std::string::npos ? "" : decode(field.substr(equals + 1)));
        }
        // After the last field, start passes the size and the loop ends; a trailing '&' ends it
        // the same way.
        start = end + 1;
    }
    return fields;
}
