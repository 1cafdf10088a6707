#include "game/state/PlayerManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemData.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/PlayerRecordView.h"
#include "game/catalog/ZoneManager.h"
#include "game/state/FloorPort.h"
#include "game/state/Helper.h"
#include "game/state/KeeperManager.h"
#include "game/state/MessagePanel.h"
#include "game/state/PlayerManagerRecordView.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/ReadingFileManager.h"

namespace zoomix {
namespace {

constexpr std::int32_t kBaby = static_cast<std::int32_t>(AnimalLevel::Baby);
constexpr std::int32_t kTeen = static_cast<std::int32_t>(AnimalLevel::Teen);

// The two slots filled from above. They outlive any one manager: the script library registers
// its runner once for the run, the floor registers itself per scene.
FloorPort*& FloorSlot() {
  static FloorPort* port = nullptr;
  return port;
}

PlayerManager::ItemScriptRunner& RunnerSlot() {
  static PlayerManager::ItemScriptRunner runner;
  return runner;
}

// The rise of the gold balance as the achievement counts it: rounded down, computed in 64 bits so
// a huge rise cannot overflow, and held at the 32-bit maximum.
std::uint64_t GoldRiseForAchievement(float from, float to) {
  const double rise = std::floor(static_cast<double>(to) - static_cast<double>(from));
  constexpr double kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  if (!(rise > 0.0)) return 0;
  if (rise >= kMax) return static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::uint64_t>(rise);
}

// Sum of two counts, held at the largest count instead of wrapping.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

}  // namespace

void PlayerManager::SetFloorPort(FloorPort* port) { FloorSlot() = port; }

FloorPort* PlayerManager::floorPort() { return FloorSlot(); }

void PlayerManager::SetItemScriptRunner(ItemScriptRunner runner) { RunnerSlot() = std::move(runner); }

// ---- lifecycle ------------------------------------------------------------------------------

void PlayerManager::Awake() {
  if (!ClaimInstance()) return;
  // The catalogues price items and dress animals from this record.
  PlayerRecordView::SetCurrent(&PlayerManagerRecordView());
  // The play-time timers count from here: the scene exists from its creation, and its first
  // frame (the one that runs Start) already advances game time.
  sceneStartTime_ = Time::timeAsDouble();
  ReadPlayerData();
}

void PlayerManager::Start() {
  // Re-assigning fills the counters; the value is unchanged, so "AC22" is not raised.
  SetGold(player_.gold);
  SetDiamond(player_.diamond);
  if (KeeperManager* keeper = KeeperManager::Instance()) keeper->CalculateAndDisplayMoneyInfo(0);
  UpdateDailyStreak();
  StartCoroutine(RunMinuteCounter());
  CheckMorningPlay();
  StartCoroutine(PlayTimeCounter());
  // The main screen may come up a few frames later; the panel keeps the message until then.
  if (!loadProblem_.empty()) MessagePanel::Show(loadProblem_);
  started_ = true;
}

void PlayerManager::OnDestroy() {
  if (Instance() != this) return;
  destroying_ = true;
  SavePlayerData();
  ReleaseInstance();
}

void PlayerManager::ReadPlayerData() {
  loadProblem_.clear();
  createdFreshRecord_ = false;
  tutorialProgressReset_ = false;
  // "first_play" reads 1 when it was never cleared, but also when prefs.json was lost or set
  // aside as unreadable. A save file on the device tells the second case apart: resetting then
  // would overwrite a good game. A deliberate new game sets "first_play" to 1 explicitly.
  const bool prefsLost = PlayerPrefsManager::FIRST_PLAY() == 1 && !Prefs::HasKey(PlayerPrefsManager::kFirstPlay) &&
                         ReadingFileManager::HasSaveFile();
  if (PlayerPrefsManager::FIRST_PLAY() == 1 && !prefsLost) {
    player_ = zoomix::Player::ResetPlayer();
    createdFreshRecord_ = true;  // the achievements drop their progress file when they see it
  } else {
    PlayerLoadResult loaded = ReadingFileManager::LoadPlayerDataOrRecover();
    player_ = std::move(loaded.player);
    for (const PlayerPartReset& part : loaded.resetParts) tutorialProgressReset_ |= part.key == "TutorialSaveData";
    if (loaded.outcome != PlayerLoadOutcome::Loaded) {
      Log::Warning("Save file: " + loaded.problem);
      AddLoadProblem(loaded.message.empty() ? loaded.problem : loaded.message);
    }
    if (prefsLost) {
      Log::Warning("Preferences: \"first_play\" was missing although a save file exists; the preferences were "
                   "rebuilt from the save file");
      PlayerPrefsManager::RebuildFromRecord(player_);
      AddLoadProblem("Your settings could not be read and were reset; your game was kept.");
    }
  }
  SavePlayerData();
  PlayerPrefsManager::SetFIRST_PLAY(0);
}

void PlayerManager::ResetPlayer() { player_ = zoomix::Player::ResetPlayer(); }

void PlayerManager::SavePlayerData() {
  Handle<PlayerManager> self(this);
  ReadingFileManager::QueueSavePlayerData(player_, [self](const std::string& backupProblem) {
    if (PlayerManager* pm = self.Get()) pm->TellBackupProblem(backupProblem);
  });
}

bool PlayerManager::SavePlayerDataNow() {
  std::string backupProblem;
  const bool saved = ReadingFileManager::SavePlayerData(player_, &backupProblem);
  TellBackupProblem(backupProblem);
  return saved;
}

void PlayerManager::TellBackupProblem(const std::string& backupProblem) {
  // Told once a scene; the save itself has happened. A save as the scene ends has no screen left
  // to show it on, so it waits for the next scene.
  if (!backupProblem.empty() && !backupProblemTold_ && !destroying_) {
    backupProblemTold_ = true;
    const std::string text = "Your game was saved, but its backup copy could not be written.";
    // Before Start the line joins what the start tells; after it, the panel shows it (and keeps
    // it until the main screen is there).
    if (started_) {
      MessagePanel::Show(text);
    } else {
      AddLoadProblem(text);
    }
  }
}

void PlayerManager::AddLoadProblem(const std::string& text) {
  loadProblem_ += (loadProblem_.empty() ? "" : " ") + text;
}

// ---- timers ---------------------------------------------------------------------------------

void PlayerManager::UpdateDailyStreak() {
  const std::int64_t today = Clock::DatePart(Clock::UtcNow());
  const std::int64_t lastDay = Clock::DatePart(player_.lastLogin.ticks);
  const std::int64_t days = today - lastDay;
  if (days == kTicksPerDay) {
    Achieve("AC15", 1);
    Achieve("AC15.1", 1);
  } else if (days > kTicksPerDay) {
    OnAchievementReset.Invoke("AC15", 0);
    OnAchievementReset.Invoke("AC15.1", 0);
  }
}

void PlayerManager::CheckMorningPlay() {
  const int hour = Clock::ToCivil(Clock::UtcNow()).hour;
  if (hour >= 6 && hour <= 8) Achieve("AC21", 1);
}

Routine PlayerManager::RunMinuteCounter() {
  runMinutes_ = 0;
  while (true) {
    co_await WaitForSeconds{SecondsUntilSceneTime(60.0 * static_cast<double>(runMinutes_ + 1))};
    ++runMinutes_;
    OnRunMinute.Invoke(runMinutes_);
  }
}

Routine PlayerManager::PlayTimeCounter() {
  for (std::int64_t second = 1;; ++second) {
    co_await WaitForSeconds{SecondsUntilSceneTime(static_cast<double>(second))};
    // Held at the largest count: the value comes from the save file and may be anything.
    if (player_.Playtime < std::numeric_limits<std::int64_t>::max()) player_.Playtime += 1;
  }
}

// Each wait aims at a whole number of seconds after the scene's creation rather than one second
// after the last wake-up: the waits neither inherit the lateness of the first frame nor add up the
// rounding of the frame steps. A deadline already passed (a long frame) resumes on the next frame.
float PlayerManager::SecondsUntilSceneTime(double sceneSeconds) const {
  return static_cast<float>(sceneStartTime_ + sceneSeconds - Time::timeAsDouble());
}

// ---- currencies -----------------------------------------------------------------------------

void PlayerManager::SetGold(float value) {
  if (value > player_.gold) Achieve("AC22", GoldRiseForAchievement(player_.gold, value));
  player_.gold = value;
  OnGoldChanged.Invoke(player_.gold);
}

void PlayerManager::SetDiamond(float value) {
  player_.diamond = value;
  OnDiamondChanged.Invoke(player_.diamond);
}

bool PlayerManager::IsEnoughGold(const ItemData& itemData) const {
  const ItemManager* items = ItemManager::Instance();
  return items && player_.gold >= items->GetGoldCost(itemData.id);
}

bool PlayerManager::IsEnoughDiamond(const ItemData& itemData) const {
  const ItemManager* items = ItemManager::Instance();
  return items && player_.diamond >= items->GetDiamondCost(itemData.id);
}

bool PlayerManager::PayMoney(PaymentType paymentType, const ItemData& itemData) {
  const ItemManager* items = ItemManager::Instance();
  if (!items) return false;
  // A negative price means the item has no price in that currency (or is unknown): paying it
  // would give money instead of taking it.
  if (paymentType == PaymentType::DIAMOND) {
    const float cost = items->GetDiamondCost(itemData.id);
    if (cost < 0.0f || player_.diamond < cost) return false;
    SetDiamond(player_.diamond - cost);
    return true;
  }
  if (paymentType == PaymentType::GOLD) {
    const float cost = items->GetGoldCost(itemData.id);
    if (cost < 0.0f || player_.gold < cost) return false;
    SetGold(player_.gold - cost);
    return true;
  }
  return false;
}

void PlayerManager::ReturnMoney(PaymentType paymentType, const ItemData& itemData) {
  const ItemManager* items = ItemManager::Instance();
  if (!items) return;
  // Straight to the record, so the refund does not count as coins earned.
  if (paymentType == PaymentType::DIAMOND) {
    const float cost = items->GetDiamondCost(itemData.id);
    if (cost > 0.0f) player_.diamond += cost;
    OnDiamondChanged.Invoke(player_.diamond);
  } else if (paymentType == PaymentType::GOLD) {
    const float cost = items->GetGoldCost(itemData.id);
    if (cost > 0.0f) player_.gold += cost;
    OnGoldChanged.Invoke(player_.gold);
  }
}

bool PlayerManager::Buy(const ItemData& itemData, PaymentType paymentType) {
  if (!PayMoney(paymentType, itemData)) return false;
  if (!UpdateInfo(itemData)) {
    ReturnMoney(paymentType, itemData);
    return false;
  }
  if (itemData.itemType == static_cast<std::int32_t>(ItemType::Decoration)) Achieve("AC11", 1);
  return true;
}

bool PlayerManager::UpdateInfo(const ItemData& itemData) {
  if (itemData.itemType < static_cast<std::int32_t>(ItemType::Upgrade) ||
      itemData.itemType > static_cast<std::int32_t>(ItemType::PowerUp)) {
    return false;
  }
  if (itemData.itemType == static_cast<std::int32_t>(ItemType::Animal) &&
      !BuyAnimalCondition(itemData.objId, itemData.itemValue)) {
    const AnimalManager* animals = AnimalManager::Instance();
    const AnimalData* entry = animals ? animals->GetAnimalData(itemData.objId, itemData.itemValue) : nullptr;
    if (entry) OnWorldFull.Invoke(entry->animalType.worldIndex);
    return false;
  }
  if (!itemData.itemScript.empty()) {
    const std::string label = "item " + std::to_string(itemData.id);
    // Copied: a script may not replace the runner under itself.
    const ItemScriptRunner runner = RunnerSlot();
    if (!runner) {
      Log::Error("Script of " + label + " cannot run: no script runner");
      return false;
    }
    // A script that fails has not delivered: what it changed in the record before the error is
    // undone, the item is not counted and the caller refunds.
    zoomix::Player beforeScript = player_;
    if (!runner(itemData.itemScript, label)) {
      player_ = std::move(beforeScript);
      AnnounceRestoredRecord();
      return false;
    }
  }
  player_.Inventory.UpdateData(itemData.id);
  return true;
}

// ---- owned animals --------------------------------------------------------------------------

void PlayerManager::UpdateAccountAnimalData(std::int32_t animalId, std::int32_t level, std::int32_t increment) {
  if (AccountAnimalData* record = GetAccountAnimalData(animalId, level)) {
    const std::int64_t quantity = static_cast<std::int64_t>(record->Quantity) + increment;
    record->Quantity = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(quantity, 0, std::numeric_limits<std::int32_t>::max()));
    OnAnimalCounted.Invoke(animalId, level, increment);
    return;
  }
  player_.AccountAnimalDatas.emplace_back(animalId, level, std::max(0, increment), 0);
  AddDefaultCustom(animalId, level);
  OnAnimalCounted.Invoke(animalId, level, increment);
  if (level == kBaby) OnAnimalUnlocked.Invoke(animalId);
}

