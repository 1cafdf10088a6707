// Prefs: a JSON object in memory, loaded lazily from prefs.json and written back atomically.
#include "engine/core/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/FileWriteQueue.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace zoomix {
namespace {

// The one in-memory copy of the preferences. values stays a JSON object, since the getters and
// setters look keys up in it directly; dirty marks changes not yet handed to a write, or whose
// write failed.
struct PrefsState {
  nlohmann::json values = nlohmann::json::object();
  bool loaded = false;
  bool dirty = false;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// Built anew on each call, so loading and saving use the data folder set at that moment.
std::string PrefsPath() { return Paths::InData("prefs.json"); }

// A file we cannot read is moved aside so the next Save never overwrites what the player had.
void SetAside(const std::string& path, const std::string& why) {
  std::string aside = path + ".broken-" + std::to_string(Clock::UnixSecondsNow());
  // The name is taken when a file was already set aside in the same second; the suffix then counts
  // up: -2, then -3.
  for (int n = 2; Files::Exists(aside); ++n) {
    aside = path + ".broken-" + std::to_string(Clock::UnixSecondsNow()) + "-" + std::to_string(n);
  }
  if (Files::Rename(path, aside)) {
    Log::Error("Prefs: " + path + " " + why + "; moved it to " + aside + " and started with empty preferences");
  } else {
    Log::Error("Prefs: " + path + " " + why + " and could not be moved aside to " + aside);
  }
}

PrefsState& Loaded() {
  PrefsState& s = State();
  if (s.loaded) return s;
  // Set before the read, so a missing or bad file leaves an empty object and is not tried again on
  // each access.
  s.loaded = true;
  s.dirty = false;
  s.values = nlohmann::json::object();
  const std::string path = PrefsPath();
  if (!Files::Exists(path)) return s;
  const auto text = Files::ReadAllText(path);
  if (!text) {
    Log::Error("Prefs: cannot read " + path);
    return s;
  }
  // With exceptions turned off, bad text gives a discarded value instead of a throw.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    SetAside(path, "is not valid JSON");
  } else if (!parsed.is_object()) {
    SetAside(path, "does not hold a JSON object");
  } else {
    s.values = std::move(parsed);
  }
  return s;
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) {
  const auto& values = Loaded().values;
  const auto it = values.find(key);
  if (it == values.end() || !it->is_number_integer()) return defaultValue;
  const auto v = it->get<std::int64_t>();
  // An integer outside the int range counts as no match: 3000000000 gives the default, not a
  // truncated number.
  if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
  return static_cast<int>(v);
}

void Prefs::SetInt(const std::string& key, int value) {
  auto& s = Loaded();
  s.values[key] = value;
  s.dirty = true;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  const auto& values = Loaded().values;
  const auto it = values.find(key);
  if (it == values.end() || !it->is_number_float()) return defaultValue;
  return it->get<float>();
}

void Prefs::SetFloat(const std::string& key, float value) {
  auto& s = Loaded();
  // Kept as a JSON float: 1.0f is written as 1.0, not 1, so GetFloat still accepts it after a
  // reload.
  s.values[key] = static_cast<double>(value);
  s.dirty = true;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  const auto& values = Loaded().values;
  const auto it = values.find(key);
  if (it == values.end() || !it->is_string()) return defaultValue;
  return it->get<std::string>();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  auto& s = Loaded();
  s.values[key] = value;
  s.dirty = true;
}

bool Prefs::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void Prefs::DeleteKey(const std::string& key) {
  auto& s = Loaded();
  // Deleting a missing key changes nothing, so it causes no write.
  if (s.values.erase(key) > 0) s.dirty = true;
}

void Prefs::DeleteAll() {
  auto& s = Loaded();
  s.values = nlohmann::json::object();
  s.dirty = true;
}

void Prefs::Save() {
  auto& s = Loaded();
  // Non-finite floats cannot be written as JSON numbers; dump them as null rather than throwing.
  const std::string text = s.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string path = PrefsPath();
  // Cleared before the write is queued, so a later Set or a failure reported by the callback can
  // raise it again without being wiped here.
  s.dirty = false;
  // The callback holds its own copy of path, since it may run after Save has returned.
  FileWriteQueue::WriteAtomically(path, text + "\n", false, [path](const FileWriteResult& r) {
    if (r.ok) return;
    Log::Error("Prefs: cannot save " + path + ": " + r.error);
    State().dirty = true;  // the next SaveIfChanged tries again
  });
}

bool Prefs::SaveIfChanged() {
  // Uses State(), not Loaded(): if nothing was loaded there is nothing to save, and the file is
  // not read just to find that out.
  PrefsState& s = State();
  if (!s.loaded || !s.dirty) return false;
  Save();
  return true;
}

void Prefs::Reload() {
  // Changes not saved yet are lost here.
  State().loaded = false;
  (void)Loaded();
}

}  // namespace zoomix
