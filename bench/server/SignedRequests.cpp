// Prints COUNT distinct submission paths signed as the game signs them, one a
// line, for the load generator to replay: each one is a new score.
//
// usage: signed_requests COUNT

#include "hiscore/CheckValue.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const long count = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: signed_requests COUNT\n");
        return 1;
    }
    for (long i = 0; i < count; ++i) {
        const std::string player = "Bench" + std::to_string(i % 1000);
        const auto score = static_cast<std::int32_t>(1 + i % 50000);
        const auto rand = static_cast<std::int32_t>(i);
        std::printf("/score2003.php?gid=113&player=%s&score=%d&email=bench@example.org&rand=%d"
                    "&check=%s\n",
                    player.c_str(), static_cast<int>(score), static_cast<int>(rand),
                    checkValue(player, score, rand).c_str());
    }
    return 0;
}