void PlayerManager::AddDefaultCustom(std::int32_t animalId, std::int32_t animalLevel) {
  if (animalLevel == kBaby) return;
  const AnimalManager* animals = AnimalManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  if (!animals || !items) return;
  const AnimalData* entry = animals->GetAnimalData(animalId, animalLevel);
  if (!entry) return;
  const std::int32_t itemId = items->GetCustomId(animalId, static_cast<std::int32_t>(entry->decorType));
  SetAccountAnimalItem(animalId, animalLevel, itemId);
  // -1: the species has no dress in its default element, so there is nothing to own.
  if (animalLevel == kTeen && itemId != -1) player_.Inventory.UpdateData(itemId);
}

AccountAnimalData* PlayerManager::GetAccountAnimalData(std::int32_t animalId, std::int32_t level) {
  for (AccountAnimalData& record : player_.AccountAnimalDatas) {
    if (record.AnimalId == animalId && record.Level == level) return &record;
  }
  return nullptr;
}

void PlayerManager::SetAccountAnimalItem(std::int32_t animalId, std::int32_t level, std::int32_t itemId) {
  if (AccountAnimalData* record = GetAccountAnimalData(animalId, level)) record->ItemId = itemId;
}

bool PlayerManager::HasAnimal(std::int32_t animalId, std::int32_t level) const {
  for (const AccountAnimalData& record : player_.AccountAnimalDatas) {
    if (record.AnimalId == animalId && record.Level == level) return true;
  }
  return false;
}

