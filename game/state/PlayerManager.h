// PlayerManager: owns the player's record for the gameplay scene and is the one door through which
// the game changes it. It reads (or, on a first play, creates) the record when created and writes
// it back at once, pays for, delivers and refunds purchases, keeps the per-species animal counts,
// opens worlds, stores upgrade levels, computes the zoo's coins per second and counts play time.
// Reached through Instance().
//
// It is the bottom of the game's managers: it calls no screen, floor, shop, achievement or script.
// What changed is told through the events below (raised after the record changed; the screens,
// the floor and the achievements subscribe, see PlayerManagerLinks), and what it must ask is
// asked through two slots filled from above: the floor (SetFloorPort) and the item-script runner
// (SetItemScriptRunner).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/record/Player.h"

namespace zoomix {

struct ItemData;
class FloorPort;

// How a shop item is paid. CASH is the store's and is not handled here.
enum class PaymentType : std::int32_t { GOLD = 1, DIAMOND = 2, CASH = 3 };

class PlayerManager : public Component, public Singleton<PlayerManager> {
 public:
  // Runs an item's script ("item 12" names it in the log); false when the script failed.
  using ItemScriptRunner = std::function<bool(const std::string& script, const std::string& label)>;

  // ---- events, raised after the record changed ----
  Event<float> OnGoldChanged;                 // new gold balance (every change, refunds too)
  Event<float> OnDiamondChanged;              // new diamond balance
  Event<std::int32_t, std::int32_t, std::int32_t> OnAnimalCounted;  // animalId, level, increment
  Event<std::int32_t> OnWorldUnlocked;        // world index, raised once when it first opens
  // Zone index: its keeper, spawn-time, spawn-quality or jail level may have changed; listeners read
  // the record. Also raised for every zone after a failed script's record was restored.
  Event<std::int32_t> OnZoneLevelsChanged;
  Event<std::int32_t> OnTreeLevelChanged;     // world index
  Event<std::int32_t> OnWorldFull;            // world index: a bought animal was refused, world full
  // ---- what the achievements count ----
  Event<const std::string&, std::uint64_t> OnAchievementStep;  // code, amount (one-way increment)
  Event<const std::string&, std::int32_t> OnAchievementReset;  // code, level to go back to
  Event<std::int32_t> OnAnimalUnlocked;       // species id: its first Baby record was added
  // Minutes of this scene run so far (every minute); the longest run is kept by the achievements.
  Event<std::int64_t> OnRunMinute;
  // The zoo's coins per second as CoinPerSec just counted them.
  Event<std::uint64_t> OnCoinPerSecCounted;

  // ---- slots filled from above (null-safe when empty) ----
  // The floor's SpawnManager registers itself while it exists. Without a floor, animals cannot be
  // bought and the coins-per-second label is empty.
  static void SetFloorPort(FloorPort* port);
  static FloorPort* floorPort();
  // The script library registers its runner at start. Without one, an item with a script cannot
  // be delivered (an empty script needs none).
  static void SetItemScriptRunner(ItemScriptRunner runner);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The record and its parts.
  zoomix::Player& Player() { return player_; }
  const zoomix::Player& Player() const { return player_; }
  void SetPlayer(zoomix::Player player) { player_ = std::move(player); }
  zoomix::Inventory& Inventory() { return player_.Inventory; }
  std::vector<PlayerZone>& PlayerZones() { return player_.PlayerZones; }
  std::vector<bool>& galleryStatus() { return player_.galleryStatus; }
  std::vector<AccountWorldData>& AccountWorldDatas() { return player_.AccountWorldDatas; }
  std::vector<AccountAnimalData>& AccountAnimalDatas() { return player_.AccountAnimalDatas; }
  zoomix::TutorialSaveData& TutorialSaveData() { return player_.TutorialSaveData; }
  zoomix::LuckySpinSaveData& LuckySpinSaveData() { return player_.LuckySpinSaveData; }

  // Currencies. Raising gold counts the rise (rounded down) towards "AC22"; both raise their event.
  float Gold() const { return player_.gold; }
  void SetGold(float value);
  float Diamond() const { return player_.diamond; }
  void SetDiamond(float value);

  bool IsEnoughGold(const ItemData& itemData) const;
  bool IsEnoughDiamond(const ItemData& itemData) const;
  // Takes the price in the given currency; false (and nothing changed) when it cannot be paid.
  bool PayMoney(PaymentType paymentType, const ItemData& itemData);
  // Gives the current price back (raising the currency's event), without counting towards "AC22".
  void ReturnMoney(PaymentType paymentType, const ItemData& itemData);
  // Pays, delivers (runs the item's script and counts it in the inventory) and refunds when the
  // delivery fails: a full world, or a script that raises an error. True when bought.
  bool Buy(const ItemData& itemData, PaymentType paymentType);
  bool UpdateInfo(const ItemData& itemData);

