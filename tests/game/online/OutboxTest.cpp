// The outbox of durable requests: a save sent while the server is down is delivered once the
// server is back, and after a game restart, exactly once each; a broken outbox file is set aside.
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "game/online/BackendManager.h"
#include "game/state/PlayerManager.h"
#include "platform/backend/HttpBackendClient.h"
#include "platform/backend/Outbox.h"
#include "tests/game/online/OnlineTestCloud.h"

namespace zoomix::test {
namespace {

constexpr std::int64_t kStart = 638'461'440'000'000'000LL;

HttpBackendClient* Client() { return dynamic_cast<HttpBackendClient*>(BackendManager::Instance()->client()); }

// The events (saves) waiting in the outbox file; analytics batches wait there too and are not counted.
std::size_t EventsWaiting(const std::string& file) {
  const auto text = Files::ReadAllText(file);
  if (!text) return 0;
  const nlohmann::json outbox = nlohmann::json::parse(*text, nullptr, false);
  std::size_t count = 0;
  if (outbox.is_object() && outbox.contains("entries") && outbox["entries"].is_array()) {
    for (const nlohmann::json& entry : outbox["entries"]) count += entry.value("path", "") == "/v1/event" ? 1 : 0;
  }
  return count;
}

TEST(OutboxTest, ASaveSentWhileTheServerIsDownArrivesOnceWhenItIsBackAndAfterARestart) {
  OnlineTestCloud cloud;
  Device phone("phone");
  cloud.Register("alice");
  auto game = phone.Run(cloud.Url(), "alice", kStart);
  ASSERT_TRUE(WaitFor(*game, [] { return BackendManager::Instance()->IsAuthenticated(); }));
  ASSERT_TRUE(WaitFor(*game, [&] { return cloud.SaveCount("alice") == 1 && Client()->outboxSize() == 0; }));

  // Down: the save waits in the outbox file; back: it arrives, once.
  cloud.Stop();
  PlayerManager::Instance()->SetGold(500.0f);
  game->Pause(true);
  game->Pause(false);
  ASSERT_TRUE(WaitFor(*game, [&] { return game->LogContains(BackendManager::kUnreachableText); }));
  EXPECT_EQ(EventsWaiting(game->DataFile("backend_outbox.json")), 1u);
  cloud.Start();
  Client()->RetryNow();
  ASSERT_TRUE(WaitFor(*game, [&] { return Client()->outboxSize() == 0; }));
  EXPECT_EQ(cloud.SaveCount("alice"), 2u);

  // Down again, and the game quits before it could deliver: the next run delivers it, once.
  cloud.Stop();
  PlayerManager::Instance()->SetGold(600.0f);
  game->Pause(true);
  game->Pause(false);
  game.reset();  // the quit's own upload waits in the outbox too
  EXPECT_EQ(EventsWaiting(phone.dataDir() + "/backend_outbox.json"), 2u);
  cloud.Start();
  game = phone.Run(cloud.Url(), "", kStart);  // the kept social session signs in quietly
  ASSERT_TRUE(WaitFor(*game, [&] { return BackendManager::Instance()->IsAuthenticated() && Client()->outboxSize() == 0; }));
  game->Step(0.5f);
  EXPECT_EQ(cloud.SaveCount("alice"), 4u);
  const nlohmann::json last = cloud.LatestRecord("alice");
  EXPECT_NE(last["player"].get<std::string>().find("600"), std::string::npos);
}

TEST(OutboxTest, ABrokenOutboxFileIsSetAsideNotOverwritten) {
  Device phone("phone");
  const std::string path = phone.dataDir() + "/backend_outbox.json";
  ASSERT_TRUE(Files::WriteAllText(path, "{\"entries\": [ {\"id\": "));
  Outbox outbox(path);
  EXPECT_EQ(outbox.size(), 0u);
  EXPECT_NE(outbox.TakeProblem().find("cannot be read"), std::string::npos);
  EXPECT_EQ(Files::ReadAllText(path + ".broken").value_or(""), "{\"entries\": [ {\"id\": ");
}

}  // namespace
}  // namespace zoomix::test
