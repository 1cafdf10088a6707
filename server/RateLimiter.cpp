/*
 * Refills each bucket on demand from the seconds since its last use, so no timer is needed; one
 * lock covers the buckets and the call count.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace zoomix::cloud {

std::int64_t RateLimiter::Take(const std::string& key, double nowSeconds) {
  std::lock_guard lock(mutex_);
  if (++takes_ % 4096 == 0) DropFullBuckets(nowSeconds);
  auto [it, added] = buckets_.try_emplace(key, Bucket{limit_.burst, nowSeconds});
  Bucket& b = it->second;
  b.tokens = std::min(limit_.burst, b.tokens + std::max(0.0, nowSeconds - b.updated) * limit_.perSecond);
  b.updated = nowSeconds;
  if (b.tokens >= 1.0) {
    b.tokens -= 1.0;
    return 0;
  }
  // Rounds the wait up: 0.25 tokens at 0.1 per second lacks 7.5 seconds and answers 8.
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil((1.0 - b.tokens) / limit_.perSecond)));
}

// Take calls this with mutex_ already held.
void RateLimiter::DropFullBuckets(double nowSeconds) {
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    const double tokens = it->second.tokens + (nowSeconds - it->second.updated) * limit_.perSecond;
    it = tokens >= limit_.burst ? buckets_.erase(it) : std::next(it);
  }
}

}  // namespace zoomix::cloud
