/*
 * Plays clips through a ring of six voices and loops the music on a source of its own. Clip lists
 * are loaded on first request and kept, empty ones too, so an absent track is not searched for at
 * every play. List and PlayOne serve the floor's named effects, while Pick hands out a Sound that
 * a caller can later give to Play.
 */
#include "game/floor/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace zoomix {
namespace {

constexpr int kVoices = 6;
constexpr float kMusicVolume = 0.6f;
constexpr float kEffectVolume = 0.9f;

}  // namespace

void AudioManager::Awake() {
  if (!ClaimInstance()) return;
  for (int i = 0; i < kVoices; ++i) {
    GameObject* go = GameObject::Create("Voice" + std::to_string(i), &transform());
    AudioSource* source = go->AddComponent<AudioSource>();
    source->SetVolume(kEffectVolume);
    voices_.emplace_back(source);
  }
  GameObject* music = GameObject::Create("Music", &transform());
  AudioSource* source = music->AddComponent<AudioSource>();
  source->SetVolume(kMusicVolume);
  source->SetLoop(true);
  music_ = source;
}

void AudioManager::Start() {
  AudioSource* music = music_.Get();
  if (!music) return;
  if (auto clip = AudioClip::Load("BGM1")) {
    music->SetClip(std::move(clip));
    music->Play();
  }
}

void AudioManager::OnDestroy() { ReleaseInstance(); }

// A count of 0 loads the bare track name; a positive count loads numbered ones, so JAILDROP with 3
// tries JAILDROP1 to JAILDROP3. The cache key is the track alone, so the count of the first call
// stays in force.
const AudioManager::Clips& AudioManager::List(const std::string& track, int count) {
  auto it = lists_.find(track);
  if (it != lists_.end()) return it->second;
  Clips clips;
  if (count <= 0) {
    if (auto clip = AudioClip::Load(track)) clips.push_back(std::move(clip));
  } else {
    for (int i = 1; i <= count; ++i) {
      if (auto clip = AudioClip::Load(track + std::to_string(i))) clips.push_back(std::move(clip));
    }
  }
  return lists_.emplace(track, std::move(clips)).first->second;
}

void AudioManager::PlayOne(const Clips& clips) {
  if (clips.empty()) return;
  const std::size_t pick = clips.size() == 1 ? 0 : static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())));
  PlayClip(clips[pick]);
}

// The voices take turns whether or not they are still playing: with six, the seventh clip lands on
// the voice of the first and replaces its clip.
void AudioManager::PlayClip(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || voices_.empty()) return;
  AudioSource* voice = voices_[nextVoice_ % voices_.size()].Get();
  ++nextVoice_;
  if (!voice) return;
  voice->SetClip(clip);
  voice->Play();
}

void AudioManager::Play(const Sound* sound) {
  if (sound) PlayClip(sound->clip);
}

// The returned pointer stays usable as long as the manager lives: a list is not changed once
// stored, and map entries do not move.
const Sound* AudioManager::Pick(const std::string& track) const {
  auto it = sounds_.find(track);
  if (it == sounds_.end()) {
    std::vector<Sound> list;
    for (int i = 1; i <= 3; ++i) {
      Sound s{track + std::to_string(i), AudioClip::Load(track + std::to_string(i))};
      if (s.clip) list.push_back(std::move(s));
    }
    it = sounds_.emplace(track, std::move(list)).first;
  }
  const std::vector<Sound>& list = it->second;
  if (list.empty()) return nullptr;
  return &list[list.size() == 1 ? 0 : static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

void AudioManager::PlaySFX(const std::string& name) { PlayOne(List(name, 0)); }
void AudioManager::PlayAnimalTapAudio() { PlayOne(List("ANIMALTAP", 5)); }
void AudioManager::PlayMatchAnimalAudio() { PlayOne(List("MATCHANIMAL", 3)); }
void AudioManager::PlayOwlFlyAudio() { PlayOne(List("OWLFLY", 3)); }
void AudioManager::PlayBasetDropAudio() { PlayOne(List("BASKETDROP", 3)); }
void AudioManager::PlayJailDropAudio() { PlayOne(List("JAILDROP", 3)); }

}  // namespace zoomix
