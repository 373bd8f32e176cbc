// Start-up and frame benchmark of the game against the floor (FloorFrames):
// time from exec to the first drawn main-menu frame (the floor: its first
// frame), frames per second in the main menu and in a classic game (the
// floor: its only picture), and resident memory, each measured side by side
// in one run and reported as the median and the best of several rounds with
// the ratio to the floor. Both programs run unpaced (VELDRIN_NO_FRAME_PACING), the game
// with a frame on every turn (VELDRIN_CONTINUOUS_FRAMES), with the
// silent sound driver, on the X server in DISPLAY (1280 x 1024 x 24 expected).
// Both report their frames on standard error ("frame STATE NANOSECONDS").
// Each further run folder given (another build, e.g. before a change) takes
// its turn in every round too and gets tables of its own against the same
// floor runs.
//
// usage: startup_frame_bench RUN_DIR FLOOR_PROGRAM [ROUNDS [OTHER_RUN_DIR...]]
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
namespace fs = std::filesystem;

constexpr int inMainMenu = 1; // the game's state codes, as reported
constexpr int playing = 3;
constexpr auto settleTime = milliseconds(1000);
constexpr auto countTime = milliseconds(3000);

long long nanosecondsOf(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

struct FrameRate {
    double perSecond = 0;
    double cpuMilliseconds = 0; // per frame
};

// A program started with its standard error on a pipe, whose frame lines are
// collected as they come.
class Child {
  public:
    Child(const std::string& program, const fs::path& folder) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        started = Clock::now();
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDERR_FILENO);
            int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            close(fds[0]);
            if (chdir(folder.c_str()) == 0)
                execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        readEnd = fds[0];
    }
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            if (!exited(milliseconds(5000)))
                kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (readEnd >= 0)
            close(readEnd);
    }

    // Reads frame lines until `deadline`; false when the program has gone.
    bool collectUntil(Clock::time_point deadline) {
        for (;;) {
            auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return true;
            pollfd entry{readEnd, POLLIN, 0};
            if (poll(&entry, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char buffer[4096];
            ssize_t got = read(readEnd, buffer, sizeof buffer);
            if (got <= 0)
                return false;
            pending.append(buffer, static_cast<std::size_t>(got));
            takeLines();
        }
    }
    // Waits (at most `limit`) for the first frame in `state`; its time.
    std::optional<long long> firstFrameIn(int state, milliseconds limit) {
        auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            for (const auto& frame : frames)
                if (frame.first == state)
                    return frame.second;
            if (!collectUntil(std::min(deadline, Clock::now() + milliseconds(20))))
                return std::nullopt;
        }
        return std::nullopt;
    }
    // Frames per second in `state` over `countTime`, after `settleTime`, and
    // the CPU time (all threads) the program took per frame meanwhile, which a
    // busy machine disturbs less than the frame rate.
    FrameRate frameRate(int state) {
        auto from = Clock::now() + settleTime;
        collectUntil(from);
        double cpuBefore = cpuSeconds();
        collectUntil(from + countTime);
        double cpuAfter = cpuSeconds();
        collectUntil(Clock::now() + milliseconds(100)); // lines still in the pipe
        int count = 0;
        for (const auto& frame : frames)
            if (frame.first == state && frame.second >= nanosecondsOf(from) &&
                frame.second < nanosecondsOf(from + countTime))
                ++count;
        FrameRate rate;
        rate.perSecond = count / std::chrono::duration<double>(countTime).count();
        rate.cpuMilliseconds = count > 0 ? (cpuAfter - cpuBefore) * 1000 / count : 0;
        return rate;
    }
    // Resident memory in MiB.
    double residentMiB() const {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0)
                return std::atof(line.c_str() + 6) / 1024.0;
        return 0;
    }
    long long startedAt() const { return nanosecondsOf(started); }
    // User and system time of the process, all threads, in seconds.
    double cpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long long ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14) // utime and stime
                ticks += std::atoll(field.c_str());
        return static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
    }

  private:
    bool exited(milliseconds limit) {
        auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return true;
            }
            collectUntil(Clock::now() + milliseconds(20)); // keep the pipe drained
        }
        return false;
    }
    void takeLines() {
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::istringstream line(pending.substr(0, end));
            pending.erase(0, end + 1);
            std::string word;
            int state;
            long long at;
            if (line >> word >> state >> at && word == "frame")
                frames.emplace_back(state, at);
        }
    }

    pid_t pid = -1;
    int readEnd = -1;
    Clock::time_point started;
    std::string pending;
    std::vector<std::pair<int, long long>> frames;
};

