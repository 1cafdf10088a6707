// Prefs: the typed key-value store kept in prefs.json in the data folder. Values are held in memory;
// Save() queues them for the disk (FileWriteQueue: a temporary file renamed over the old one, made
// off the frame; a failed write is logged and leaves them to save again). Get returns the default
// when the key is missing or holds another type (an int is not a float). A prefs.json that is not a
// JSON object is moved aside to prefs.json.broken-<unix seconds> with a logged error, never overwritten.
#pragma once
#include <string>

namespace zoomix {

class Prefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
  // Saves only when something changed since the last save or load (the engine calls it on pause
  // and quit, as players expect preferences to survive a kill from the background).
  static bool SaveIfChanged();
  // Drops the in-memory values and reads prefs.json of the current data folder again (tests, and
  // after the data folder changes).
  static void Reload();
};

}  // namespace zoomix
