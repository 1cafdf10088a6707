/*
 * Builds throwaway databases and an in-process cloud server for the tests, and talks to that
 * server over real HTTP. A database object reduces either store kind to one URL, creates the
 * folder or schema behind it, and removes it again on destruction. The server object replaces the
 * clock in its settings with one the test moves, then binds and starts. Requests go through
 * PostRaw, which turns a reply, or the lack of one, into an Answer. SignUp chains three requests,
 * each login step feeding the next, into the session token that later calls pass along.
 */
#include "tests/server/CloudTestServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "server/SqlDatabase.h"
#include "server/SqlStore.h"

namespace zoomix::cloud::test {

namespace {

std::string RandomSuffix() {
  std::random_device rd;
  return std::to_string(rd()) + std::to_string(rd());
}

// A variable that is set but empty counts as unset.
const char* PostgresUrl() {
  const char* url = std::getenv("ZOOMIX_TEST_POSTGRES_URL");
  return url && *url ? url : nullptr;
}

}  // namespace

std::string TestDatabase::Unavailable(const std::string& kind) {
  if (kind == "postgresql" && !PostgresUrl()) {
    return "no PostgreSQL server: set ZOOMIX_TEST_POSTGRES_URL (.ci/run starts one)";
  }
  return "";
}

// Kinds other than "sqlite" take the PostgreSQL branch, which needs a non-null PostgresUrl, so
// callers ask Unavailable first.
TestDatabase::TestDatabase(std::string kind) : kind_(std::move(kind)) {
  if (kind_ == "sqlite") {
    folder_ = (std::filesystem::temp_directory_path() / ("zoomix-cloud-test-" + RandomSuffix())).string();
    std::filesystem::create_directories(folder_);
    url_ = "sqlite:" + folder_ + "/cloud.sqlite";
  } else {
    const std::string base = PostgresUrl();
    schema_ = "test_" + RandomSuffix();
    OpenPostgresDatabase(base, 1)->Acquire()->Exec("CREATE SCHEMA " + schema_);
    url_ = base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
  }
}

TestDatabase::~TestDatabase() {
  if (!folder_.empty()) {
    // Errors go to ec because an exception leaving a destructor would end the whole test run; the
    // catch below is there for the same reason.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  if (!schema_.empty()) {
    try {
      OpenPostgresDatabase(PostgresUrl(), 1)->Acquire()->Exec("DROP SCHEMA " + schema_ + " CASCADE");
    } catch (const std::exception&) {
    }
  }
}

std::unique_ptr<Store> TestDatabase::Open() const { return OpenStore(url_, 8); }

ServerSettings CloudTestServer::TestSettings() {
  ServerSettings s;
  s.passwordCost = PasswordCost::Minimum();
  s.perAddress = {1e6, 1e6};
  s.perUser = {1e6, 1e6};
  s.threads = 72;
  return s;
}

CloudTestServer::CloudTestServer(Store& store, ServerSettings settings)
    : clock_(std::make_shared<std::atomic<double>>(1800000000.0)) {
  // The lambda shares ownership of the clock, so AdvanceClock changes what the running server
  // reads next. A now function passed in by the caller is overwritten.
  settings.now = [clock = clock_] { return clock->load(); };
  server_ = std::make_unique<CloudServer>(store, settings);
  // Port 0 lets the system pick a free port, so servers in parallel tests do not collide.
  port_ = server_->Bind("127.0.0.1", 0);
  server_->Start();
}

Answer CloudTestServer::PostRaw(const std::string& path, const std::string& body, const std::string& session) const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(20);
  httplib::Headers headers;
  if (!session.empty()) headers.emplace("Authorization", "Bearer " + session);
  Answer answer;
  if (auto res = client.Post(path.c_str(), headers, body, "application/json")) {
    answer.status = res->status;
    // Parsing without exceptions turns a body that is not JSON into a discarded value, so a test
    // can still check the status.
    answer.body = nlohmann::json::parse(res->body, nullptr, false);
    answer.retryAfter = res->get_header_value("Retry-After");
  }
  return answer;
}

Answer CloudTestServer::Post(const std::string& path, const nlohmann::json& body, const std::string& session) const {
  return PostRaw(path, body.dump(), session);
}

std::string CloudTestServer::SignUp(const std::string& name) const {
  const nlohmann::json credentials = {{"name", name}, {"password", "password-" + name}};
  // EXPECT, since ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(Post("/auth/register", credentials).status, 201) << name;
  const Answer login = Post("/auth/login", credentials);
  EXPECT_EQ(login.status, 200) << name;
  const Answer connect = Post("/v1/connect", {{"accessToken", login.body.value("accessToken", "")}});
  EXPECT_EQ(connect.status, 200) << name;
  return connect.body.value("authToken", "");
}

Answer CloudTestServer::Event(const std::string& session, const std::string& eventKey,
                              const nlohmann::json& attributes) const {
  return Post("/v1/event", {{"eventKey", eventKey}, {"attributes", attributes}}, session);
}

nlohmann::json CloudRecord(std::int64_t playtime, std::int64_t lastsync) {
  // The fixture is read once per process, while each call parses its own copy to edit.
  static const std::string fixture = [] {
    std::ifstream in(std::string(ZOOMIX_FIXTURES_DIR) + "/record/full_record.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }();
  nlohmann::json player = nlohmann::json::parse(fixture);
  player["Playtime"] = playtime;
  // The player record travels as JSON text inside the JSON record, hence the inner dump.
  return {{"player", player.dump()}, {"achievement", "[]"}, {"lastsync", lastsync}, {"coinprod", "12.5K"}};
}

}  // namespace zoomix::cloud::test
