// RateLimit: how many requests of one kind each client address may make: a
// bucket of `perMinute` tokens per address, refilled evenly over a minute of
// the server's clock, one token a request. Zero a minute is no limit. At most
// kMaxAddresses addresses are kept; when there are more, the buckets that
// have filled up again are forgotten first (they limit nothing). Any thread.
#pragma once
#include <ctime>
#include <map>
#include <mutex>
#include <string>

namespace server {

class RateLimit {
public:
    static constexpr size_t kMaxAddresses = 10000;

    explicit RateLimit(int perMinute) : _perMinute(perMinute) {}

    // Takes a token of `address` at server time `now`; false when its bucket is empty.
    bool take(const std::string& address, std::time_t now);
    int perMinute() const { return _perMinute; }

private:
    struct Bucket {
        double tokens;
        std::time_t last;
    };
    double refilled(const Bucket& bucket, std::time_t now) const;

    const int _perMinute;
    std::mutex _mutex;
    std::map<std::string, Bucket> _buckets;
};

}  // namespace server
