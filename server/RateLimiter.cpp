#include "server/RateLimiter.h"

#include <cmath>

namespace {
// Past this many addresses, those whose bucket is full again are dropped, so a
// flood from many addresses cannot grow the table without bound.
constexpr std::size_t addressesKept = 10000;
} // namespace

std::int64_t RateLimiter::secondsToWait(const std::string& address, Clock::time_point now) {
    if (perMinute_ <= 0)
        return 0;
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= addressesKept)
        forgetIdleAddresses(now);
    const double perSecond = perMinute_ / 60.0;
    auto [entry, isNew] = buckets_.try_emplace(address, Bucket{double(perMinute_), now});
    Bucket& bucket = entry->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.tokens = std::min<double>(perMinute_, bucket.tokens + elapsed * perSecond);
    bucket.updated = now;
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return 0;
    }
    return static_cast<std::int64_t>(std::ceil((1.0 - bucket.tokens) / perSecond));
}

void RateLimiter::forgetIdleAddresses(Clock::time_point now) {
    const auto refill = std::chrono::minutes(1);
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        if (now - it->second.updated >= refill)
            it = buckets_.erase(it);
        else
            ++it;
    }
}
