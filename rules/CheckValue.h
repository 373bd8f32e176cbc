#pragma once

#include <cstdint>
#include <string>

// The check value that signs a high-score request: plain C++ over MD5, shared
// by the game, which signs, and the score server, which verifies.

// "113" + name + score + salt + r, no separators: the text the check value digests.
std::string checkText(const std::string& name, std::int32_t score, std::int32_t r);
// The MD5 of checkText as 32 lowercase hexadecimal digits.
std::string checkValue(const std::string& name, std::int32_t score, std::int32_t r);