  // Owned animals: one record per (species, level), first match in list order.
  void UpdateAccountAnimalData(std::int32_t animalId, std::int32_t level, std::int32_t increment);
  void AddDefaultCustom(std::int32_t animalId, std::int32_t animalLevel);
  AccountAnimalData* GetAccountAnimalData(std::int32_t animalId, std::int32_t level);
  void SetAccountAnimalItem(std::int32_t animalId, std::int32_t level, std::int32_t itemId);
  bool HasAnimal(std::int32_t animalId, std::int32_t level) const;
  bool IsItemEquipped(std::int32_t animalId, std::int32_t itemId) const;
  // The records whose species belongs to the zone (a zone index into the animal order).
  std::vector<AccountAnimalData> FilterAnimalByWorldIndex(std::int32_t zoneId) const;

  // Called by item scripts. The bool results tell the script bridge whether the call could be
  // carried out; a false one makes the script fail, so its purchase is refunded.
  bool BuyAnimalCondition(std::int32_t id, std::int32_t level) const;
  bool BuyAnimal(std::int32_t id, std::int32_t level);
  bool BuyDecoration(std::int32_t animalId, std::int32_t decorType);

  // Worlds and upgrade levels.
  bool CheckWorldUnlockStatus(std::int32_t worldIndex) const;
  void ChangeWorldUnlockStatus(std::int32_t worldIndex);
  bool SetGardenerLevel(std::int32_t zoneId, std::int32_t level);
  bool SetSpawnTimeLevel(std::int32_t zoneId, std::int32_t level);
  bool SetSpawnQualityLevel(std::int32_t zoneId, std::int32_t level);
  bool SetJailQualityLevel(std::int32_t zoneId, std::int32_t level);
  // Sets the world record's TreeLevel (the tree items deliver through it).
  bool SetTreeLevel(std::int32_t worldIndex, std::int32_t level);

  // Production.
  float CalculateGoldPerSec(std::int32_t zoneId) const;
  // CalculateGoldPerSec of zones 0 .. zoneCount-1, counted in one walk of the record.
  std::vector<float> GoldPerSecByZone(std::int32_t zoneCount) const;
  std::uint64_t CoinPerSec();
  // One zone's coins per second as CoinPerSec counts them: rounded half to even; NaN, infinities
  // and negatives give 0, and values beyond the range the largest count.
  static std::uint64_t CoinsOfZone(float goldPerSec);
  std::string CalculateTotalGoldPerSec();
  // The timed double production's switch: while on, every coin of the floor counts double. Off at
  // the start of every scene.
  bool doubleCoinProduction() const { return doubleCoinProduction_; }
  void SetDoubleCoinProduction(bool on) { doubleCoinProduction_ = on; }

  // Lifecycle.
  void ReadPlayerData();
  void ResetPlayer();
  // Queues the record for PlayerData.json (the previous file stays as the backup); the write is
  // made off the frame and lands before any later read of the file, a pause or the quit.
  void SavePlayerData();
  // Writes it now, after every queued write: for a change that must be on disk before the caller
  // goes on (a paid purchase, a payout the server counts as taken). False when the write failed.
  bool SavePlayerDataNow();
  // What went wrong reading the save file (or the preferences) at start, for the message panel;
  // empty when all was well.
  const std::string& loadProblem() const { return loadProblem_; }
  // True when this manager built a fresh default record (a first play): progress kept outside the
  // record, such as the achievements' file, belongs to an earlier player.
  bool createdFreshRecord() const { return createdFreshRecord_; }
  // The save file's tutorial part was unreadable and left at its defaults while the rest was kept.
  bool tutorialProgressReset() const { return tutorialProgressReset_; }
  // Minutes of this scene run, counted by the run-minute timer.
  std::int64_t runMinutes() const { return runMinutes_; }
  // Start steps: the daily-login streak ("AC15", "AC15.1") against the record's lastLogin, and
  // the morning play ("AC21" when the UTC hour is 6, 7 or 8).
  void UpdateDailyStreak();
  void CheckMorningPlay();

 private:
  Routine RunMinuteCounter();
  Routine PlayTimeCounter();
  // Adds a line to what the player is told when the scene starts.
  void AddLoadProblem(const std::string& text);
  // Tells once a scene that a save kept no fresh backup (nothing when `backupProblem` is empty).
  void TellBackupProblem(const std::string& backupProblem);
  void Achieve(const std::string& code, std::uint64_t amount) { OnAchievementStep.Invoke(code, amount); }
  // The record was put back as it was before a failed script: the floor reads its levels again.
  void AnnounceRestoredRecord();
  // Game seconds from now until `sceneSeconds` after the scene was created.
  float SecondsUntilSceneTime(double sceneSeconds) const;

  zoomix::Player player_;
  std::string loadProblem_;
  bool started_ = false;             // Start has run: messages go straight to the screen
  bool destroying_ = false;          // the scene is ending: nothing left to show a message on
  bool backupProblemTold_ = false;   // a failed backup is told once a scene
  bool createdFreshRecord_ = false;
  bool tutorialProgressReset_ = false;
  bool doubleCoinProduction_ = false;
  std::int64_t runMinutes_ = 0;
  double sceneStartTime_ = 0.0;  // game time at creation
};

}  // namespace zoomix