bool PlayerManager::IsItemEquipped(std::int32_t animalId, std::int32_t itemId) const {
  for (const AccountAnimalData& record : player_.AccountAnimalDatas) {
    if (record.AnimalId == animalId && record.Level == kTeen) return record.ItemId == itemId;
  }
  return false;
}

std::vector<AccountAnimalData> PlayerManager::FilterAnimalByWorldIndex(std::int32_t zoneId) const {
  std::vector<AccountAnimalData> result;
  const AnimalManager* animals = AnimalManager::Instance();
  if (!animals || zoneId < 0 || static_cast<std::size_t>(zoneId) >= animals->animalOrder().size()) return result;
  const std::vector<std::int32_t>& species = animals->animalOrder()[static_cast<std::size_t>(zoneId)];
  for (const AccountAnimalData& record : player_.AccountAnimalDatas) {
    if (std::find(species.begin(), species.end(), record.AnimalId) != species.end()) result.push_back(record);
  }
  return result;
}

// ---- purchases called by item scripts -------------------------------------------------------

bool PlayerManager::BuyAnimalCondition(std::int32_t id, std::int32_t level) const {
  const AnimalManager* animals = AnimalManager::Instance();
  const FloorPort* floor = FloorSlot();
  if (!animals || !floor) return false;
  const int index = animals->GetAnimalDataIndex(id, level);
  if (index < 0) return false;
  return floor->IsWorldFree(animals->AnimalDatas()[static_cast<std::size_t>(index)].animalType, 0);
}

