#include "server/RateLimit.h"

#include <algorithm>

namespace server {

double RateLimit::refilled(const Bucket& bucket, std::time_t now) const {
    // A clock that went back refills nothing.
    const double seconds = std::max<double>(0, static_cast<double>(now - bucket.last));
    return std::min<double>(_perMinute, bucket.tokens + seconds * _perMinute / 60.0);
}

bool RateLimit::take(const std::string& address, std::time_t now) {
    if (_perMinute <= 0) return true;
    std::lock_guard<std::mutex> lock(_mutex);
    if (_buckets.size() >= kMaxAddresses && !_buckets.count(address)) {
        std::erase_if(_buckets, [&](const auto& entry) { return refilled(entry.second, now) >= _perMinute; });
        // Still full of busy addresses: half of them are forgotten, so the map stays bounded.
        if (_buckets.size() >= kMaxAddresses) {
            auto it = _buckets.begin();
            for (size_t i = 0; i < kMaxAddresses / 2; ++i) it = _buckets.erase(it);
        }
    }
    auto [it, added] = _buckets.try_emplace(address, Bucket{static_cast<double>(_perMinute), now});
    Bucket& bucket = it->second;
    bucket.tokens = refilled(bucket, now);
    bucket.last = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

}  // namespace server
