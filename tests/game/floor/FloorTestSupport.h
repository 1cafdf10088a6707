// Shared setup of the zoo floor scenarios: the gameplay scene booted by the GameHarness on the real
// content on a 540 x 960 screen, and a player's hands: spawn an animal at a spot, tap it, carry it
// onto another through its touch handlers at their screen points.
#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/WorldManager.h"
#include "game/state/PlayerManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix::test {

class FloorTest : public ::testing::Test {
 protected:
  // `assetsDir` empty: placeholder pictures, so a scenario never depends on what the build baked.
  void Boot(const std::string& dataDir = "", const std::string& assetsDir = "") {
    Screen::SetSize(540, 960);
    GameHarnessOptions options;
    options.contentDir = ZOOMIX_CONTENT_DIR;
    options.dataDir = dataDir;
    options.assetsDir = assetsDir;
    game_.emplace(options);
    game_->Boot();
    // The zones restore and start their deliveries a few frames in.
    ASSERT_TRUE(game_->RunUntil([] { return Spawner(0) && Spawner(0)->restored(); }, 2.0f));
  }
  void TearDown() override { game_.reset(); }

  GameHarness& game() { return *game_; }
  static PlayerManager& pm() { return *PlayerManager::Instance(); }
  static SpawnManager& spawns() { return *SpawnManager::Instance(); }
  static AnimalSpawner* Spawner(int zone) {
    ZoneManager* zones = ZoneManager::Instance();
    if (!zones || static_cast<std::size_t>(zone) >= zones->ZoneList().size()) return nullptr;
    return zones->ZoneList()[static_cast<std::size_t>(zone)]->animalSpawner;
  }
  static const AnimalData& Entry(int id, int level) { return *AnimalManager::Instance()->GetAnimalData(id, level); }
  static std::int32_t Count(int id, int level) {
    const AccountAnimalData* r = pm().GetAccountAnimalData(id, level);
    return r ? r->Quantity : 0;
  }
  // An animal on the floor at a spot, counted in the record.
  static Animal* Spawn(int id, int level, Vector3 at) {
    const AnimalData& d = Entry(id, level);
    const int zone = ZoneManager::Instance()->GetZoneIndexOfWorld(d.animalType.worldIndex);
    return Spawner(zone)->SpawnAnimal(d, at, false, true, false, false);
  }
  static PointerEventData PointerAt(Vector3 world) {
    PointerEventData e;
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    e.position = Vector2(s.x, s.y);
    e.pressPosition = e.position;
    return e;
  }
  static void Tap(Animal& a) {
    const PointerEventData e = PointerAt(a.transform().position());
    a.OnPointerDown(e);
    a.OnPointerUp(e);
  }
  static void Carry(Animal& from, Animal& onto) {
    PointerEventData e = PointerAt(from.transform().position());
    from.OnPointerDown(e);
    e = PointerAt(onto.transform().position());
    e.dragging = true;
    from.OnPointerDrag(e);
    from.OnPointerUp(e);
  }
  static int ActiveIn(int world) { return spawns().CountPopulation(world); }

  std::optional<GameHarness> game_;
};

}  // namespace zoomix::test