bool PlayerManager::BuyAnimal(std::int32_t id, std::int32_t level) {
  const AnimalManager* animals = AnimalManager::Instance();
  FloorPort* floor = FloorSlot();
  if (!animals || !floor) return false;
  const int index = animals->GetAnimalDataIndex(id, level);
  if (index < 0) return false;
  return floor->DeliverBoughtAnimal(animals->AnimalDatas()[static_cast<std::size_t>(index)]);
}

bool PlayerManager::BuyDecoration(std::int32_t animalId, std::int32_t decorType) {
  AnimalManager* animals = AnimalManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  if (!animals || !items) return false;
  const std::int32_t itemId = items->GetCustomId(animalId, decorType);
  if (itemId == -1) return false;  // the species has no dress in that element
  animals->SetDress(animalId, itemId);
  return true;
}

// ---- worlds and upgrade levels --------------------------------------------------------------

bool PlayerManager::CheckWorldUnlockStatus(std::int32_t worldIndex) const {
  for (const AccountWorldData& world : player_.AccountWorldDatas) {
    if (world.WorldId == worldIndex) return world.Unlock != 0;
  }
  return false;
}

void PlayerManager::ChangeWorldUnlockStatus(std::int32_t worldIndex) {
  bool opened = false;
  for (AccountWorldData& world : player_.AccountWorldDatas) {
    if (world.WorldId != worldIndex || world.Unlock > 0) continue;
    world.Unlock = 1;
    opened = true;
    Achieve(worldIndex < 5 ? "AC10" : worldIndex < 10 ? "AC10.1" : "AC10.2", 1);
  }
  if (opened) OnWorldUnlocked.Invoke(worldIndex);
}

