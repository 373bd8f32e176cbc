#include "rules/CheckValue.h"

#include "rules/MD5.h"
#include "rules/SubmissionProtocol.h"

namespace {
// Ten hexadecimal digits that only the game and the score server put in.
constexpr const char* checkSalt = "73815290b7";
} // namespace

std::string checkText(const std::string& name, std::int32_t score, std::int32_t r) {
    // The game's number, then the name and score, the salt and r, all in
    // decimal as "%d" writes them.
    return std::to_string(gameId) + name + std::to_string(score) + checkSalt + std::to_string(r);
}

std::string checkValue(const std::string& name, std::int32_t score, std::int32_t r) {
    unsigned char digest[md5DigestSize];
    md5OfString(checkText(name, score, r).c_str(), digest);
    return md5Text(digest);
}
