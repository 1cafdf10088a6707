// Shared setup of the reward scenarios (lucky wheel, double production, free diamonds): the main
// screen booted on a data folder whose ads.json gives one-second videos loading in 0.1 s, and a
// helper that waits for a started video to play to its end and pay.
#pragma once
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/ads/VideoOverlay.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace zoomix::test {

inline constexpr std::int64_t kSecondTicks = 10'000'000;
inline constexpr std::int64_t kHourTicks = 3600 * kSecondTicks;
inline constexpr std::int64_t kDayTicks = 24 * kHourTicks;

class RewardsTest : public ScreensTest {
 protected:
  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("zoomix-rewards-" + std::to_string(std::random_device{}()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dataDir_);
    std::ofstream(dataDir_ / "ads.json") << R"({"videoSeconds": 1, "firstNetwork": {"loadSeconds": 0.1},
                                              "secondNetwork": {"loadSeconds": 0.1}})";
    start_ += 10 * kHourTicks;  // 10:00 UTC, fourteen hours before midnight
    Boot(dataDir_.string());
    game().Step(0.3f);  // the first video is loaded
  }
  void TearDown() override {
    ScreensTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }
  // The app closes, the wall clock moves on, and the game starts again.
  void RestartAfter(std::int64_t ticks) {
    game().Quit();
    game().SetUtcNow(game().utcNow() + ticks);
    game().Restart();
    game().Step(0.3f);
  }
  // The main screen's videos panel pops open (its buttons take taps only while it is shown).
  void OpenVideos() {
    ui().OpenShop(ShopIcon::Ads);
    game().Step(0.8f);
  }
  // A video was asked for: it plays to its end and its reward arrives; false when none played.
  bool WatchVideo() {
    if (!game().RunUntil([] { return VideoOverlay::Current() != nullptr; }, 1.0f)) return false;
    game().RunUntil([] { return VideoOverlay::Current() == nullptr; }, 3.0f);
    game().Step(0.1f);
    return true;
  }

  std::filesystem::path dataDir_;
};

}  // namespace zoomix::test