// Zone levels are written at the zone's position; a zone the record does not hold is refused.
bool PlayerManager::SetGardenerLevel(std::int32_t zoneId, std::int32_t level) {
  if (zoneId < 0 || static_cast<std::size_t>(zoneId) >= player_.PlayerZones.size()) return false;
  player_.PlayerZones[static_cast<std::size_t>(zoneId)].gardenerLevel = level;
  OnZoneLevelsChanged.Invoke(zoneId);
  Achieve("AC25", 1);
  return true;
}

bool PlayerManager::SetSpawnTimeLevel(std::int32_t zoneId, std::int32_t level) {
  if (zoneId < 0 || static_cast<std::size_t>(zoneId) >= player_.PlayerZones.size()) return false;
  player_.PlayerZones[static_cast<std::size_t>(zoneId)].spawnTimeLevel = level;
  OnZoneLevelsChanged.Invoke(zoneId);
  static const char* const kCodes[] = {"AC26", "AC27", "AC28"};
  if (zoneId < 3) Achieve(kCodes[zoneId], 1);
  return true;
}

bool PlayerManager::SetSpawnQualityLevel(std::int32_t zoneId, std::int32_t level) {
  if (zoneId < 0 || static_cast<std::size_t>(zoneId) >= player_.PlayerZones.size()) return false;
  player_.PlayerZones[static_cast<std::size_t>(zoneId)].spawnQualityLevel = level;
  OnZoneLevelsChanged.Invoke(zoneId);
  Achieve("AC29", 1);
  return true;
}

bool PlayerManager::SetJailQualityLevel(std::int32_t zoneId, std::int32_t level) {
  if (zoneId < 0 || static_cast<std::size_t>(zoneId) >= player_.PlayerZones.size()) return false;
  player_.PlayerZones[static_cast<std::size_t>(zoneId)].jailQualityLevel = level;
  OnZoneLevelsChanged.Invoke(zoneId);
  Achieve("AC30", 1);
  return true;
}

