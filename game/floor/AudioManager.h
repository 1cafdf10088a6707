// AudioManager: the floor's sounds, by the names the game gives them: the named effects (PlaySFX
// with "OPENBASKET", "SHOWCASE", ...) and the random clip of a sound list (animal taps, matches,
// owl flights, basket drops, jail drops). Clips are the baker's; a missing clip stays silent.
// Reached through Instance(); the first zone's music loops while the scene runs.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class AudioClip;
class AudioSource;

// One sound of a sound list: its name and its clip (none when the bake lacks it).
struct Sound {
  std::string id;
  std::shared_ptr<AudioClip> clip;
};

class AudioManager : public Component, public Singleton<AudioManager> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlaySFX(const std::string& name);
  void PlayAnimalTapAudio();
  void PlayMatchAnimalAudio();
  void PlayOwlFlyAudio();
  void PlayBasetDropAudio();
  void PlayJailDropAudio();
  // Plays that sound on the next voice; none plays nothing.
  void Play(const Sound* sound);
  // One random sound of the element's "up" list (a hero's attack) and "down" list (its jail hit),
  // or none when the list is empty.
  const Sound* GetFireUpAudio() const { return Pick("FIREUP"); }
  const Sound* GetThunderUpAudio() const { return Pick("THUNDERUP"); }
  const Sound* GetIceUpAudio() const { return Pick("ICEUP"); }
  const Sound* GetBladeUpAudio() const { return Pick("BLADEUP"); }
  const Sound* GetFireDownAudio() const { return Pick("FIREDOWN"); }
  const Sound* GetThunderDownAudio() const { return Pick("THUNDERDOWN"); }
  const Sound* GetIceDownAudio() const { return Pick("ICEDOWN"); }
  const Sound* GetBladeDownAudio() const { return Pick("BLADEDOWN"); }

 private:
  using Clips = std::vector<std::shared_ptr<AudioClip>>;
  const Clips& List(const std::string& track, int count);
  void PlayOne(const Clips& clips);
  void PlayClip(const std::shared_ptr<AudioClip>& clip);
  // A random sound of the list named `track` (clips track1..track3), read on first use.
  const Sound* Pick(const std::string& track) const;

  std::vector<Handle<AudioSource>> voices_;
  std::size_t nextVoice_ = 0;
  Handle<AudioSource> music_;
  std::map<std::string, Clips> lists_;
  mutable std::map<std::string, std::vector<Sound>> sounds_;
};

}  // namespace zoomix
