#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

// The high-score request the game sends and the score server takes:
//   GET /score2003.php?gid=113&player=NAME&score=N&email=ADDRESS&rand=R&check=MD5
// with the numbers in decimal as "%d" writes them and the check value of
// rules/CheckValue.h, and the table page the dialog shows as its caption.

constexpr const char* submissionPath = "/score2003.php";
constexpr const char* tablePath = "/hiscore2003.php";

// The game's number: gid, and the first digits the check value digests.
constexpr std::int32_t gameId = 113;

// The query's keys, in the order the game writes them.
constexpr std::array<const char*, 6> submissionKeys = {"gid",   "player", "score",
                                                       "email", "rand",   "check"};

// The buffers the dialog reads its fields into, terminating NUL included: the
// name is read as at most 19 characters, the e-mail address as at most 59.
constexpr std::size_t nameBufferSize = 20;
constexpr std::size_t emailBufferSize = 60;
// The longest name and e-mail address a request carries, in characters.
constexpr std::size_t maxPlayerLength = nameBufferSize - 1;
constexpr std::size_t maxEmailLength = emailBufferSize - 1;

// The score is the game's 32-bit signed `highScore`.
constexpr std::int64_t maxSubmittedScore = std::numeric_limits<std::int32_t>::max();

// rand = a * b + c from three successive draws of the game's generator, each
// from 0 to randDrawMax, so it fits in 32 bits.
constexpr std::int32_t randDrawMax = 32767;
constexpr std::int64_t maxSubmittedRand = std::int64_t{randDrawMax} * randDrawMax + randDrawMax;
static_assert(maxSubmittedRand <= std::numeric_limits<std::int32_t>::max());

// What a name may hold: ASCII letters and digits. Never depends on the locale
// or on the sign of char.
constexpr bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
// What an e-mail address may hold: those, dots and '@' (of which a request
// carries exactly one).
constexpr bool isEmailCharacter(char c) {
    return isNameCharacter(c) || c == '.' || c == '@';
}

// The request's path and query, submissionPath first. Nothing is escaped: after
// the dialog's checks the name holds only letters and digits, the address only
// letters, digits, dots and one '@'.
std::string submissionTarget(const std::string& name, std::int32_t score, const std::string& email,
                             std::int32_t r);
