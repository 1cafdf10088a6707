#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace zoomix {
namespace {

struct AudioState {
  SilentAudioBackend silent;
  std::unique_ptr<SdlMixerBackend> device;
  std::vector<AudioMixer*> mixers;
  std::vector<AudioSource*> sources;
  std::uint64_t refreshedAtVolumeChange = 0;  // AudioMixerGroup::volumeChanges() at the last visit
  FrameHook hook{FramePhase::AfterUpdate, 10, [] { AudioSystem::Step(Time::deltaTime()); }};
};

AudioState& State() {
  // Never destroyed: clips and sources may go away during static destruction and still call in.
  static AudioState* state = new AudioState();
  return *state;
}

void EnsureRegistered() { State().hook.Ensure(); }

}  // namespace

bool AudioSystem::Init(bool useDevice) {
  AudioState& s = State();
  if (!useDevice) {
    Log::Info("Audio: silent (no sound device wanted)");
    return false;
  }
  if (s.device) return true;
  auto device = std::make_unique<SdlMixerBackend>();
  std::string error;
  if (!device->Open(&error)) {
    Log::Warning("Audio: no sound device (" + error + "); playing silently");
    return false;
  }
  // Sounds started on the silent backend before this are forgotten.
  s.silent.StopAll();
  s.device = std::move(device);
  return true;
}

void AudioSystem::Shutdown() {
  AudioState& s = State();
  if (!s.device) return;
  s.device->Close();
  s.device.reset();
}

AudioBackend& AudioSystem::Backend() {
  AudioState& s = State();
  if (s.device) return *s.device;
  return s.silent;
}

bool AudioSystem::usingDevice() { return State().device != nullptr; }

void AudioSystem::Step(float dt) {
  // By index, without a copy of the list each frame: a mixer's step adds or removes no mixer, and
  // one that did would be met (an added one) or skipped (a removed one), never stepped once gone.
  const std::vector<AudioMixer*>& mixers = State().mixers;
  for (std::size_t i = 0; i < mixers.size(); ++i) mixers[i]->Step(dt);
  // A source sends its own volume changes at once and starts a voice at its current volume: only a
  // group's change can leave a playing voice behind, so the sources are visited after one.
  AudioState& s = State();
  if (AudioMixerGroup::volumeChanges() == s.refreshedAtVolumeChange) return;
  s.refreshedAtVolumeChange = AudioMixerGroup::volumeChanges();
  const std::vector<AudioSource*> sources = s.sources;
  for (AudioSource* src : sources) src->RefreshVolume();
}

void AudioSystem::AddMixer(AudioMixer* mixer) {
  EnsureRegistered();
  State().mixers.push_back(mixer);
}

void AudioSystem::RemoveMixer(AudioMixer* mixer) { std::erase(State().mixers, mixer); }

void AudioSystem::AddSource(AudioSource* source) {
  EnsureRegistered();
  State().sources.push_back(source);
}

void AudioSystem::RemoveSource(AudioSource* source) { std::erase(State().sources, source); }

void AudioSystem::ForgetClip(std::uint64_t clipId) {
  if (State().device) State().device->ForgetClip(clipId);
}

}  // namespace zoomix
