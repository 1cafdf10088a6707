/*
 * Turns the JSON text of the sound index into tracks of sounds and collects a message for whatever
 * it cannot use instead of stopping. LoadSoundIndex reads the file and passes its text and path to
 * ParseSoundIndex, which walks the tracks and hands each sound entry to ReadSound. No clip is
 * opened and no source made here; those two fields of a Sound stay as constructed.
 */
#include "game/audio/SoundIndex.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Paths.h"

namespace zoomix {
namespace {

using nlohmann::json;

// Reads a playing setting: absent keeps the default, anything but a number is an error.
bool ReadNumber(const json& sound, const char* key, float& out, std::string& error) {
  // A key that is present with a JSON null counts as a wrong type, not as absent. On failure out
  // keeps its value.
  auto it = sound.find(key);
  if (it == sound.end()) return true;
  if (!it->is_number()) {
    error = std::string("\"") + key + "\" is not a number";
    return false;
  }
  out = it->get<float>();
  return true;
}

// Fills sound field by field, so after a false return it may be half filled and has to be dropped,
// as ParseSoundIndex does.
bool ReadSound(const json& entry, Sound& sound, std::string& error) {
  if (!entry.is_object()) {
    error = "not an object";
    return false;
  }
  auto id = entry.find("id");
  auto file = entry.find("file");
  if (id == entry.end() || !id->is_string() || id->get<std::string>().empty()) {
    error = "no \"id\"";
    return false;
  }
  sound.id = id->get<std::string>();
  if (file == entry.end() || !file->is_string() || file->get<std::string>().empty()) {
    error = "no \"file\"";
    return false;
  }
  sound.file = file->get<std::string>();
  if (auto loop = entry.find("loop"); loop != entry.end()) {
    if (!loop->is_boolean()) {
      error = "\"loop\" is not true or false";
      return false;
    }
    sound.loop = loop->get<bool>();
  }
  // The chain stops at the first bad number, so error names one key even when several are wrong.
  return ReadNumber(entry, "volume", sound.volume, error) && ReadNumber(entry, "randomVolume", sound.randomVolume, error) &&
         ReadNumber(entry, "pitch", sound.pitch, error) && ReadNumber(entry, "randomPitch", sound.randomPitch, error);
}

}  // namespace

SoundIndexResult ParseSoundIndex(const std::string& text, const std::string& where) {
  SoundIndexResult result;
  // With exceptions off, malformed text gives a discarded value, which the next line tests first.
  // The contains() test must come before doc["tracks"], because operator[] on a const object needs
  // the key to exist.
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("tracks") || !doc["tracks"].is_array()) {
    result.errors.push_back(where + ": not a sound index (an object with a \"tracks\" list)");
    return result;
  }
  const json& tracks = doc["tracks"];
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const json& entry = tracks[t];
    // Until its id is known a track can only be named by its position, counted from 0.
    const std::string at = where + ": track " + std::to_string(t);
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
      result.errors.push_back(at + ": no \"id\"; track left out");
      continue;
    }
    SoundTrack track;
    track.id = entry["id"].get<std::string>();
    const std::string trackAt = where + ": track \"" + track.id + "\"";
    if (!entry.contains("sounds") || !entry["sounds"].is_array()) {
      result.errors.push_back(trackAt + ": no \"sounds\" list; track left out");
      continue;
    }
    const json& sounds = entry["sounds"];
    for (std::size_t s = 0; s < sounds.size(); ++s) {
      // Made anew for each entry, so settings the entry omits start from the defaults of Sound and
      // not from the previous sound.
      Sound sound;
      std::string error;
      if (ReadSound(sounds[s], sound, error)) {
        track.tracks.push_back(std::move(sound));
      } else {
        result.errors.push_back(trackAt + ", sound " + std::to_string(s) + ": " + error + "; sound left out");
      }
    }
    // A track whose sounds were all left out is still added, with an empty list.
    result.tracks.push_back(std::move(track));
  }
  return result;
}

std::string SoundIndexPath() { return Paths::AssetsDir() + "/sounds/index.json"; }

SoundIndexResult LoadSoundIndex() {
  const std::string path = SoundIndexPath();
  std::optional<std::string> text = Files::ReadAllText(path);
  if (!text) {
    SoundIndexResult result;
    result.errors.push_back(path + ": sound index not found");
    return result;
  }
  return ParseSoundIndex(*text, path);
}

}  // namespace zoomix
