#include "game/GameplayScene.h"

#include "game/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/audio/AudioManager.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/AnimalTables.h"
#include "game/catalog/ContentJson.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ItemTables.h"
#include "game/localize/LangController.h"
#include "game/catalog/ZoneManager.h"
#include "game/catalog/ZoneTables.h"
#include "game/floor/AnimationManager.h"
#include "game/floor/CoinSpawner.h"
#include "game/floor/GroundManager.h"
#include "game/floor/HeroRemoverManager.h"
#include "game/floor/JailManager.h"
#include "game/floor/MatchingSystem.h"
#include "game/floor/ShowCaseManager.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/TreeTimerManager.h"
#include "game/floor/WorldManager.h"
#include "game/floor/WorldSwitcher.h"
#include "game/catalog/AchievementTables.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/NotificationService.h"
#include "game/screens/AchievementPanel.h"
#include "game/progress/TutorialManager.h"
#include "game/rewards/AdsManager.h"
#include "game/screens/DoubleIdleCoin.h"
#include "game/screens/UIManager.h"
#include "game/script/PluginsManager.h"
#include "game/shops/AnimalShopController.h"
#include "game/state/CheckDateManager.h"
#include "game/state/InternalSetting.h"
#include "game/state/KeeperManager.h"
#include "game/record/Player.h"
#include "game/state/PlayerManager.h"
#ifdef ZOOMIX_DEV_TOOLS
#include "game/debug/DebugScript.h"
#include "game/debug/SkipTimeManager.h"
#include "game/debug/SkipTimeManagerView.h"
#include "game/debug/Test.h"
#include "game/debug/TestView.h"
#endif

namespace zoomix {
namespace {

// Builds the zone objects (one WorldManager with its spawner per zone) once ZoneManager has read
// the zone table in its start step; created after ZoneManager, so it starts after it.
class ZoneWorldsStarter : public Component {
 public:
  void Start() override {
    if (ZoneManager* zones = ZoneManager::Instance()) WorldManager::BuildZones(*zones);
  }
};

bool autoplay = false;

template <class T>
T* AddManager(const char* name) {
  return GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

void SetAutoplay(bool on) {
  autoplay = on;
  if (on) AutoPlayer::DriveWallClock();
}

void RegisterGameplayScene() { SceneManager::RegisterScene(kGameplaySceneBuildIndex, "Gameplay", BuildGameplayScene); }

void BuildGameplayScene(Scene& /*scene*/) {
  // App-wide objects first: they keep themselves across scene loads and a second one removes itself.
  AddManager<InternalSetting>("InternalSetting");
  AddManager<PluginsManager>("PluginsManager");
  AddManager<LangController>("LangController");
  AddManager<AudioManager>("AudioManager");
  AddManager<AdsManager>("AdsManager");
  AddManager<NotificationService>("NotificationService");
  // The catalogues read their tables before the player manager reads the record.
  AddManager<AnimalManager>("AnimalManager");
  AddManager<ItemManager>("ItemManager");
  AddManager<PlayerManager>("PlayerManager");
  AddManager<AchievementManager>("AchievementManager");
  AddManager<KeeperManager>("KeeperManager");
  AddManager<TutorialManager>("TutorialManager");
  // The zoo floor: the camera and world view, the pool, the ground test, coins, jails, merging.
  AddManager<WorldSwitcher>("WorldSwitcher");
  AddManager<SpawnManager>("SpawnManager");
  AddManager<GroundManager>("GroundManager");
  AddManager<CoinSpawner>("CoinSpawner");
  AddManager<TreeTimerManager>("TreeTimerManager");
  AddManager<JailManager>("JailManager");
  AddManager<AnimationManager>("AnimationManager");
  AddManager<HeroRemoverManager>("HeroRemoverManager");
  AddManager<ShowCaseManager>("ShowCaseManager");
  AddManager<MatchingSystem>("Matching System");
  AddManager<ZoneManager>("ZoneManager");
  AddManager<ZoneWorldsStarter>("ZoneWorlds");
  AddManager<AnimalShopController>("AnimalShopController");
  AddManager<CheckDateManager>("CheckDateManager");
  AddManager<UIManager>("UIManager");
  AddManager<AchievementPanel>("AchievementPanel");
  if (autoplay) AddManager<AutoPlayer>("AutoPlayer");
  AddManager<DoubleIdleCoin>("DoubleIdleCoin");
#ifdef ZOOMIX_DEV_TOOLS
  GameObject* debug = GameObject::Create("DebugPanels");
  debug->AddComponent<SkipTimeManager>();
  debug->AddComponent<Test>();
  // The console (back-quote) and the panels' windows, shown and hidden together.
  debug->AddComponent<DebugScript>();
  debug->AddComponent<SkipTimeManagerView>();
  debug->AddComponent<TestView>();
#endif
}

void CheckStartContent() {
  ParseAnimalDatas(LoadContentText("animalData"));
  ParseAnimalOrder(LoadContentText("animalOrder"));
  ParseItemsData(LoadContentText("ItemsData"));
  ParsePowerUpData(LoadContentText("PowerUpData"));
  ParseDressItemData(LoadContentText("DressItemData"));
  ParseZoneData(LoadContentText("zoneData"));
  LoadContentText("localize");
  ParseAchievementData(LoadContentText(kAchievementDataResource));
  Player::ResetPlayer();
}

}  // namespace zoomix
