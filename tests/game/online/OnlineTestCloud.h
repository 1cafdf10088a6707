// OnlineTestCloud: the cloud server in the test process, on a loopback port that stays the same
// when the server is stopped and started again (a server that goes down and comes back), over a
// real SQLite file. Devices are data folders; each run of a device is a GameHarness on its folder
// signed in (or not) through OnlineSettings, as `zoomix --backend URL --account NAME` does.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/CloudServer.h"
#include "server/Store.h"
#include "tests/server/CloudTestServer.h"
#include "tests/support/GameHarness.h"

namespace zoomix::test {

class OnlineTestCloud {
 public:
  OnlineTestCloud();
  ~OnlineTestCloud();

  void Stop();
  void Start();
  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  cloud::Store& store() { return *store_; }

  // Makes an account (password "password-NAME") without connecting: its backend player is new.
  void Register(const std::string& name);
  // The newest cloud record of the account (null when it has none) and how many copies it has.
  nlohmann::json LatestRecord(const std::string& name);
  std::size_t SaveCount(const std::string& name);

 private:
  cloud::test::TestDatabase database_{"sqlite"};
  std::unique_ptr<cloud::Store> store_;
  std::unique_ptr<cloud::CloudServer> server_;
  int port_ = 0;
};

// A device: a data folder of its own, removed at the end.
class Device {
 public:
  explicit Device(const std::string& name);
  ~Device();
  // A run of the game on this device, signed in as `account` ("" for none) to `url`.
  std::unique_ptr<GameHarness> Run(const std::string& url, const std::string& account,
                                   std::int64_t utcNow = 638'461'440'000'000'000LL);
  const std::string& dataDir() const { return dataDir_; }

 private:
  std::string dataDir_;
};

// Steps frames of the game until `pred` holds, for up to `realSeconds` of wall time (the server
// answers on its own threads, in real time).
bool WaitFor(GameHarness& game, const std::function<bool()>& pred, double realSeconds = 10.0);

}  // namespace zoomix::test
