#pragma once
// Submissions per client address: a bucket of `perMinute` requests for each
// address that refills evenly over a minute.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    // perMinute 0: no limit.
    explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

    // 0 when the request may go ahead (and is counted), otherwise the whole
    // seconds to wait before the next one will.
    std::int64_t secondsToWait(const std::string& address, Clock::time_point now);

  private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };
    void forgetIdleAddresses(Clock::time_point now);

    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};
