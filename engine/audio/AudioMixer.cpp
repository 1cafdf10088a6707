/*
 * Keeps named volume groups and fades them between snapshots, which are sets of target volumes.
 * TransitionToSnapshot records where each group starts and ends, and Step must then be called with
 * the elapsed time to move them. AudioSystem knows the mixer by its address from construction to
 * destruction.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace zoomix {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
  groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
  AudioSystem::AddMixer(this);
}

AudioMixer::~AudioMixer() { AudioSystem::RemoveMixer(this); }

AudioMixerGroupPtr AudioMixer::AddGroup(const std::string& name) {
  if (AudioMixerGroupPtr g = FindGroup(name)) return g;
  groups_.push_back(std::make_shared<AudioMixerGroup>(name, master()));
  return groups_.back();
}

AudioMixerGroupPtr AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& g : groups_) {
    if (g->name() == name) return g;
  }
  return nullptr;
}

void AudioMixer::AddSnapshot(const std::string& name, std::map<std::string, float> groupVolumes) {
  for (const auto& [group, volume] : groupVolumes) {
    // An unknown group only warns: names are looked up again at each transition, so a group added
    // later still takes part.
    if (!FindGroup(group)) Log::Warning("Mixer \"" + name_ + "\": snapshot \"" + name + "\" names no group \"" + group + "\"");
  }
  snapshots_[name] = std::move(groupVolumes);
}

void AudioMixer::TransitionToSnapshot(const std::string& name, float seconds) {
  auto it = snapshots_.find(name);
  if (it == snapshots_.end()) {
    Log::Warning("Mixer \"" + name_ + "\": no snapshot \"" + name + "\"");
    return;
  }
  current_ = name;
  fades_.clear();
  for (const auto& [groupName, volume] : it->second) {
    // Starting from the current volume lets a new transition interrupt a running one without a
    // jump. Groups the new snapshot leaves out stay where they are.
    if (AudioMixerGroupPtr g = FindGroup(groupName)) fades_.push_back(Fade{g, g->volume(), volume});
  }
  duration_ = std::max(0.0f, seconds);
  remaining_ = duration_;
  if (duration_ <= 0.0f) Step(0.0f);
}

void AudioMixer::Step(float dt) {
  if (fades_.empty()) return;
  remaining_ -= dt;
  // Frame deltas summed in floats miss the end by a hair; that hair is not worth another frame.
  if (remaining_ <= 1e-4f) remaining_ = 0.0f;
  // Linear fade: from 0.2 to 1.0 over 2 s, after 0.5 s f is 0.25 and the volume 0.4. A zero
  // duration goes straight to the target.
  const float f = duration_ > 0.0f ? 1.0f - remaining_ / duration_ : 1.0f;
  for (const Fade& fade : fades_) fade.group->SetVolume(fade.from + (fade.to - fade.from) * f);
  if (remaining_ <= 0.0f) fades_.clear();
}

}  // namespace zoomix
