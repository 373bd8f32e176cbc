#pragma once
// Submissions per client: a bucket of `perMinute` requests that refills evenly
// over a minute, for each IPv4 address and each IPv6 /64 network (one machine
// commonly holds a whole /64). Memory is bounded and each request costs the
// same however many clients there are: the clients are kept in the order of
// their last request, and the one unheard of longest is forgotten when the
// table is full (first those idle for a minute, whose bucket is full again
// anyway).

#include <chrono>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    // Clients remembered at most: some 100 bytes each.
    static constexpr std::size_t defaultCapacity = 100000;

    // perMinute 0: no limit.
    explicit RateLimiter(int perMinute, std::size_t capacity = defaultCapacity)
        : perMinute_(perMinute), capacity_(capacity == 0 ? 1 : capacity) {}

    // 0 when the request may go ahead (and is counted), otherwise the whole
    // seconds to wait before the next one will.
    std::int64_t secondsToWait(const std::string& address, Clock::time_point now);

    // The clients remembered now.
    std::size_t clients();

    // The key `address` is counted under: an IPv4 address as it is, an IPv6
    // address as its /64 network ("2001:db8:1:2::/64").
    static std::string clientKey(const std::string& address);

  private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
        std::list<std::string>::iterator place; // in `recent_`
    };
    void forgetIdle(Clock::time_point now);

    int perMinute_;
    std::size_t capacity_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::list<std::string> recent_; // keys, the most recent request first
};
