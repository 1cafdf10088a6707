// CloudTestServer: a cloud server on a loopback port over a fresh store, for the server tests.
// The store is a SQLite file in a temporary folder, or a schema of its own on the PostgreSQL
// server named by ZOOMIX_TEST_POSTGRES_URL (.ci/run starts one). The clock is the test's, the
// password cost the lowest and the limits out of the way unless a test sets them.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "server/CloudServer.h"
#include "server/Store.h"

namespace zoomix::cloud::test {

// "sqlite" or "postgresql"; a fresh, migrated store at each Open.
class TestDatabase {
 public:
  explicit TestDatabase(std::string kind);
  ~TestDatabase();
  // Empty when this kind cannot run here (no PostgreSQL server given).
  static std::string Unavailable(const std::string& kind);
  // The --db value of the database; every store opened on it shares its tables.
  const std::string& Url() const { return url_; }
  std::unique_ptr<Store> Open() const;

 private:
  std::string kind_;
  std::string folder_;
  std::string schema_;
  std::string url_;
};

// A test run once per store kind (the parameter: "sqlite" or "postgresql"), skipped where that kind
// cannot run here; each test gets a database of its own and a store open on it.
class StoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    const std::string why = TestDatabase::Unavailable(GetParam());
    if (!why.empty()) GTEST_SKIP() << why;
    database_ = std::make_unique<TestDatabase>(GetParam());
    store_ = database_->Open();
  }

  std::unique_ptr<TestDatabase> database_;
  std::unique_ptr<Store> store_;
};

struct Answer {
  int status = 0;  // 0: no answer
  nlohmann::json body;
  std::string retryAfter;
};

class CloudTestServer {
 public:
  explicit CloudTestServer(Store& store, ServerSettings settings = TestSettings());
  static ServerSettings TestSettings();

  int Port() const { return port_; }
  void AdvanceClock(double seconds) { clock_->store(clock_->load() + seconds); }
  std::int64_t Now() const { return static_cast<std::int64_t>(clock_->load()); }

  Answer Post(const std::string& path, const nlohmann::json& body, const std::string& session = "") const;
  Answer PostRaw(const std::string& path, const std::string& body, const std::string& session = "") const;
  // Registers NAME (password "password-NAME"), signs in and connects: the session token.
  std::string SignUp(const std::string& name) const;
  Answer Event(const std::string& session, const std::string& eventKey,
               const nlohmann::json& attributes = nlohmann::json::object()) const;

 private:
  std::shared_ptr<std::atomic<double>> clock_;
  std::unique_ptr<CloudServer> server_;
  int port_ = 0;
};

// A readable cloud record: the player record of the fixtures with this play time.
nlohmann::json CloudRecord(std::int64_t playtime, std::int64_t lastsync = 1700000000);

}  // namespace zoomix::cloud::test
