#include "game/debug/SkipTimeManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/catalog/ItemManager.h"
#include "game/state/KeeperManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {
namespace {

// Whole text as a 64-bit integer; none for anything else.
bool ParseInt64(const std::string& text, std::int64_t& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && first != last;
}

std::int64_t ReadCounter(const std::string& stored) {
  std::int64_t value = 0;
  return ParseInt64(stored, value) ? value : 0;
}

// The counters come from the preferences and the inputs from the panel, so either may be near the
// 64-bit limit: sums are held at the limits instead of wrapping.
std::int64_t HeldSum(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

void SkipTimeManager::Start() {
  playedTime = ReadCounter(PlayerPrefsManager::PLAYED_TIME());
  playedAndOfflineTime = ReadCounter(PlayerPrefsManager::PLAYED_OFFLINE_TIME());
  AddTimeAway();
  RefreshLabels();
  StartCoroutine(CountSeconds());
}

Routine SkipTimeManager::CountSeconds() {
  // Each wait aims at a whole second after the start, so frames that end past a second do not
  // push the following seconds later.
  const double start = Time::timeAsDouble();
  for (std::int64_t second = 1;; ++second) {
    co_await WaitForSeconds{static_cast<float>(start + static_cast<double>(second) - Time::timeAsDouble())};
    playedTime = HeldSum(playedTime, 1);
    playedAndOfflineTime = HeldSum(playedAndOfflineTime, 1);
    RefreshLabels();
  }
}

void SkipTimeManager::OnApplicationFocus(bool focused) {
  if (focused) {
    AddTimeAway();
    RefreshLabels();
  } else {
    Store();
  }
}

void SkipTimeManager::OnApplicationPause(bool paused) {
  if (paused) Store();
}

void SkipTimeManager::OnDestroy() { Store(); }

void SkipTimeManager::OnClickSkipTime() {
  std::int64_t seconds = 0;
  if (!ParseInt64(secondsInput, seconds) || seconds <= 0) return;
  AddSeconds(seconds);
  RefreshLabels();
  if (KeeperManager* keeper = KeeperManager::Instance()) keeper->CalculateAndDisplayMoneyInfo(seconds);
}

void SkipTimeManager::OnClickAddMoney() {
  std::int64_t gold = 0;
  if (!ParseInt64(goldInput, gold)) return;
  if (PlayerManager* player = PlayerManager::Instance()) {
    player->SetGold(player->Gold() + static_cast<float>(gold));
  }
}

void SkipTimeManager::OnClickResetPlayerData() {
  if (PlayerManager* player = PlayerManager::Instance()) player->ResetPlayer();
  Prefs::DeleteAll();
  // Said outright: a missing "first_play" next to a save file reads as lost preferences.
  PlayerPrefsManager::SetFIRST_PLAY(1);
  // The fresh record is written when the scene ends.
  Engine::RequestQuit();
}

std::string SkipTimeManager::FormatDuration(std::int64_t seconds) {
  const std::int64_t days = seconds / 86400;
  const std::int64_t hours = seconds % 86400 / 3600;
  const std::int64_t minutes = seconds % 3600 / 60;
  const std::int64_t secs = seconds % 60;
  return std::to_string(days) + "d:" + std::to_string(hours) + "h:" + std::to_string(minutes) + "m:" +
         std::to_string(secs) + "s";
}

void SkipTimeManager::AddTimeAway() {
  const PlayerManager* player = PlayerManager::Instance();
  if (!player) return;
  const std::int64_t lastLogin = player->Player().lastLogin.ticks;
  if (lastLogin == 0) return;
  // A clock set back would give a negative absence; it counts as none.
  const std::int64_t away = std::max<std::int64_t>(0, (Clock::UtcNow() - lastLogin) / kTicksPerSecond);
  AddSeconds(away);
}

void SkipTimeManager::AddSeconds(std::int64_t seconds) {
  playedAndOfflineTime = HeldSum(playedAndOfflineTime, seconds);
  playedTime = HeldSum(playedTime, std::min(seconds, LargestKeeperCap()));
}

std::int64_t SkipTimeManager::LargestKeeperCap() {
  const PlayerManager* player = PlayerManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  if (!player || !items) return 0;
  float largest = 0.0f;
  for (const PlayerZone& zone : player->Player().PlayerZones) {
    if (zone.id < 0 || static_cast<std::size_t>(zone.id) >= items->Gardener().size()) continue;
    const float* cap = ClampedEntry(items->Gardener()[static_cast<std::size_t>(zone.id)], zone.gardenerLevel);
    if (cap) largest = std::max(largest, *cap);
  }
  // A cap from the content beyond the int64 range (or not a number) is no limit worth converting.
  if (!(largest < 9.2e18f)) return largest > 0.0f ? std::numeric_limits<std::int64_t>::max() : 0;
  return static_cast<std::int64_t>(std::llrint(largest));
}

void SkipTimeManager::RefreshLabels() {
  playedLabel = "Played: " + FormatDuration(playedTime);
  totalLabel = "Total: " + FormatDuration(playedAndOfflineTime);
}

void SkipTimeManager::Store() const {
  if (PlayerPrefsManager::FIRST_PLAY() == 1) return;
  PlayerPrefsManager::SetPLAYED_TIME(std::to_string(playedTime));
  PlayerPrefsManager::SetPLAYED_OFFLINE_TIME(std::to_string(playedAndOfflineTime));
}

}  // namespace zoomix
