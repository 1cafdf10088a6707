// Shared setup of the main-screen scenarios: the gameplay scene booted by the GameHarness on the
// real content on a 540 x 960 screen, waited for until the main screen has linked to the managers,
// and a finger for the screen's buttons by object name.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/WorldSwitcher.h"
#include "game/progress/TutorialManager.h"
#include "game/screens/UIManager.h"
#include "game/state/PlayerManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix::test {

class ScreensTest : public ::testing::Test {
 protected:
  // `assetsDir` empty: placeholder pictures, so a scenario never depends on what the build baked.
  void Boot(const std::string& dataDir = "", const std::string& assetsDir = "") {
    Screen::SetSize(540, 960);
    GameHarnessOptions options;
    options.contentDir = ZOOMIX_CONTENT_DIR;
    options.dataDir = dataDir;
    options.assetsDir = assetsDir;
    options.utcNow = start_;
    game_.emplace(options);
    game_->Boot();
    ASSERT_TRUE(game_->RunUntil([] { return !ui().mapIconList.empty(); }, 2.0f));
  }
  void TearDown() override { game_.reset(); }

  GameHarness& game() { return *game_; }
  static PlayerManager& pm() { return *PlayerManager::Instance(); }
  static UIManager& ui() { return *UIManager::Instance(); }
  static ZoneManager& zones() { return *ZoneManager::Instance(); }
  static WorldSwitcher& switcher() { return *WorldSwitcher::Instance(); }

  // The named object under the main screen (a path of names below the screen's root).
  static GameObject* UiObject(const std::string& path) {
    Transform* found = ui().transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  }
  // A tap on the button at that path; false when it is missing, hidden or greyed.
  static bool Tap(const std::string& path) {
    GameObject* object = UiObject(path);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button || !object->activeInHierarchy() || !button->IsInteractable()) return false;
    button->Click();
    return true;
  }
  // The lucky-wheel and dressing-room buttons show once the player owns the third species' Teen
  // and Hero; the record is given both and the main screen checks again.
  static void OwnWheelAndDressingRoomAnimals() {
    if (!pm().HasAnimal(3, 2)) pm().UpdateAccountAnimalData(3, 2, 1);
    if (!pm().HasAnimal(3, 3)) pm().UpdateAccountAnimalData(3, 3, 1);
    TutorialManager::Instance()->CheckAnimalConditionForButtonUnlock();
  }
  void WaitForSwitch() {
    ASSERT_TRUE(game().RunUntil([] { return !WorldSwitcher::Instance()->Transitioning(); }, 3.0f));
  }

  std::int64_t start_ = 638'461'440'000'000'000LL;  // 2024-03-14 10:00:00 UTC
  std::optional<GameHarness> game_;
};

}  // namespace zoomix::test
