// The full zoo of the real game for the floor-frame benchmarks (bench_floor_frame here, and its
// browser counterpart bench/web/WebFloorFrame.cpp): the gameplay scene on a fresh data folder with
// every zone and world open and 16 animals in each of the 15 worlds, walking and paying coins, the
// main screen over it. `discard` draws into a device that throws the pixels away (engine CPU only);
// otherwise SDL's software renderer draws them, headless.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/discarding_device.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameplayScene.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/SpawnManager.h"
#include "game/state/MessagePanel.h"
#include "game/state/PlayerManager.h"

namespace zoomix::bench {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kAnimalsPerWorld = 16;

// The gameplay scene on a fresh data folder, every zone and world opened and filled.
struct FullFloor {
  std::unique_ptr<RenderDevice> device;
  std::string dataDir;

  explicit FullFloor(bool discard) {
    Log::SetEcho(false);
    Engine::Reset();
    SceneManager::Reset();
    Input::Reset();
    MessagePanel::Reset();
    std::string pattern = (std::filesystem::temp_directory_path() / "zoomix-bench-floor-XXXXXX").string();
    dataDir = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    Files::CreateDirectories(dataDir);
    Paths::SetDataDir(dataDir);
    Paths::SetContentDir(ZOOMIX_CONTENT_DIR);
    Paths::SetAssetsDir(ZOOMIX_BAKED_ASSETS_DIR);
    Prefs::Reload();
    Random::InitState(7);
    device = InstallBenchDevice(discard, kWidth, kHeight);
    std::string error;
    Sprites::LoadAllAtlases(&error);
    RegisterGameplayScene();
    SceneManager::LoadScene(kGameplaySceneBuildIndex);
    for (int i = 0; i < 30; ++i) Frame();  // starts, the zones restore
    Fill();
    for (int i = 0; i < 120; ++i) Frame();  // the animals come out and start walking
  }

  ~FullFloor() {
    Engine::Reset();
    SceneManager::Reset();
    RenderDevice::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Every zone and world opened, then 16 babies of a species of each world on its floor.
  static void Fill() {
    ZoneManager* zones = ZoneManager::Instance();
    PlayerManager* player = PlayerManager::Instance();
    const AnimalManager* animals = AnimalManager::Instance();
    SpawnManager* spawns = SpawnManager::Instance();
    if (!zones || !player || !animals || !spawns) return;
    int worldIndex = 0;
    for (int zone = 0; zone < zones->GetNumberOfZone(); ++zone) {
      const ZoneData* data = zones->GetZoneData(zone);
      if (zone > 0 && data && !data->WorldDatas.empty()) zones->UnlockNewZone(zone, data->WorldDatas.front().id);
      for (const WorldData& world : data ? data->WorldDatas : std::vector<WorldData>{}) {
        player->ChangeWorldUnlockStatus(world.id);
        worldIndex = world.id;
        for (const AnimalData& entry : animals->AnimalDatas()) {
          if (entry.animalType.worldIndex != worldIndex || entry.level != 1) continue;
          spawns->SpawnSpecificAnimalInSpawner(entry, kAnimalsPerWorld);
          break;
        }
      }
    }
  }

  void Frame() {
    Engine::Frame(1.0f / 60.0f);
    if (RenderPipeline::drewLastFrame()) device->Present();
  }
};

}  // namespace zoomix::bench
