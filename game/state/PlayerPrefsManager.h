// PlayerPrefsManager: the game's named preferences over the engine's Prefs store (prefs.json beside
// the save file). Each property reads its key with its default; a write is flushed to disk at once
// except for NEXT_SCENE_BUILD_INDEX, USERID and LASTSYNC, which reach the disk with the next flush.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace zoomix {

class Player;

class PlayerPrefsManager {
 public:
  // 1 until the first record has been created.
  static int FIRST_PLAY();
  static void SetFIRST_PLAY(int value);
  static std::string LAST_TIME_PLAY();
  static void SetLAST_TIME_PLAY(const std::string& value);
  // The debug time skip.
  static std::string PLAYED_TIME();
  static void SetPLAYED_TIME(const std::string& value);
  static std::string PLAYED_OFFLINE_TIME();
  static void SetPLAYED_OFFLINE_TIME(const std::string& value);
  static std::string DOUBLE_COIN_TIME();
  static void SetDOUBLE_COIN_TIME(const std::string& value);

  // Tutorial steps (0 or 1).
  static int TUTORIAL_NODRAG();
  static void SetTUTORIAL_NODRAG(int value);
  static int TUTORIAL_PART1_1();
  static void SetTUTORIAL_PART1_1(int value);
  static int TUTORIAL_PART1_2();
  static void SetTUTORIAL_PART1_2(int value);
  static int TUTORIAL_PART1_3();
  static void SetTUTORIAL_PART1_3(int value);
  static int TUTORIAL_PART2_UNLOCK();
  static void SetTUTORIAL_PART2_UNLOCK(int value);
  static int TUTORIAL_PART4_SUB();
  static void SetTUTORIAL_PART4_SUB(int value);

  // Local reminders on (1) or off (0).
  static int NOTIFICATION();
  static void SetNOTIFICATION(int value);
  // Sound on (1) or off (0).
  static int SOUND();
  static void SetSOUND(int value);
  // Language index; a negative value is stored as 0.
  static int LANGUAGE();
  static void SetLANGUAGE(int value);
  // Scene to open after the loading scene. Not flushed.
  static int NEXT_SCENE_BUILD_INDEX();
  static void SetNEXT_SCENE_BUILD_INDEX(int value);
  // Backend user id of the last login; none is stored as empty. Not flushed.
  static std::string USERID();
  static void SetUSERID(const std::optional<std::string>& value);
  // Unix seconds of the last cloud upload or restore. Not flushed. Text that is not a 64-bit
  // integer reads as 0.
  static std::int64_t LASTSYNC();
  static void SetLASTSYNC(std::int64_t unixSeconds);

  // Account switch: deletes the game's own keys except the tutorial steps and "userId", without
  // flushing (the caller sets "userId" next). A missing "first_play" next to a save file reads as
  // lost preferences, and the save is kept: a caller that wants a new game sets FIRST_PLAY(1).
  static void ResetAll();
  // After lost preferences: what the save file tells (not a first play; the tutorial steps of the
  // finished lessons), flushed. The rest keeps its defaults.
  static void RebuildFromRecord(const Player& player);

  static constexpr const char* kFirstPlay = "first_play";
  static constexpr const char* kLastTimePlay = "last_time_play";
  static constexpr const char* kPlayedTime = "played_time";
  static constexpr const char* kPlayedOfflineTime = "played_offline_time";
  static constexpr const char* kDoubleCoinTime = "double_coin_time";
  static constexpr const char* kTutorialNoDrag = "Tutorial_NoDrag";
  static constexpr const char* kTutorialPart1_1 = "Tutorial_Part1_1";
  static constexpr const char* kTutorialPart1_2 = "Tutorial_Part1_2";
  static constexpr const char* kTutorialPart1_3 = "TUTORIAL_PART1_3";
  static constexpr const char* kTutorialPart2Unlock = "Tutorial_Part2_Unlock";
  static constexpr const char* kTutorialPart4Sub = "Tutorial_Part4_Sub";
  static constexpr const char* kNotification = "notification";
  static constexpr const char* kSound = "sound";
  static constexpr const char* kLanguage = "Lang";
  static constexpr const char* kNextSceneBuildIndex = "Next_Scene_Build_Index";
  static constexpr const char* kUserId = "userId";
  static constexpr const char* kLastSync = "lastsync";
};

}  // namespace zoomix
