/*
 * Maps each named preference to a key and default in the engine's Prefs store and keeps no copy of
 * its own. Most setters go through two helpers that write and flush in one step, while a few only
 * change the store and rely on a later flush. Two bulk operations work on the keys directly: one
 * rebuilds the first-play and tutorial values from a loaded record, the other deletes keys so that
 * their getters fall back to the defaults.
 */
#include "game/state/PlayerPrefsManager.h"

#include <charconv>

#include "engine/core/Prefs.h"
#include "game/record/Player.h"

namespace zoomix {

namespace {

// Flushes after every single write, so a run that ends abruptly keeps the value; code that changes
// many keys calls Prefs directly and saves once.
void SaveInt(const char* key, int value) {
  Prefs::SetInt(key, value);
  Prefs::Save();
}

void SaveString(const char* key, const std::string& value) {
  Prefs::SetString(key, value);
  Prefs::Save();
}

}  // namespace

using P = PlayerPrefsManager;

int P::FIRST_PLAY() { return Prefs::GetInt(kFirstPlay, 1); }
void P::SetFIRST_PLAY(int value) { SaveInt(kFirstPlay, value); }
std::string P::LAST_TIME_PLAY() { return Prefs::GetString(kLastTimePlay, "0"); }
void P::SetLAST_TIME_PLAY(const std::string& value) { SaveString(kLastTimePlay, value); }
std::string P::PLAYED_TIME() { return Prefs::GetString(kPlayedTime, "0"); }
void P::SetPLAYED_TIME(const std::string& value) { SaveString(kPlayedTime, value); }
std::string P::PLAYED_OFFLINE_TIME() { return Prefs::GetString(kPlayedOfflineTime, "0"); }
void P::SetPLAYED_OFFLINE_TIME(const std::string& value) { SaveString(kPlayedOfflineTime, value); }
std::string P::DOUBLE_COIN_TIME() { return Prefs::GetString(kDoubleCoinTime, "0"); }
void P::SetDOUBLE_COIN_TIME(const std::string& value) { SaveString(kDoubleCoinTime, value); }

int P::TUTORIAL_NODRAG() { return Prefs::GetInt(kTutorialNoDrag, 0); }
void P::SetTUTORIAL_NODRAG(int value) { SaveInt(kTutorialNoDrag, value); }
int P::TUTORIAL_PART1_1() { return Prefs::GetInt(kTutorialPart1_1, 0); }
void P::SetTUTORIAL_PART1_1(int value) { SaveInt(kTutorialPart1_1, value); }
int P::TUTORIAL_PART1_2() { return Prefs::GetInt(kTutorialPart1_2, 0); }
void P::SetTUTORIAL_PART1_2(int value) { SaveInt(kTutorialPart1_2, value); }
int P::TUTORIAL_PART1_3() { return Prefs::GetInt(kTutorialPart1_3, 0); }
void P::SetTUTORIAL_PART1_3(int value) { SaveInt(kTutorialPart1_3, value); }
int P::TUTORIAL_PART2_UNLOCK() { return Prefs::GetInt(kTutorialPart2Unlock, 0); }
void P::SetTUTORIAL_PART2_UNLOCK(int value) { SaveInt(kTutorialPart2Unlock, value); }
int P::TUTORIAL_PART4_SUB() { return Prefs::GetInt(kTutorialPart4Sub, 0); }
void P::SetTUTORIAL_PART4_SUB(int value) { SaveInt(kTutorialPart4Sub, value); }

int P::NOTIFICATION() { return Prefs::GetInt(kNotification, 1); }
void P::SetNOTIFICATION(int value) { SaveInt(kNotification, value); }
int P::SOUND() { return Prefs::GetInt(kSound, 1); }
void P::SetSOUND(int value) { SaveInt(kSound, value); }
int P::LANGUAGE() { return Prefs::GetInt(kLanguage, 0); }
// Clamps on writing only: -3 is stored as 0, while a large index is stored unchanged.
void P::SetLANGUAGE(int value) { SaveInt(kLanguage, value < 0 ? 0 : value); }

int P::NEXT_SCENE_BUILD_INDEX() { return Prefs::GetInt(kNextSceneBuildIndex, 1); }
void P::SetNEXT_SCENE_BUILD_INDEX(int value) { Prefs::SetInt(kNextSceneBuildIndex, value); }
std::string P::USERID() { return Prefs::GetString(kUserId, ""); }
// No value and an empty string are stored alike, so USERID cannot tell them apart afterwards.
void P::SetUSERID(const std::optional<std::string>& value) { Prefs::SetString(kUserId, value.value_or("")); }

std::int64_t P::LASTSYNC() {
  std::string text = Prefs::GetString(kLastSync, "0");
  std::int64_t seconds = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be a number: for "12x" the parse yields 12 but stops before the x, so the
  // result is 0. An overflowing number sets ec and gives 0 too.
  if (ec != std::errc() || ptr != text.data() + text.size()) return 0;
  return seconds;
}
void P::SetLASTSYNC(std::int64_t unixSeconds) { Prefs::SetString(kLastSync, std::to_string(unixSeconds)); }

void P::RebuildFromRecord(const Player& player) {
  Prefs::SetInt(kFirstPlay, 0);
  // The tutorial's own start sets its steps this way from the same flags.
  const int lesson1 = player.TutorialSaveData.TUTORIAL_PART1 == 1 ? 1 : 0;
  for (const char* key : {kTutorialNoDrag, kTutorialPart1_1, kTutorialPart1_2, kTutorialPart1_3}) {
    Prefs::SetInt(key, lesson1);
  }
  Prefs::SetInt(kTutorialPart2Unlock, player.TutorialSaveData.TUTORIAL_PART2 == 1 ? 1 : 0);
  // One flush covers all six keys written above.
  Prefs::Save();
}

void P::ResetAll() {
  // With first_play gone, FIRST_PLAY reads its default of 1 again.
  for (const char* key : {kLastTimePlay, kPlayedTime, kPlayedOfflineTime, kFirstPlay, kDoubleCoinTime, kNotification,
                          kSound, kLanguage, kNextSceneBuildIndex, kLastSync}) {
    Prefs::DeleteKey(key);
  }
}

}  // namespace zoomix