struct Round {
    double startSeconds = 0;
    double menuFps = 0;
    double gameFps = 0;
    double menuCpu = 0; // milliseconds per frame
    double gameCpu = 0;
    double menuMiB = 0;
    double gameMiB = 0;
};

void xdotool(const std::string& arguments) {
    std::string command = "xdotool " + arguments;
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "failed: %s\n", command.c_str());
}

std::optional<Round> floorRound(const std::string& program, const fs::path& folder) {
    Child floor(program, folder);
    auto first = floor.firstFrameIn(0, milliseconds(10000));
    if (!first)
        return std::nullopt;
    Round round;
    round.startSeconds = (*first - floor.startedAt()) / 1e9;
    FrameRate rate = floor.frameRate(0);
    round.menuFps = round.gameFps = rate.perSecond;
    round.menuCpu = round.gameCpu = rate.cpuMilliseconds;
    round.menuMiB = round.gameMiB = floor.residentMiB();
    return round;
}

std::optional<Round> gameRound(const std::string& program, const fs::path& folder) {
    xdotool("mousemove 5 5"); // on no menu item, so Enter takes the first: a new game
    Child game(program, folder);
    auto first = game.firstFrameIn(inMainMenu, milliseconds(10000));
    if (!first)
        return std::nullopt;
    Round round;
    round.startSeconds = (*first - game.startedAt()) / 1e9;
    FrameRate menu = game.frameRate(inMainMenu);
    round.menuFps = menu.perSecond;
    round.menuCpu = menu.cpuMilliseconds;
    round.menuMiB = game.residentMiB();
    xdotool("keydown Return sleep 0.1 keyup Return");
    if (!game.firstFrameIn(playing, milliseconds(10000)))
        return std::nullopt;
    xdotool("mousemove 640 512"); // the board seen straight on
    FrameRate play = game.frameRate(playing);
    round.gameFps = play.perSecond;
    round.gameCpu = play.cpuMilliseconds;
    round.gameMiB = game.residentMiB();
    return round;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The best of the rounds: the smallest time, CPU time and memory, the highest
// frame rate.
double best(std::vector<double> values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}
double highest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

using Summary = double (*)(std::vector<double>);

void printTable(const char* title, const std::string& game, const std::vector<Round>& games,
                const std::vector<Round>& floors, Summary summary) {
    const bool bestOf = summary == best;
    auto column = [&](const std::vector<Round>& runs, double Round::*field, bool rate = false) {
        std::vector<double> values;
        for (const Round& r : runs)
            values.push_back(r.*field);
        return bestOf && rate ? highest(values) : summary(values);
    };
    double floorStart = column(floors, &Round::startSeconds);
    double floorFps = column(floors, &Round::menuFps, true);
    double floorCpu = column(floors, &Round::menuCpu);
    double floorMiB = column(floors, &Round::menuMiB);
    double start = column(games, &Round::startSeconds);
    double menuFps = column(games, &Round::menuFps, true);
    double gameFps = column(games, &Round::gameFps, true);
    double menuCpu = column(games, &Round::menuCpu);
    double gameCpu = column(games, &Round::gameCpu);
    double menuMiB = column(games, &Round::menuMiB);
    double gameMiB = column(games, &Round::gameMiB);
    std::printf("\n%s\n%-6s of %2zu rounds     game     floor   ratio\n", game.c_str(), title,
                games.size());
    std::printf("first main menu (s)   %7.3f  %7.3f   %.2fx\n", start, floorStart,
                start / floorStart);
    std::printf("main menu (frames/s)  %7.0f  %7.0f   %.2fx frame time\n", menuFps, floorFps,
                floorFps / menuFps);
    std::printf("classic game (fr./s)  %7.0f  %7.0f   %.2fx frame time\n", gameFps, floorFps,
                floorFps / gameFps);
    std::printf("main menu (CPU ms/fr) %7.2f  %7.2f   %.2fx\n", menuCpu, floorCpu,
                menuCpu / floorCpu);
    std::printf("classic game (CPU ms) %7.2f  %7.2f   %.2fx\n", gameCpu, floorCpu,
                gameCpu / floorCpu);
    std::printf("resident, menu (MiB)  %7.1f  %7.1f   %+.1f MiB\n", menuMiB, floorMiB,
                menuMiB - floorMiB);
    std::printf("resident, game (MiB)  %7.1f  %7.1f   %+.1f MiB\n", gameMiB, floorMiB,
                gameMiB - floorMiB);
}

fs::path prepareFolder(const fs::path& runDir) {
    fs::path folder =
        fs::temp_directory_path() / ("startup-frame-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const char* item : {"game.mnu", "options.mnu", "mahjong", "tex", "sound"})
        fs::create_symlink(runDir / item, folder / item);
    std::ofstream(folder / "config.cfg")
        << "RESOLUTION: 1280 1024 24\nMUSIC VOLUME: 32\nSFX VOLUME: 128\nBACKGROUND: 0\n"
           "PLAYLIST: 1\nsound\\lotus.mod\n";
    return folder;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUN_DIR FLOOR_PROGRAM [ROUNDS [OTHER_RUN_DIR...]]\n",
                     argv[0]);
        return 2;
    }
    std::vector<fs::path> runDirs{fs::absolute(argv[1])};
    for (int i = 4; i < argc; ++i)
        runDirs.push_back(fs::absolute(argv[i]));
    std::string floorProgram = fs::absolute(argv[2]).string();
    int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    setenv("VELDRIN_AUDIO", "nosound", 1);
    setenv("VELDRIN_FRAME_REPORT", "1", 1);
    setenv("VELDRIN_NO_FRAME_PACING", "1", 1);
    setenv("VELDRIN_CONTINUOUS_FRAMES", "1", 1); // frames also while nothing moves
    fs::path folder = prepareFolder(runDirs.front());

    std::vector<std::vector<Round>> games(runDirs.size());
    std::vector<Round> floors;
    for (int i = 0; i < rounds; ++i) {
        // Side by side: one floor run, then one run of each game, in every round.
        auto floor = floorRound(floorProgram, folder);
        if (!floor) {
            std::fprintf(stderr, "round %d: the floor gave no frames\n", i + 1);
            fs::remove_all(folder);
            return 1;
        }
        std::printf("round %d: floor %.3f s, %.0f fps (%.1f ms CPU), %.1f MiB\n", i + 1,
                    floor->startSeconds, floor->menuFps, floor->menuCpu, floor->menuMiB);
        floors.push_back(*floor);
        for (std::size_t g = 0; g < runDirs.size(); ++g) {
            auto game = gameRound((runDirs[g] / "game").string(), folder);
            if (!game) {
                std::fprintf(stderr, "round %d: %s gave no frames\n", i + 1, runDirs[g].c_str());
                fs::remove_all(folder);
                return 1;
            }
            std::printf("  %s: %.3f s, menu %.0f fps (%.1f ms CPU), game %.0f fps (%.1f ms CPU), "
                        "%.1f/%.1f MiB\n",
                        runDirs[g].c_str(), game->startSeconds, game->menuFps, game->menuCpu,
                        game->gameFps, game->gameCpu, game->menuMiB, game->gameMiB);
            std::fflush(stdout);
            games[g].push_back(*game);
        }
    }
    fs::remove_all(folder);

    for (std::size_t g = 0; g < runDirs.size(); ++g)
        printTable("median", runDirs[g].string(), games[g], floors, median);
    // On a busy machine the best round shows the cost with the least
    // disturbance from other work.
    for (std::size_t g = 0; g < runDirs.size(); ++g)
        printTable("best", runDirs[g].string(), games[g], floors, best);
    return 0;
}
