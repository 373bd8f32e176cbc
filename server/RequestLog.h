#pragma once
// One line on standard error per request. The query is never written, so
// e-mail addresses never reach the log.

#include <chrono>
#include <optional>
#include <string>

// "2026-12-12T18:30:05Z 127.0.0.1 GET /score2003.php 200 1.4ms": control
// characters and bytes from 128 up in the client's method and path become '?',
// and each is cut to 200 bytes, so a request cannot forge or flood log lines.
// An empty duration (the HTTP library answered on its own) is written as "-".
std::string requestLogLine(std::chrono::system_clock::time_point when, const std::string& client,
                           const std::string& method, const std::string& path, int status,
                           std::optional<double> milliseconds);

// "2026-12-12T18:30:05Z 127.0.0.1 /score2003.php 503 cause: disk full (...)":
// why a request was answered 503, beside its request's line.
std::string unavailableLogLine(std::chrono::system_clock::time_point when,
                               const std::string& client, const std::string& path,
                               const std::string& cause);

// Writes one whole line to standard error, never interleaved with another.
void writeLogLine(const std::string& line);
