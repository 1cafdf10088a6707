// AudioManager: the game's music and sound effects. Sounds come from the baked sound table
// (SoundIndex), grouped in tracks named after MYTRACKTYPE; every sound with a clip gets its own
// child source "Sound_<id>" (effects at start-up, music when it first plays) and plays with a small random spread of volume and pitch, so repeated
// effects never sound identical. Music changes cross-fade on two music sources. The global mute
// switches the mixer between its "Unmute" and "Mute" states, following preference "sound".
// A single instance that survives scene changes (a second one removes its object).
//
//   AudioManager::Instance()->PlaySFX(MYSFX::OPENBASKET);           // or PlaySFX("OPENBASKET")
//   AudioManager::Instance()->PlayAnimalTapAudio();
//   auto* audio = AudioManager::Instance();
//   audio->TransitionToMusic(audio->GetZoneBGM(zoneIndex), 2.0f);   // zone change
//   PlayerPrefsManager::SetSOUND(0); audio->SetAudioStatus();       // the settings' sound toggle
//
// Every call is safe on a missing sound: an unknown id, an empty track or a sound whose file was
// not baked plays nothing (a missing file is logged once per run).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "game/audio/AudioIds.h"
#include "game/audio/Sound.h"

namespace zoomix {

class AudioMixer;
class MusicCrossFade;

class AudioManager : public Component, public Singleton<AudioManager> {
 public:
  static constexpr float kSnapshotTransition = 0.75f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Sound `id` of track "SFX" (a MYSFX name); an id the track lacks plays nothing.
  void PlaySFX(const std::string& id);
  void PlaySFX(MYSFX id);
  // That sound of that track, if it exists.
  void Play(const std::string& trackType, const std::string& soundID);
  void Play(MYTRACKTYPE trackType, const std::string& soundID);
  // Plays the sound from its start on its own source, with its volume and pitch spread.
  void Play(const Sound* sound);
  // Stops the sound at once (the current music too, when it is that sound).
  void Stop(const Sound* sound);

  // One sound chosen at random from its track; nothing when the track has none.
  void PlayAnimalTapAudio();
  void PlayMatchAnimalAudio();
  void PlayJailDropAudio();
  void PlayOwlFlyAudio();
  void PlayBasetDropAudio();
  // One random sound of the element's track, or none.
  const Sound* GetFireUpAudio() const;
  const Sound* GetThunderUpAudio() const;
  const Sound* GetIceUpAudio() const;
  const Sound* GetBladeUpAudio() const;
  const Sound* GetFireDownAudio() const;
  const Sound* GetThunderDownAudio() const;
  const Sound* GetIceDownAudio() const;
  const Sound* GetBladeDownAudio() const;

  // Zone 0, 1, 2: "BGM1", "BGM2", "BGM3" of track "BGM"; any other zone: none.
  const Sound* GetZoneBGM(int zoneIndex) const;
  // A random sound of track "LOADINGBGM", or none.
  const Sound* GetLoadingBGM() const;
  // Fades the current music out and `sound` in over `fadeDuration` seconds; none only fades out.
  // The id is looked up in track "BGM", then "LOADINGBGM".
  void TransitionToMusic(const std::string& id, float fadeDuration);
  void TransitionToMusic(const Sound* sound, float fadeDuration);
  // The music playing now, or none.
  const Sound* CurrentBGM() const { return currentBGM_; }

  // Mute or unmute from preference "sound": 1 unmutes, anything else mutes.
  void SetAudioStatus();
  // Switches the mixer to that state over snapshotTransition seconds (NONE changes nothing).
  void SetSnapshot(AudioSnapshot state);
  AudioSnapshot currentSnapshot() const { return currentSnapshot_; }
  float snapshotTransition() const { return snapshotTransition_; }
  void SetSnapshotTransition(float seconds) { snapshotTransition_ = seconds; }

  // Look-ups: the first track, and the first sound in it, whose id equals the name exactly.
  const SoundTrack* FindTrack(const std::string& trackType) const;
  const Sound* FindSound(const std::string& trackType, const std::string& soundID) const;
  const std::vector<SoundTrack>& trackTypes() const { return trackTypes_; }
  AudioMixer* mixer() const { return mixer_.get(); }
  MusicCrossFade* music() const;

 private:
  void BuildSources();
  // Reads the sound's clip and makes its source "Sound_<id>" (nothing when the file is missing).
  void LoadSound(Sound& sound, bool music);
  // The sound with its clip read: music of this manager's table is loaded on first use.
  const Sound* Loaded(const Sound* sound);
  void ApplySnapshot(AudioSnapshot state, float seconds);
  const Sound* PickRandom(MYTRACKTYPE track) const;

  std::vector<SoundTrack> trackTypes_;
  // The tracks of the random picks, by MYTRACKTYPE value (null when absent).
  const SoundTrack* cachedTracks_[kTrackTypeCount] = {};
  std::shared_ptr<AudioMixer> mixer_;
  Handle<MusicCrossFade> music_;
  float snapshotTransition_ = kSnapshotTransition;
  AudioSnapshot currentSnapshot_ = AudioSnapshot::NONE;
  const Sound* currentBGM_ = nullptr;
};

}  // namespace zoomix