bool PlayerManager::SetTreeLevel(std::int32_t worldIndex, std::int32_t level) {
  for (AccountWorldData& world : player_.AccountWorldDatas) {
    if (world.WorldId != worldIndex) continue;
    world.TreeLevel = level;
    OnTreeLevelChanged.Invoke(worldIndex);
    return true;
  }
  return false;
}

void PlayerManager::AnnounceRestoredRecord() {
  for (std::size_t zone = 0; zone < player_.PlayerZones.size(); ++zone) {
    OnZoneLevelsChanged.Invoke(static_cast<std::int32_t>(zone));
  }
  for (const AccountWorldData& world : player_.AccountWorldDatas) OnTreeLevelChanged.Invoke(world.WorldId);
}

// ---- production -----------------------------------------------------------------------------

float PlayerManager::CalculateGoldPerSec(std::int32_t zoneId) const {
  if (zoneId < 0) return 0.0f;
  const std::vector<float> zones = GoldPerSecByZone(zoneId + 1);
  return static_cast<std::size_t>(zoneId) < zones.size() ? zones[static_cast<std::size_t>(zoneId)] : 0.0f;
}

std::vector<float> PlayerManager::GoldPerSecByZone(std::int32_t zoneCount) const {
  std::vector<float> totals(static_cast<std::size_t>(std::max(0, zoneCount)), 0.0f);
  const AnimalManager* animals = AnimalManager::Instance();
  if (!animals) return totals;
  const ItemManager* items = ItemManager::Instance();
  // A species' dresses are counted once per call (a few look-ups of its dress items in the
  // inventory), however many levels of it the record holds. The gold is AnimalManager::GetGold's.
  std::vector<std::pair<std::int32_t, std::int32_t>> dressesOfSpecies;
  const auto ownedDresses = [&](std::int32_t species) {
    for (const auto& [id, count] : dressesOfSpecies) {
      if (id == species) return count;
    }
    const std::int32_t count = items->OwnedDressCount(species);
    dressesOfSpecies.emplace_back(species, count);
    return count;
  };
  // One pass over the record: each zone sums its own species in the record's order.
  const std::size_t zones = std::min(totals.size(), animals->animalOrder().size());
  for (const AccountAnimalData& animal : player_.AccountAnimalDatas) {
    const AnimalData* entry = nullptr;
    for (const std::int32_t zoneIndex : animals->ZonesOfSpecies(animal.AnimalId)) {
      const auto zone = static_cast<std::size_t>(zoneIndex);
      if (zone >= zones) break;
      if (!entry) entry = animals->GetAnimalData(animal.AnimalId, animal.Level);
      if (!entry || entry->interval <= 0) break;
      const float gold = items ? AnimalManager::GoldWithDressBonus(*entry, ownedDresses(entry->animalType.id), items->dressingPercentage)
                               : entry->gold;
      totals[zone] += gold / static_cast<float>(entry->interval) * static_cast<float>(animal.Quantity);
    }
  }
  return totals;
}

std::uint64_t PlayerManager::CoinPerSec() {
  std::uint64_t sum = 0;
  const ZoneManager* zones = ZoneManager::Instance();
  const int zoneCount = zones ? zones->GetNumberOfZone() : 0;
  for (const float zone : GoldPerSecByZone(zoneCount)) sum = SaturatingAdd(sum, CoinsOfZone(zone));
  OnCoinPerSecCounted.Invoke(sum);
  return sum;
}

std::uint64_t PlayerManager::CoinsOfZone(float goldPerSec) {
  // NaN, infinities and negatives are no production a player could have earned: 0.
  if (!std::isfinite(goldPerSec) || !(goldPerSec > 0.0f)) return 0;
  const double rounded = std::nearbyint(static_cast<double>(goldPerSec));  // default mode: ties to even
  if (rounded >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(rounded);
}

std::string PlayerManager::CalculateTotalGoldPerSec() {
  // Nothing to show before the floor exists.
  if (!FloorSlot()) return "";
  float perSecond = static_cast<float>(CoinPerSec());
  if (doubleCoinProduction_) perSecond *= 2.0f;
  return Helper::CurrencyFormat(perSecond, 2);
}

}  // namespace zoomix
