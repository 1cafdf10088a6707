/*
 * Runs a cloud server inside the test process and boots games that talk to it. The store is opened
 * once and outlives each server object, so accounts and saves persist across Stop and Start.
 * Register goes over HTTP and needs the server up, while LatestRecord and SaveCount read the store
 * directly and also work while it is down. Device::Run fills the process-wide OnlineSettings
 * before it boots a harness, and WaitFor drives that harness until the server's answers have come
 * in.
 */
#include "tests/game/online/OnlineTestCloud.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "game/online/OnlineSettings.h"
#include "game/online/SocialLoginManager.h"

namespace zoomix::test {

OnlineTestCloud::OnlineTestCloud() : store_(database_.Open()) { Start(); }
OnlineTestCloud::~OnlineTestCloud() { Stop(); }

void OnlineTestCloud::Start() {
  cloud::ServerSettings settings = cloud::test::CloudTestServer::TestSettings();
  server_ = std::make_unique<cloud::CloudServer>(*store_, settings);
  // port_ starts at 0 and keeps what Bind returns, so a later Start asks for the same port again
  // and URLs handed out earlier stay valid.
  port_ = server_->Bind("127.0.0.1", port_);
  server_->Start();
}

void OnlineTestCloud::Stop() {
  // Lets the destructor run after a test has already stopped the server itself.
  if (!server_) return;
  server_->Stop();
  server_.reset();
}

void OnlineTestCloud::Register(const std::string& name) {
  httplib::Client client("127.0.0.1", port_);
  const nlohmann::json credentials = {{"name", name}, {"password", "password-" + name}};
  auto res = client.Post("/auth/register", credentials.dump(), "application/json");
  // A fatal assertion leaves just this function; the calling test runs on with the failure
  // recorded.
  ASSERT_TRUE(res && res->status == 201) << name;
}

nlohmann::json OnlineTestCloud::LatestRecord(const std::string& name) {
  const auto user = store_->FindUserIdByAccountName(name);
  if (!user) return nullptr;
  const auto save = store_->LatestSave(*user);
  return save ? nlohmann::json::parse(save->data) : nlohmann::json();
}

std::size_t OnlineTestCloud::SaveCount(const std::string& name) {
  const auto user = store_->FindUserIdByAccountName(name);
  return user ? store_->ListSaves(*user).size() : 0;
}

Device::Device(const std::string& name) {
  std::random_device rd;
  dataDir_ = (std::filesystem::temp_directory_path() /
              ("zoomix-device-" + name + "-" + std::to_string(rd()) + std::to_string(rd())))
                 .string();
  std::filesystem::create_directories(dataDir_);
}

Device::~Device() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(dataDir_, ec);
}

std::unique_ptr<GameHarness> Device::Run(const std::string& url, const std::string& account, std::int64_t utcNow) {
  OnlineSettings settings;
  settings.backendUrl = url;
  settings.account = account;
  // Has to match the password that Register builds from the same name.
  settings.password = account.empty() ? "" : "password-" + account;
  settings.quitFlushSeconds = 2.0;
  OnlineSettings::Set(settings);
  SocialLoginManager::ResetRun();
  GameHarnessOptions options;
  options.contentDir = ZOOMIX_FIXTURES_DIR "/scene/content";
  options.dataDir = dataDir_;
  options.utcNow = utcNow;
  options.echoLog = std::getenv("ZOOMIX_TEST_ECHO") != nullptr;
  auto game = std::make_unique<GameHarness>(options);
  game->Boot();
  return game;
}

bool WaitFor(GameHarness& game, const std::function<bool()>& pred, double realSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (pred()) return true;
    game.Step(1.0f / 60.0f);
    // Gives the server threads time to answer. Each pass advances the game by about 16.7 ms but
    // sleeps 2 ms, so game time can run well ahead of wall time.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One last check, since the final step may have fulfilled the condition just as the deadline
  // passed.
  return pred();
}

}  // namespace zoomix::test
