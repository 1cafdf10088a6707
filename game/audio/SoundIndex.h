// SoundIndex: reads the sound table the asset baker writes to sounds/index.json:
//   {"tracks": [{"id": "SFX", "sounds": [{"id": "BUTTON", "file": "BUTTON.ogg", "loop": false,
//     "volume": 0.9, "randomVolume": 0.05, "pitch": 1, "randomPitch": 0.05}, ...]}, ...]}
// Only "id" and "file" are required; the playing settings default to those of Sound. A broken entry
// is reported (file, track and sound named) and left out, so the rest of the sounds still play.
#pragma once
#include <string>
#include <vector>

#include "game/audio/Sound.h"

namespace zoomix {

struct SoundIndexResult {
  std::vector<SoundTrack> tracks;
  std::vector<std::string> errors;  // one line per entry left out, or for the whole file
};

SoundIndexResult ParseSoundIndex(const std::string& text, const std::string& where);
// Paths::AssetsDir()/sounds/index.json; a missing file is one error.
std::string SoundIndexPath();
SoundIndexResult LoadSoundIndex();

}  // namespace zoomix
