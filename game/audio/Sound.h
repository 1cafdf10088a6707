// Sound and SoundTrack: the audio manager's table. A sound is one playable effect or piece of
// music with its playing settings and the source made for it; a track is a named list of sounds
// (its id is a MYTRACKTYPE name). The table comes from the baked sound index (SoundIndex).
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"

namespace zoomix {

class AudioSource;

struct Sound {
  std::string id = "EMPTY";  // sound id within its track
  std::string file;          // the baked file under sounds/ the clip is read from
  AudioClipPtr clip;         // none: the sound is skipped
  float volume = 0.9f;
  float randomVolume = 0.05f;  // relative spread of the volume
  float pitch = 1.0f;
  float randomPitch = 0.05f;  // relative spread of the pitch
  bool loop = false;
  Handle<AudioSource> source;  // made at start-up for a sound with a clip
};

struct SoundTrack {
  std::string id = "EMPTY";
  std::vector<Sound> tracks;
};

}  // namespace zoomix
