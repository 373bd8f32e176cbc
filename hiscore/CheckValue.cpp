#include "hiscore/CheckValue.h"

#include "hiscore/MD5.h"

std::string checkText(const std::string& name, std::int32_t score, std::int32_t r) {
    // The game identifier 113, then the name and score, the salt of ten
    // hexadecimal digits 73815290b7, and r, all in decimal as "%d" writes them.
    return "113" + name + std::to_string(score) + "73815290b7" + std::to_string(r);
}

std::string checkValue(const std::string& name, std::int32_t score, std::int32_t r) {
    unsigned char digest[md5DigestSize];
    md5OfString(checkText(name, score, r).c_str(), digest);
    return md5Text(digest);
}
