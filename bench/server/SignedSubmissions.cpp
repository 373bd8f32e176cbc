// Prints COUNT submission addresses (path and query) that the score server
// accepts, for requests FIRST to FIRST+COUNT-1: player bN, signed as the game
// signs. Equal numbers, equal requests; so a benchmark that needs only new
// submissions gives every load generator its own range.
//
//   signed_submissions FIRST COUNT

#include "rules/CheckValue.h"
#include "rules/SubmissionProtocol.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: signed_submissions FIRST COUNT\n", stderr);
        return 2;
    }
    const long long first = std::atoll(argv[1]);
    const long long count = std::atoll(argv[2]);
    if (first < 0 || count < 0 || first + count > 999999999999LL) {
        std::fputs("signed_submissions: FIRST and COUNT must be small non-negative numbers\n",
                   stderr);
        return 2;
    }
    for (long long n = first; n < first + count; ++n) {
        const std::string player = "b" + std::to_string(n);
        const auto score = static_cast<std::int32_t>(1 + n % 54000);
        const auto rand = static_cast<std::int32_t>(n % 1073741823);
        // The '@' percent-encoded, as a browser may send it.
        std::printf("%s?gid=%d&player=%s&score=%d&email=b%%40x.org&rand=%d&check=%s\n",
                    submissionPath, static_cast<int>(gameId), player.c_str(), score, rand,
                    checkValue(player, score, rand).c_str());
    }
    return 0;
}
