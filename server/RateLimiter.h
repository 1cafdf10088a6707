// RateLimiter: a token bucket per key (a user id or an address). Each request takes a token; the
// bucket refills at `perSecond` up to `burst`. A refused request learns how many whole seconds to
// wait. Buckets that are full again are dropped now and then, so the map stays small.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zoomix::cloud {

struct RateLimit {
  double perSecond = 10;
  double burst = 40;
};

class RateLimiter {
 public:
  explicit RateLimiter(RateLimit limit) : limit_(limit) {}
  // 0 when the request may go on, else the seconds until a token is back (at least 1).
  std::int64_t Take(const std::string& key, double nowSeconds);

 private:
  struct Bucket {
    double tokens;
    double updated;
  };
  void DropFullBuckets(double nowSeconds);

  RateLimit limit_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::uint64_t takes_ = 0;
};

}  // namespace zoomix::cloud
