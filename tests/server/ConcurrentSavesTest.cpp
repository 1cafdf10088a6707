// Many saves at once from many users, on each store: every save gets its own version, each user
// keeps the newest 20 with the data saved under that version, and a save that cannot be written
// fails alone.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "server/Secrets.h"
#include "server/SqlDatabase.h"
#include "tests/server/CloudTestServer.h"

namespace zoomix::cloud::test {
namespace {

using nlohmann::json;

class ConcurrentSavesTest : public StoreTest {
 protected:
  std::string AddUser(const std::string& name) {
    const AccountRow account{NewId(), name, "not-a-hash"};
    EXPECT_TRUE(store_->CreateAccount(account, 1));
    return store_->LinkPlayer(account.id, NewId(), 1).userId;
  }
};

TEST_P(ConcurrentSavesTest, EverySaveGetsItsOwnVersionAndTheNewestTwentyKeepTheirData) {
  constexpr int kUsers = 6;
  constexpr int kThreadsPerUser = 4;
  constexpr int kSavesPerThread = 10;
  std::vector<std::string> users;
  for (int u = 0; u < kUsers; ++u) users.push_back(AddUser("user" + std::to_string(u)));

  std::mutex mutex;
  std::map<std::string, std::map<std::int64_t, std::string>> savedAs;  // user -> version -> data
  std::vector<std::string> failures;
  std::vector<std::thread> threads;
  for (int u = 0; u < kUsers; ++u) {
    for (int t = 0; t < kThreadsPerUser; ++t) {
      threads.emplace_back([&, u, t] {
        for (int i = 0; i < kSavesPerThread; ++i) {
          // Quotes, backslashes, a line break and text beyond ASCII travel intact.
          const std::string data =
              json{{"by", t}, {"n", i}, {"text", "say \"hi\" \\ back\nslash \u00e9 \u2603"}}.dump();
          try {
            const std::int64_t version = store_->AddSave(users[u], data, 100 + i, 20);
            std::lock_guard lock(mutex);
            const bool fresh = savedAs[users[u]].emplace(version, data).second;
            if (!fresh) failures.push_back("version " + std::to_string(version) + " given twice");
          } catch (const std::exception& e) {
            std::lock_guard lock(mutex);
            failures.push_back(e.what());
          }
        }
      });
    }
  }
  for (std::thread& th : threads) th.join();
  ASSERT_TRUE(failures.empty()) << failures.front();

  constexpr int kSaves = kThreadsPerUser * kSavesPerThread;
  for (const std::string& user : users) {
    const std::map<std::int64_t, std::string>& versions = savedAs[user];
    ASSERT_EQ(versions.size(), static_cast<std::size_t>(kSaves));
    EXPECT_EQ(versions.begin()->first, 1);
    EXPECT_EQ(versions.rbegin()->first, kSaves) << "the versions of one user count up without gaps";
    const std::vector<SaveRow> kept = store_->ListSaves(user);
    ASSERT_EQ(kept.size(), 20u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].version, kSaves - static_cast<std::int64_t>(i));
      EXPECT_EQ(kept[i].data, versions.at(kept[i].version)) << "version " << kept[i].version;
    }
    EXPECT_EQ(store_->LatestSave(user)->data, versions.at(kSaves));
  }
}

TEST_P(ConcurrentSavesTest, ASaveForAUserThatDoesNotExistFailsAndTheOthersGoOn) {
  const std::string real = AddUser("real");
  std::atomic<int> refused{0};
  std::atomic<int> saved{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        const std::string user = t % 2 == 0 ? real : "no-such-user-" + std::to_string(t);
        try {
          store_->AddSave(user, "{}", 1, 20);
          ++saved;
        } catch (const SqlError& e) {
          EXPECT_NE(std::string(e.what()).find("no backend user"), std::string::npos) << e.what();
          ++refused;
        }
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(saved.load(), 40);
  EXPECT_EQ(refused.load(), 40);
  EXPECT_EQ(store_->LatestSave(real)->version, 40);
}

// Look-ups always running keep the log from starting over by itself; the checkpoints must still
// keep it from growing with every save. 8,000 saves of 2 KB write about 24,000 pages to the log;
// with the checkpoints it starts over once it is past 8,000 (measured: at most 12,000 pages).
TEST(SqliteLogTest, StaysBoundedWhileLookUpsKeepReadingDuringSaves) {
  TestDatabase database("sqlite");
  std::unique_ptr<Store> store = database.Open();
  const AccountRow account{NewId(), "reader", "not-a-hash"};
  ASSERT_TRUE(store->CreateAccount(account, 1));
  const std::string user = store->LinkPlayer(account.id, NewId(), 1).userId;
  store->AddSave(user, "{}", 1, 20);

  std::atomic<bool> saving{true};
  std::vector<std::thread> readers;
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      while (saving) EXPECT_TRUE(store->LatestSave(user).has_value());
    });
  }
  const std::string data(2000, 'x');
  for (int i = 0; i < 8000; ++i) store->AddSave(user, data, 1, 20);
  saving = false;
  for (std::thread& th : readers) th.join();

  const std::string path = database.Url().substr(std::string("sqlite:").size()) + "-wal";
  const auto bytes = std::filesystem::file_size(path);
  EXPECT_LT(bytes, 16000u * 4120u) << "the log grew to " << bytes / 4120 << " pages";
  EXPECT_EQ(store->ListSaves(user).size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Stores, ConcurrentSavesTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace zoomix::cloud::test
