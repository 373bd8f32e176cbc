#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

// What a command printed (standard error folded in) and its exit status (-1
// when it did not end normally).
struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs a shell command line; the caller quotes its words.
inline ProgramRun runCommand(const std::string& command) {
    ProgramRun result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        result.output += buffer.data();
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
