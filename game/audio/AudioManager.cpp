#include "game/audio/AudioManager.h"

#include <set>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicCrossFade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/SoundIndex.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {
namespace {

constexpr const char* kMusicGroup = "Music";
constexpr const char* kEffectsGroup = "SFX";

// Problems with the sound files are told once per run, not at every scene start.
bool FirstReport(const std::string& line) {
  static auto* reported = new std::set<std::string>();  // never destroyed, like the clip cache
  return reported->insert(line).second;
}

// The clip of a baked file; a file that could not be loaded is not tried again this run, so it is
// logged once (by the loader) however often the scene starts.
AudioClipPtr LoadClip(const std::string& file) {
  static auto* failed = new std::set<std::string>();
  if (failed->count(file)) return nullptr;
  AudioClipPtr clip = AudioClip::Load(file);
  if (!clip) failed->insert(file);
  return clip;
}

bool IsMusicTrack(const std::string& trackId) {
  return trackId == Name(MYTRACKTYPE::BGM) || trackId == Name(MYTRACKTYPE::LOADINGBGM);
}

// base × (1 + r) with r uniform in [-spread/2, +spread/2].
float Spread(float base, float spread) { return base * (1.0f + Random::Range(-spread / 2.0f, spread / 2.0f)); }

}  // namespace

void AudioManager::Awake() {
  if (!ClaimInstance(DuplicateRemoval::GameObject)) return;
  DontDestroyOnLoad(&gameObject());

  mixer_ = std::make_shared<AudioMixer>("AudioMixer");
  mixer_->AddGroup(kMusicGroup);
  mixer_->AddGroup(kEffectsGroup);
  mixer_->AddSnapshot(Name(AudioSnapshot::Unmute), {{"Master", 1.0f}});
  mixer_->AddSnapshot(Name(AudioSnapshot::Mute), {{"Master", 0.0f}});

  SoundIndexResult index = LoadSoundIndex();
  for (const std::string& error : index.errors) {
    if (FirstReport(error)) Log::Error("Sounds: " + error);
  }
  trackTypes_ = std::move(index.tracks);
  BuildSources();
  for (int i = 0; i < kTrackTypeCount; ++i) cachedTracks_[i] = FindTrack(Name(static_cast<MYTRACKTYPE>(i)));

  GameObject* musicObject = GameObject::Create("Music", &transform());
  MusicCrossFade* music = musicObject->AddComponent<MusicCrossFade>();
  music->SetOutputGroup(mixer_->FindGroup(kMusicGroup));
  music_ = music;

  // The saved state applies at once: a game started muted makes no sound at all.
  ApplySnapshot(PlayerPrefsManager::SOUND() == 1 ? AudioSnapshot::Unmute : AudioSnapshot::Mute, 0.0f);
}

void AudioManager::Start() { SetAudioStatus(); }

void AudioManager::OnDestroy() { ReleaseInstance(); }

MusicCrossFade* AudioManager::music() const { return music_.Get(); }

void AudioManager::BuildSources() {
  for (SoundTrack& track : trackTypes_) {
    // Music is read the first time it plays (Loaded): the pieces are large and a run hears few of them.
    if (IsMusicTrack(track.id)) continue;
    for (Sound& sound : track.tracks) LoadSound(sound, false);
  }
}

void AudioManager::LoadSound(Sound& sound, bool music) {
  sound.clip = LoadClip(sound.file);
  if (!sound.clip) return;
  AudioSource* source = GameObject::Create("Sound_" + sound.id, &transform())->AddComponent<AudioSource>();
  source->SetClip(sound.clip);
  source->SetPlayOnAwake(false);
  source->SetLoop(sound.loop);
  source->SetVolume(sound.volume);
  source->SetPitch(sound.pitch);
  source->SetOutputGroup(mixer_->FindGroup(music ? kMusicGroup : kEffectsGroup));
  sound.source = source;
}

const Sound* AudioManager::Loaded(const Sound* sound) {
  if (!sound || sound->clip) return sound;
  for (SoundTrack& track : trackTypes_) {
    if (!IsMusicTrack(track.id)) continue;
    for (Sound& own : track.tracks) {
      if (&own == sound) LoadSound(own, true);
    }
  }
  return sound;
}

const SoundTrack* AudioManager::FindTrack(const std::string& trackType) const {
  for (const SoundTrack& track : trackTypes_) {
    if (track.id == trackType) return &track;
  }
  return nullptr;
}

const Sound* AudioManager::FindSound(const std::string& trackType, const std::string& soundID) const {
  const SoundTrack* track = FindTrack(trackType);
  if (!track) return nullptr;
  for (const Sound& sound : track->tracks) {
    if (sound.id == soundID) return &sound;
  }
  return nullptr;
}

void AudioManager::PlaySFX(const std::string& id) { Play(FindSound(Name(MYTRACKTYPE::SFX), id)); }
void AudioManager::PlaySFX(MYSFX id) { PlaySFX(std::string(Name(id))); }

void AudioManager::Play(const std::string& trackType, const std::string& soundID) {
  Play(FindSound(trackType, soundID));
}
void AudioManager::Play(MYTRACKTYPE trackType, const std::string& soundID) { Play(Name(trackType), soundID); }

