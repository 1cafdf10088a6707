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

 private:
  using Clips = std::vector<std::shared_ptr<AudioClip>>;
  const Clips& List(const std::string& track, int count);
  void PlayOne(const Clips& clips);

  std::vector<Handle<AudioSource>> voices_;
  std::size_t nextVoice_ = 0;
  Handle<AudioSource> music_;
  std::map<std::string, Clips> lists_;
};

}  // namespace zoomix
