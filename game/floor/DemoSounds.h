// DemoSounds: the baked music and effects of the demo floor: the first zone's music looping, a
// random animal tap when an animal is picked up and a random drop sound when it lands. Clips are
// looked up once at start; a missing clip (no baked sounds) leaves that sound silent.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace zoomix {

class AudioClip;
class AudioSource;

class DemoSounds : public Component {
 public:
  void Awake() override;
  void Start() override;

  void PlayTap();
  void PlayDrop();

 private:
  using Clips = std::vector<std::shared_ptr<AudioClip>>;
  static Clips LoadVariants(const std::string& track, int count);
  void PlayOne(Handle<AudioSource>& source, const Clips& clips);

  Handle<AudioSource> music_;
  Handle<AudioSource> tap_;
  Handle<AudioSource> drop_;
  Clips taps_;
  Clips drops_;
};

}  // namespace zoomix
