// AudioMixer: named groups of sources with a volume each (every mixer has a "Master" group that the
// others feed), and snapshots: named sets of group volumes the mixer moves to over a given time on
// the game clock. A global mute is two snapshots (Master at 1 and at 0) and a switch between them.
//
//   auto mixer = std::make_shared<AudioMixer>("Main");
//   auto music = mixer->AddGroup("Music");
//   mixer->AddSnapshot("Unmute", {{"Master", 1.0f}});
//   mixer->AddSnapshot("Mute", {{"Master", 0.0f}});
//   source->SetOutputGroup(music);
//   mixer->TransitionToSnapshot("Mute", 0.75f);
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zoomix {

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
      : name_(std::move(name)), parent_(std::move(parent)) {}
  const std::string& name() const { return name_; }
  float volume() const { return volume_; }
  void SetVolume(float v) {
    const float volume = v < 0.0f ? 0.0f : v;
    if (volume == volume_) return;
    volume_ = volume;
    ++volumeChanges_;
  }
  // This group's volume times its parents'.
  float effectiveVolume() const { return volume_ * (parent_ ? parent_->effectiveVolume() : 1.0f); }
  // Counts the volume changes of every group: the sources' volumes follow them.
  static std::uint64_t volumeChanges() { return volumeChanges_; }

 private:
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  float volume_ = 1.0f;
  static inline std::uint64_t volumeChanges_ = 0;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixer {
 public:
  explicit AudioMixer(std::string name);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& name() const { return name_; }
  const AudioMixerGroupPtr& master() const { return groups_.front(); }
  // A group under Master (an existing name returns that group).
  AudioMixerGroupPtr AddGroup(const std::string& name);
  AudioMixerGroupPtr FindGroup(const std::string& name) const;

  // Group volumes of a snapshot; groups it does not name keep their volume.
  void AddSnapshot(const std::string& name, std::map<std::string, float> groupVolumes);
  bool HasSnapshot(const std::string& name) const { return snapshots_.count(name) > 0; }
  // Moves every group the snapshot names linearly to its volume over `seconds` (0: at once).
  // An unknown snapshot is a logged warning and changes nothing.
  void TransitionToSnapshot(const std::string& name, float seconds);
  const std::string& currentSnapshot() const { return current_; }
  bool isTransitioning() const { return remaining_ > 0.0f; }

  // Moves a transition on; AudioSystem calls it once a frame.
  void Step(float dt);

 private:
  struct Fade {
    AudioMixerGroupPtr group;
    float from = 0.0f;
    float to = 0.0f;
  };
  std::string name_;
  std::vector<AudioMixerGroupPtr> groups_;
  std::map<std::string, std::map<std::string, float>> snapshots_;
  std::string current_;
  std::vector<Fade> fades_;
  float duration_ = 0.0f;
  float remaining_ = 0.0f;
};

}  // namespace zoomix
