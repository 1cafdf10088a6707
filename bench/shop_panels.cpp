// Cost of the shop panels in the running gameplay scene (real content, the zoo floor behind them,
// draw calls thrown away: engine CPU only): opening a shop with every item listed (every animal
// discovered, every zone opened), which redisplays every item and fills the visible cells; a
// redisplay after a purchase; and scrolling the open list at a swipe's pace and a fling's.
// Pictures come from the baked atlases, texts are rendered. One core, release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/discarding_device.h"
#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameplayScene.h"
#include "game/catalog/AnimalManager.h"
#include "game/shops/AnimalShopController.h"
#include "game/shops/PowerUpShopController.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix::bench {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

// The gameplay scene booted on a fresh data folder with every animal discovered and every zone
// opened, so each shop lists all it can.
struct ShopGame {
  std::unique_ptr<RenderDevice> device;
  std::string dataDir;
  float direction = 1.0f;

  ShopGame() {
    Log::SetEcho(false);
    Engine::Reset();
    SceneManager::Reset();
    Input::Reset();
    dataDir = (std::filesystem::temp_directory_path() / ("zoomix-bench-shops-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dataDir);
    Paths::SetDataDir(dataDir);
    Paths::SetContentDir(ZOOMIX_CONTENT_DIR);
    Prefs::Reload();
    Random::InitState(7);
    Clock::SetFixed(638'461'440'000'000'000LL);
    Paths::SetAssetsDir(ZOOMIX_BAKED_ASSETS_DIR);
    std::string error;
    if (!Sprites::LoadAllAtlases(&error)) Log::Warning("bench: " + error);
    device = std::make_unique<DiscardingDevice>(kWidth, kHeight);
    RenderDevice::SetCurrent(device.get());
    Screen::SetSize(kWidth, kHeight);
    Application::InstallSystems();
    RenderPipeline::SetDrawingEnabled(true);
    RegisterGameplayScene();
    SceneManager::LoadScene(kGameplaySceneBuildIndex);
    Frames(60);
    PlayerManager& pm = *PlayerManager::Instance();
    for (std::int32_t id : AnimalManager::Instance()->GetAnimalOrderList()) {
      for (int level = 1; level <= 3; ++level) pm.UpdateAccountAnimalData(id, level, 0);
    }
    while (pm.Player().PlayerZones.size() < 3) pm.Player().PlayerZones.emplace_back(static_cast<int>(pm.Player().PlayerZones.size()));
    PlayerPrefsManager::SetTUTORIAL_PART2_UNLOCK(1);
    pm.SetGold(1e6f);
    pm.SetDiamond(100);
  }
  ~ShopGame() {
    Engine::Reset();
    SceneManager::Reset();
    RenderDevice::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  void Frame() {
    Engine::Frame(kFrame);
    if (RenderPipeline::drewLastFrame()) device->Present();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void ScrollFrame(AbstractShopController& shop, float speed) {
    RectTransform* content = shop.list()->scrollRect()->content();
    const float end = content->size().y - shop.GetItemsViewPortHeight();
    float y = content->anchoredPosition().y + direction * speed * kFrame;
    if (y >= end || y <= 0.0f) {
      direction = -direction;
      y = y >= end ? end : 0.0f;
    }
    content->SetAnchoredPosition({0, y});
    Frame();
  }
};

template <class Shop>
void RunOpen(benchmark::State& state) {
  ShopGame game;
  Shop& shop = *Shop::Instance();
  for (auto _ : state) {
    shop.TogglePanel(true);
    game.Frame();
    state.PauseTiming();
    shop.TogglePanel(false);
    game.Frames(50);  // the closing pop ends and the panel hides
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(shop.rows().size());
}

// The frames of the opening pop (0.7 s) after the first, per frame.
template <class Shop>
void RunPop(benchmark::State& state) {
  ShopGame game;
  Shop& shop = *Shop::Instance();
  constexpr int kPopFrames = 42;
  for (auto _ : state) {
    state.PauseTiming();
    shop.TogglePanel(true);
    game.Frame();
    state.ResumeTiming();
    game.Frames(kPopFrames);
    state.PauseTiming();
    shop.TogglePanel(false);
    game.Frames(50);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPopFrames);
}

template <class Shop>
void RunRedisplay(benchmark::State& state) {
  ShopGame game;
  Shop& shop = *Shop::Instance();
  shop.TogglePanel(true);
  game.Frames(50);
  for (auto _ : state) {
    shop.DisplayItems();
    game.Frame();
  }
}

template <class Shop>
void RunScroll(benchmark::State& state, float speed) {
  ShopGame game;
  Shop& shop = *Shop::Instance();
  shop.TogglePanel(true);
  game.Frames(50);
  for (auto _ : state) game.ScrollFrame(shop, speed);
  state.counters["cells"] = static_cast<double>(shop.list()->cells().size());
}

// The floor alone with the shops closed, for the difference.
void BM_GameplayFrameShopsClosed_EngineOnly(benchmark::State& state) {
  ShopGame game;
  for (auto _ : state) game.Frame();
}
void BM_AnimalShopOpen_EngineOnly(benchmark::State& state) { RunOpen<AnimalShopController>(state); }
void BM_AnimalShopPopFrames_EngineOnly(benchmark::State& state) { RunPop<AnimalShopController>(state); }
void BM_AnimalShopRedisplay_EngineOnly(benchmark::State& state) { RunRedisplay<AnimalShopController>(state); }
void BM_AnimalShopSwipe_EngineOnly(benchmark::State& state) { RunScroll<AnimalShopController>(state, 3000); }
void BM_AnimalShopFling_EngineOnly(benchmark::State& state) { RunScroll<AnimalShopController>(state, 20000); }
void BM_PowerUpShopOpen_EngineOnly(benchmark::State& state) { RunOpen<PowerUpShopController>(state); }
void BM_PowerUpShopSwipe_EngineOnly(benchmark::State& state) { RunScroll<PowerUpShopController>(state, 3000); }

BENCHMARK(BM_GameplayFrameShopsClosed_EngineOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimalShopOpen_EngineOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimalShopPopFrames_EngineOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimalShopRedisplay_EngineOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimalShopSwipe_EngineOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimalShopFling_EngineOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PowerUpShopOpen_EngineOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PowerUpShopSwipe_EngineOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zoomix::bench

BENCHMARK_MAIN();
