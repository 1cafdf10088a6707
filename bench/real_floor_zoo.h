// The real game's zoo for the frame, start-up and idle benchmarks: the gameplay scene with every
// zone and world open and 16 animals in each of the 15 worlds, the baked art.
//
//   const std::string dir = PrepareFullZooDataDir();   // a data folder whose record holds the zoo
//   UseRealFloorZoo(dir);                              // ZooSceneBuilder() now builds the game
//
// The zoo is made once by playing the gameplay scene headless on a fresh record (every zone and
// world opened, the animals put on the floor through their spawners) and saving it; a benchmark
// then starts the gameplay scene on that folder, so it restores the zoo as a player's restart does.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/startup_zoo_scene.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameplayScene.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/SpawnManager.h"
#include "game/progress/TutorialManager.h"
#include "game/state/MessagePanel.h"
#include "game/state/PlayerManager.h"

namespace zoomix::bench {

constexpr int kAnimalsPerWorld = 16;

// Opens every zone and world of the running gameplay scene and puts `perWorld` babies of a species
// of each world on its floor.
inline void FillFullZoo(int perWorld = kAnimalsPerWorld) {
  ZoneManager* zones = ZoneManager::Instance();
  PlayerManager* player = PlayerManager::Instance();
  const AnimalManager* animals = AnimalManager::Instance();
  SpawnManager* spawns = SpawnManager::Instance();
  if (!zones || !player || !animals || !spawns) return;
  for (int zone = 0; zone < zones->GetNumberOfZone(); ++zone) {
    const ZoneData* data = zones->GetZoneData(zone);
    if (!data) continue;
    if (zone > 0 && !data->WorldDatas.empty()) zones->UnlockNewZone(zone, data->WorldDatas.front().id);
    for (const WorldData& world : data->WorldDatas) {
      player->ChangeWorldUnlockStatus(world.id);
      for (const AnimalData& entry : animals->AnimalDatas()) {
        if (entry.animalType.worldIndex != world.id || entry.level != 1) continue;
        spawns->SpawnSpecificAnimalInSpawner(entry, perWorld);
        break;
      }
    }
  }
}

// Points the game's folders at `dataDir`, the content and the baked art, with a fixed seed. The
// tutorial counts as finished, as `zoomix --skip-tutorial` does: a record in the middle of lesson
// 1 starts a new game, which would throw the zoo away at every start.
inline void UseGameFolders(const std::string& dataDir) {
  TutorialManager::skipLessons = true;
  Paths::SetDataDir(dataDir);
  Paths::SetContentDir(ZOOMIX_CONTENT_DIR);
  Paths::SetAssetsDir(ZOOMIX_BAKED_ASSETS_DIR);
  Prefs::Reload();
  Random::InitState(7);
}

// Animals on the floor of the running gameplay scene.
inline int FloorAnimalCount() {
  const SpawnManager* spawns = SpawnManager::Instance();
  return spawns ? static_cast<int>(spawns->ActiveAnimals().size()) : 0;
}

// Makes a fresh data folder in the temporary directory and plays the gameplay scene headless in
// this process until its record holds the full zoo, then saves it and resets the engine. Returns
// the folder, or "" when the zoo could not be made (the reason in *error).
inline std::string PrepareFullZooDataDir(std::string* error = nullptr) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zoomix-bench-zoo-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    if (error) *error = "cannot make a temporary data folder";
    return "";
  }
  const std::string dir = pattern;
  Log::SetEcho(false);
  Engine::Reset();
  Input::Reset();
  MessagePanel::Reset();
  UseGameFolders(dir);
  NullRenderDevice device(540, 960);
  RenderDevice::SetCurrent(&device);
  Screen::SetSize(device.outputWidth(), device.outputHeight());
  Application::InstallSystems();
  Sprites::LoadAllAtlases();
  RegisterGameplayScene();
  SceneManager::LoadScene(kGameplaySceneBuildIndex);
  for (int i = 0; i < 30; ++i) Engine::Frame(1.0f / 60.0f);  // starts, the zones restore
  FillFullZoo();
  for (int i = 0; i < 120; ++i) Engine::Frame(1.0f / 60.0f);  // the animals come out of their baskets
  const int animals = FloorAnimalCount();
  bool saved = false;
  if (PlayerManager* player = PlayerManager::Instance()) saved = player->SavePlayerDataNow();
  Prefs::Save();
  Engine::Reset();
  SceneManager::Reset();
  RenderDevice::SetCurrent(nullptr);
  if (!saved || animals < kAnimalsPerWorld) {
    if (error) *error = "the full zoo was not made (" + std::to_string(animals) + " animals, saved: " + (saved ? "yes" : "no") + ")";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return "";
  }
  return dir;
}

// From now on ZooSceneBuilder() builds the gameplay scene on `dataDir` (the ZooSceneOptions do not
// apply: the record says what is on the floor, and its animals walk and pay as in the game).
inline void UseRealFloorZoo(const std::string& dataDir) {
  ZooSceneBuilder() = [dataDir](Scene& scene, const ZooSceneOptions&) {
    UseGameFolders(dataDir);
    Sprites::LoadAllAtlases();
    RegisterGameplayScene();  // the scenes the game may load from here (a restart, a cut scene)
    BuildGameplayScene(scene);
  };
}

}  // namespace zoomix::bench
