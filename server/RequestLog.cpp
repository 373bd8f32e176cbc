/*
 * Builds the server's log lines and writes them to standard error. Both line builders start with a
 * UTC time and pass client and path through printable. writeLogLine writes each line whole under
 * one lock.
 */
#include "server/RequestLog.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace {

constexpr std::size_t maxLoggedField = 200;

// Cuts the field to 200 bytes, then turns spaces, control bytes and bytes above '~' into '?', so a
// field never splits the space-separated line. An empty field becomes "-", so each line keeps its
// number of fields.
std::string printable(const std::string& text) {
    std::string shown = text.substr(0, maxLoggedField);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x21 || byte > 0x7e)
            c = '?';
    }
    return shown.empty() ? "-" : shown;
}

std::string utcTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    // gmtime_r fills the caller's tm rather than a shared one, so threads logging at once never
    // overwrite each other's time.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
} // namespace

std::string requestLogLine(std::chrono::system_clock::time_point when, const std::string& client,
                           const std::string& method, const std::string& path, int status,
                           std::optional<double> milliseconds) {
    char duration[32] = "-";
    if (milliseconds)
        std::snprintf(duration, sizeof duration, "%.1fms", *milliseconds);
    return utcTime(when) + " " + printable(client) + " " + printable(method) + " " +
           printable(path) + " " + std::to_string(status) + " " + duration;
}

std::string unavailableLogLine(std::chrono::system_clock::time_point when,
                               const std::string& client, const std::string& path,
                               const std::string& cause) {
    // The cause comes from the database, never from the request: its spaces stay.
    std::string shown = cause.substr(0, 500);
    // Only line breaks are replaced, so the cause, cut to 500 bytes, can never become a second log
    // line.
    for (char& c : shown)
        if (c == '\n' || c == '\r')
            c = ' ';
    return utcTime(when) + " " + printable(client) + " " + printable(path) + " 503 cause: " + shown;
}

void writeLogLine(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "%s\n", line.c_str());
    // Flushed while the lock is still held, so the whole line is out before another thread writes.
    std::fflush(stderr);
}
