// ServerSettings: the tuning of one cloud server. The defaults are for a real server; tests and
// benchmarks lower the password cost, move the clock and change the limits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "server/RateLimiter.h"
#include "server/Secrets.h"

namespace zoomix::cloud {

struct ServerSettings {
  PasswordCost passwordCost = PasswordCost::Interactive();
  std::int64_t accessTokenSeconds = 30 * 86400;  // a sign-in lasts like a phone's social session
  std::int64_t sessionTokenSeconds = 86400;      // a backend session; the game connects again after it
  std::size_t maxBodyBytes = 1024 * 1024;        // larger request bodies get 413
  RateLimit perAddress{50, 200};
  RateLimit perUser{10, 60};
  int keepSaves = 20;                 // cloud copies kept per user
  std::size_t maxAnalyticsEvents = 500;  // per upload
  // Worker threads. Each open connection holds one while it is kept alive, so this bounds the
  // clients served at once.
  int threads = 64;
  // Seconds since 1970 (UTC); empty: the system clock.
  std::function<double()> now;
  // One line per request (method, path, status, time; never a header or a body); empty: quiet.
  std::function<void(const std::string&)> log;

  double Now() const;
  std::int64_t UnixNow() const;
};

}  // namespace zoomix::cloud
