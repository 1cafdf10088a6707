#include "game/GameplayScene.h"

#include "game/AutoPlayer.h"
#include "game/CloudSignIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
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
#include "game/online/BackendManager.h"
#include "game/online/SocialLoginManager.h"
#include "game/online/AnalyticsManager.h"
#include "game/online/AnalyticsUploader.h"
#include "game/online/RedeemManager.h"
#include "game/catalog/AchievementTables.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/NotificationService.h"
#include "game/screens/AchievementPanel.h"
#include "game/progress/TutorialManager.h"
#include "game/rewards/AdsManager.h"
#include "game/screens/DoubleCoinProduction.h"
#include "game/screens/DoubleIdleCoin.h"
#include "game/screens/FreeDiamondsManager.h"
#include "game/screens/LuckyWheelManager.h"
#include "game/screens/SplashScene.h"
#include "game/screens/StartScreens.h"
#include "game/screens/StoryCanvasController.h"
#include "game/screens/SwitchSceneManager.h"
#include "game/screens/MenuPanels.h"
#include "game/screens/TutorialOverlay.h"
#include "game/screens/UIManager.h"
#include "game/script/PluginsManager.h"
#include "game/shops/ShopsInstaller.h"
#include "game/store/IAPController.h"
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

// Plays a zone's cut scene over the running gameplay scene when every animal of the zone has been
// collected, and writes into the record the gallery cells reached before it was loaded (the intro).
class CutScenePlayer : public Component {
 public:
  void Start() override {
    StoryGallery::ApplyPending();
    zones_ = ZoneManager::Instance();
    if (!zones_) return;
    listener_ = zones_->OnZoneCompleted.AddListener([this](std::int32_t zoneIndex) {
      SceneIndex scene{};
      // The scripted player reads no stories: a cut scene would cover its game until a tap.
      if (autoplay || !SwitchSceneManager::CutSceneOfZone(zoneIndex, &scene)) return;
      if (SceneManager::GetSceneByBuildIndex(static_cast<int>(scene))) return;  // already playing
      StartCoroutine(SwitchSceneManager::LoadScene(scene, LoadSceneMode::Additive));
    });
  }
  void OnDestroy() override {
    if (zones_ && ZoneManager::Instance() == zones_) zones_->OnZoneCompleted.RemoveListener(listener_);
  }

 private:
  ZoneManager* zones_ = nullptr;
  ListenerId listener_ = 0;
};

template <class T>
T* AddManager(const char* name) {
  return GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

void SetAutoplay(bool on) {
  autoplay = on;
  SplashScene::SetSkipIntro(on);
  if (on) AutoPlayer::DriveWallClock();
}

void RegisterGameplayScene() {
  SceneManager::RegisterScene(kGameplaySceneBuildIndex, "Gameplay", BuildGameplayScene);
  // The scenes the gameplay scene leads to or plays on top of.
  RegisterStartScenes();
}

void LoadFirstScene(bool skipSplash) {
  RegisterGameplayScene();
  std::string atlasError;
  if (skipSplash) {
    // The baked art, when the build has it; the scene draws placeholders for what is missing.
    if (!Sprites::LoadAllAtlases(&atlasError)) Log::Warning("Pictures: " + atlasError + "; placeholders are drawn");
    SceneManager::LoadScene(kGameplaySceneBuildIndex);
    return;
  }
  if (!Sprites::LoadAtlas("Splash", &atlasError)) Log::Warning("Pictures: " + atlasError + "; the splash draws a placeholder");
  SceneManager::LoadScene(static_cast<int>(SceneIndex::SplashScene));
}

void BuildGameplayScene(Scene& /*scene*/) {
  // App-wide objects first: they keep themselves across scene loads and a second one removes itself.
  AddManager<InternalSetting>("InternalSetting");
  AddManager<PluginsManager>("PluginsManager");
  AddManager<LangController>("LangController");
  AddManager<AudioManager>("AudioManager");
  AddManager<AdsManager>("AdsManager");
  // The cloud save: the backend client and the social login, kept for the whole run. Starting
  // the game over (an account switch, a cloud copy taken over) loads this scene anew.
  BackendManager::SetRestartGame([] { SceneManager::LoadScene(kGameplaySceneBuildIndex); });
  AddManager<BackendManager>("BackendManager");
  AddManager<SocialLoginManager>("SocialLoginManager");
  AddManager<IAPController>("IAPController");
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
  // The shops; the main screen's bottom bar opens them.
  InstallShops();
  AddManager<CutScenePlayer>("CutScenePlayer");
  AddManager<CheckDateManager>("CheckDateManager");
  AddManager<UIManager>("UIManager");
  AddManager<TutorialOverlay>("TutorialOverlay");
  // The settings panel's log-in button signs in to the cloud save.
  AddManager<CloudSignIn>("CloudSignIn");
  // Analytics: the trackers listen to the floor and the ads; the uploader sends to the backend.
  AddManager<AnalyticsManager>("AnalyticsManager");
  AddManager<AnalyticsUploader>("AnalyticsUploader");
  // The redeem window, closed until opened (the settings screen; F3 in developer builds).
  AddManager<RedeemManager>("RedeemManager");
  BuildMenuPanels();
  AddManager<AchievementPanel>("AchievementPanel");
  if (autoplay) AddManager<AutoPlayer>("AutoPlayer");
  AddManager<DoubleIdleCoin>("DoubleIdleCoin");
  // The rewards: the lucky wheel's panel, and the two offers of the videos panel.
  AddManager<LuckyWheelManager>("LuckyWheelManager");
  AddManager<DoubleCoinProduction>("DoubleCoinProduction");
  AddManager<FreeDiamondsManager>("FreeDiamondsManager");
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
