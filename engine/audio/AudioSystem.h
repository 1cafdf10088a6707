// AudioSystem: the sound backend in use and the per-frame audio work. Until Init opens the sound
// device (and whenever it cannot, or the run is headless) sounds go to the silent backend, which
// keeps isPlaying and clip lengths on the game clock, so tests and headless runs need no device.
// Once a frame (the engine's AfterUpdate phase) it moves mixer snapshot transitions on and passes
// changed group volumes to the playing sources.
//
//   AudioSystem::Init(/*useDevice=*/!headless);   // the app, at start
//   AudioSystem::Shutdown();                      // the app, at exit
#pragma once
#include <cstdint>

namespace zoomix {

class AudioBackend;
class AudioMixer;
class AudioSource;

class AudioSystem {
 public:
  // Opens the sound device when `useDevice`; false (silent backend, reason logged) when it cannot.
  static bool Init(bool useDevice);
  static void Shutdown();
  static AudioBackend& Backend();
  static bool usingDevice();

  static void Step(float dt);

  // Bookkeeping of mixers and sources (they call these themselves).
  static void AddMixer(AudioMixer* mixer);
  static void RemoveMixer(AudioMixer* mixer);
  static void AddSource(AudioSource* source);
  static void RemoveSource(AudioSource* source);
  static void ForgetClip(std::uint64_t clipId);
};

}  // namespace zoomix
