#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

#include <arpa/inet.h>

std::string RateLimiter::clientKey(const std::string& address) {
    in6_addr ip6{};
    if (address.find(':') == std::string::npos || inet_pton(AF_INET6, address.c_str(), &ip6) != 1)
        return address;
    // An IPv4 address written as IPv6 (::ffff:a.b.c.d) is that IPv4 address.
    if (IN6_IS_ADDR_V4MAPPED(&ip6)) {
        char text[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, &ip6.s6_addr[12], text, sizeof text);
        return text;
    }
    std::fill(std::begin(ip6.s6_addr) + 8, std::end(ip6.s6_addr), 0);
    char text[INET6_ADDRSTRLEN];
    inet_ntop(AF_INET6, &ip6, text, sizeof text);
    return std::string(text) + "/64";
}

std::int64_t RateLimiter::secondsToWait(const std::string& address, Clock::time_point now) {
    if (perMinute_ <= 0)
        return 0;
    const std::string key = clientKey(address);
    std::lock_guard lock(mutex_);
    auto found = buckets_.find(key);
    if (found == buckets_.end()) {
        forgetIdle(now);
        if (buckets_.size() >= capacity_) {
            buckets_.erase(recent_.back());
            recent_.pop_back();
        }
        recent_.push_front(key);
        found = buckets_.emplace(key, Bucket{double(perMinute_), now, recent_.begin()}).first;
    } else {
        recent_.splice(recent_.begin(), recent_, found->second.place);
    }
    Bucket& bucket = found->second;
    const double perSecond = perMinute_ / 60.0;
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.tokens =
        std::min<double>(perMinute_, bucket.tokens + std::max(0.0, elapsed) * perSecond);
    bucket.updated = std::max(bucket.updated, now);
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return 0;
    }
    return static_cast<std::int64_t>(std::ceil((1.0 - bucket.tokens) / perSecond));
}

// At most the two least recent clients a new one: their buckets, full again
// after a minute, change nothing by being forgotten. Two per new client keeps
// the work per request fixed and still empties the table faster than it fills.
void RateLimiter::forgetIdle(Clock::time_point now) {
    for (int i = 0; i < 2 && !recent_.empty(); ++i) {
        const auto oldest = buckets_.find(recent_.back());
        if (now - oldest->second.updated < std::chrono::minutes(1))
            return;
        buckets_.erase(oldest);
        recent_.pop_back();
    }
}

std::size_t RateLimiter::clients() {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}
