// The high-score fields and the request address. Whatever the player types,
// the address handed to the browser carries exactly the query the server
// expects, with nothing in it that a browser or a shell would read as syntax.
#include "hiscore/Submission.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool holds) {
    if (!holds)
        std::abort();
}

bool safeInAddress(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '@' || c == '=' || c == '&' || c == '?' || c == '/' || c == ':' || c == '-';
}

void checkAddress(const std::string& address, const std::string& base) {
    require(address.compare(0, base.size(), base) == 0);
    std::string_view query(address);
    query.remove_prefix(base.size());
    for (char c : query)
        require(safeInAddress(c));
    // gid, player, score, email, rand and check: six fields, five separators.
    require(std::count(query.begin(), query.end(), '&') == 5);
    require(std::count(query.begin(), query.end(), '@') == 1);
}

} // namespace

// The input: the score's four bytes, then the name field's text, a 0xFF byte,
// and the e-mail field's text (NUL bytes included, as a field may hold them).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    std::int32_t score = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
        static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24);
    std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    std::size_t split = rest.find('\xFF');
    SubmissionFields fields;
    fields.name = std::string(rest.substr(0, split));
    if (split != std::string_view::npos)
        fields.email = std::string(rest.substr(split + 1));

    const std::string base = "http://scores.example";
    SubmissionFields typed = fields;
    bool handedOver = submitHighScore(fields, score, base, [&](const std::string& address) {
        checkAddress(address, base);
        return true;
    });
    if (!handedOver) {
        // A refused field is corrected in place: only ever shortened.
        require(fields.name.size() <= typed.name.size());
        require(fields.email.size() <= typed.email.size());
    }
    return 0;
}
