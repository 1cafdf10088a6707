/*
 * Awake gives the music, the taps and the drops a child object with its own audio source and loads
 * the numbered effect clips; Start then fetches the music and sets it looping. PlayTap and
 * PlayDrop share PlayOne, which draws one loaded variant at random. Sources are held as handles
 * and looked up at each use, so a source that is gone means silence.
 */
#include "game/floor/DemoSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace zoomix {
namespace {

constexpr const char* kMusic = "BGM1";
constexpr float kMusicVolume = 0.6f;
constexpr float kEffectVolume = 0.9f;

Handle<AudioSource> MakeSource(Transform& parent, const char* name, float volume, bool loop) {
  GameObject* go = GameObject::Create(name, &parent);
  AudioSource* source = go->AddComponent<AudioSource>();
  source->SetVolume(volume);
  source->SetLoop(loop);
  return source;
}

}  // namespace

DemoSounds::Clips DemoSounds::LoadVariants(const std::string& track, int count) {
  Clips clips;
  for (int i = 1; i <= count; ++i) {
    // Numbering starts at 1, and a gap is skipped rather than ending the loop: with only 1 and 3
    // present, the list holds two clips and the draw runs over those two.
    if (auto clip = AudioClip::Load(track + std::to_string(i))) clips.push_back(std::move(clip));
  }
  return clips;
}

void DemoSounds::Awake() {
  music_ = MakeSource(transform(), "Music", kMusicVolume, true);
  tap_ = MakeSource(transform(), "Tap", kEffectVolume, false);
  drop_ = MakeSource(transform(), "Drop", kEffectVolume, false);
  taps_ = LoadVariants("ANIMALTAP", 5);
  drops_ = LoadVariants("BASKETDROP", 3);
}

void DemoSounds::Start() {
  AudioSource* music = music_.Get();
  if (!music) return;
  if (auto clip = AudioClip::Load(kMusic)) {
    music->SetClip(std::move(clip));
    music->Play();
  }
}

void DemoSounds::PlayTap() { PlayOne(tap_, taps_); }
void DemoSounds::PlayDrop() { PlayOne(drop_, drops_); }

void DemoSounds::PlayOne(Handle<AudioSource>& source, const Clips& clips) {
  AudioSource* s = source.Get();
  if (!s || clips.empty()) return;
  s->SetClip(clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
  s->Play();
}

}  // namespace zoomix