void AudioManager::Play(const Sound* sound) {
  sound = Loaded(sound);
  if (!sound || !sound->clip) return;
  AudioSource* source = sound->source.Get();
  if (!source) return;
  source->SetVolume(Spread(sound->volume, sound->randomVolume));
  source->SetPitch(Spread(sound->pitch, sound->randomPitch));
  source->Play();
}

void AudioManager::Stop(const Sound* sound) {
  if (!sound) return;
  if (AudioSource* source = sound->source.Get()) source->Stop();
  if (sound == currentBGM_) {
    if (MusicCrossFade* music = music_.Get()) music->CrossFadeTo(nullptr, 0.0f);
    currentBGM_ = nullptr;
  }
}

const Sound* AudioManager::PickRandom(MYTRACKTYPE type) const {
  const SoundTrack* track = cachedTracks_[static_cast<int>(type)];
  if (!track) return nullptr;
  // Only effects that can play take part, so a variant whose file is missing never silences a pick;
  // music is loaded only once picked.
  const bool music = IsMusicTrack(track->id);
  std::vector<const Sound*> playable;
  for (const Sound& sound : track->tracks) {
    if (music || sound.clip) playable.push_back(&sound);
  }
  if (playable.empty()) return nullptr;
  return playable[static_cast<std::size_t>(Random::Range(0, static_cast<int>(playable.size())))];
}

void AudioManager::PlayAnimalTapAudio() { Play(PickRandom(MYTRACKTYPE::ANIMALTAP)); }
void AudioManager::PlayMatchAnimalAudio() { Play(PickRandom(MYTRACKTYPE::MATCHANIMAL)); }
void AudioManager::PlayJailDropAudio() { Play(PickRandom(MYTRACKTYPE::JAILDROP)); }
void AudioManager::PlayOwlFlyAudio() { Play(PickRandom(MYTRACKTYPE::OWLFLY)); }
void AudioManager::PlayBasetDropAudio() { Play(PickRandom(MYTRACKTYPE::BASKETDROP)); }

const Sound* AudioManager::GetFireUpAudio() const { return PickRandom(MYTRACKTYPE::FIREUP); }
const Sound* AudioManager::GetThunderUpAudio() const { return PickRandom(MYTRACKTYPE::THUNDERUP); }
const Sound* AudioManager::GetIceUpAudio() const { return PickRandom(MYTRACKTYPE::ICEUP); }
const Sound* AudioManager::GetBladeUpAudio() const { return PickRandom(MYTRACKTYPE::BLADEUP); }
const Sound* AudioManager::GetFireDownAudio() const { return PickRandom(MYTRACKTYPE::FIREDOWN); }
const Sound* AudioManager::GetThunderDownAudio() const { return PickRandom(MYTRACKTYPE::THUNDERDOWN); }
const Sound* AudioManager::GetIceDownAudio() const { return PickRandom(MYTRACKTYPE::ICEDOWN); }
const Sound* AudioManager::GetBladeDownAudio() const { return PickRandom(MYTRACKTYPE::BLADEDOWN); }

const Sound* AudioManager::GetZoneBGM(int zoneIndex) const {
  if (zoneIndex < 0 || zoneIndex > 2) return nullptr;
  return FindSound(Name(MYTRACKTYPE::BGM), Name(static_cast<MYBGM>(zoneIndex)));
}

const Sound* AudioManager::GetLoadingBGM() const { return PickRandom(MYTRACKTYPE::LOADINGBGM); }

void AudioManager::TransitionToMusic(const std::string& id, float fadeDuration) {
  const Sound* sound = FindSound(Name(MYTRACKTYPE::BGM), id);
  if (!sound) sound = FindSound(Name(MYTRACKTYPE::LOADINGBGM), id);
  TransitionToMusic(sound, fadeDuration);
}

void AudioManager::TransitionToMusic(const Sound* sound, float fadeDuration) {
  MusicCrossFade* music = music_.Get();
  if (!music) return;
  // The cross-fade cancels any fade still running, so after quick changes only the last music plays.
  sound = Loaded(sound);
  // The music already playing goes on: a scene reload or a return to the same zone does not
  // restart it or lay a second copy over it.
  if (sound && sound == currentBGM_ && music->current() && music->current()->isPlaying()) return;
  currentBGM_ = sound;
  if (sound && sound->clip) {
    music->CrossFadeTo(sound->clip, fadeDuration, Spread(sound->volume, sound->randomVolume),
                       Spread(sound->pitch, sound->randomPitch));
  } else {
    music->CrossFadeTo(nullptr, fadeDuration);
  }
}

void AudioManager::SetAudioStatus() {
  SetSnapshot(PlayerPrefsManager::SOUND() == 1 ? AudioSnapshot::Unmute : AudioSnapshot::Mute);
}

void AudioManager::SetSnapshot(AudioSnapshot state) { ApplySnapshot(state, snapshotTransition_); }

void AudioManager::ApplySnapshot(AudioSnapshot state, float seconds) {
  if (state == AudioSnapshot::NONE || !mixer_) return;
  // Both states must exist: switching to one of them alone could leave the game mute for good.
  if (!mixer_->HasSnapshot(Name(AudioSnapshot::Mute)) || !mixer_->HasSnapshot(Name(AudioSnapshot::Unmute))) return;
  currentSnapshot_ = state;
  mixer_->TransitionToSnapshot(Name(state), seconds);
}

}  // namespace zoomix
