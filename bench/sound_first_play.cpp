// What a sound costs the frame that first plays it on the SDL_mixer backend (the dummy sound
// device, 48000 Hz stereo as in the game): an Ogg Vorbis clip is decoded and resampled to the
// device format then; a PCM clip (what a baked WAV loads as) is only resampled. Each iteration
// reads the file or makes the clip afresh, plays it once and lets it go, so nothing is cached.
// Run from the release build: bench_sound_first_play (it sets SDL_AUDIODRIVER=dummy itself).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace {

using namespace zoomix;

void OpenDevice(benchmark::State& state) {
  Log::SetEcho(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!AudioSystem::Init(true)) state.SkipWithError("no dummy sound device");
}

std::string Baked(const std::string& file) { return std::string(ZOOMIX_BAKED_ASSETS_DIR) + "/sounds/" + file; }

void PlayOnce(benchmark::State& state, const AudioClipPtr& clip) {
  if (!clip || AudioSystem::Backend().Play(clip, 1.0f, 1.0f, false) == 0) {
    state.SkipWithError("the sound did not play");
    return;
  }
  AudioSystem::Backend().StopAll();
}

// The baked OGG: read, decoded and resampled at its first play.
void BM_FirstPlayOgg(benchmark::State& state, const std::string& file) {
  OpenDevice(state);
  float seconds = 0;
  for (auto _ : state) {
    AudioClipPtr clip = AudioClip::FromFile(file, Baked(file));
    if (clip) seconds = clip->length();
    PlayOnce(state, clip);
  }
  state.counters["sound_s"] = seconds;
}

// The same length of mono PCM at the sound's rate, as a WAV of it loads: resampled only.
void BM_FirstPlayPcm(benchmark::State& state, float seconds, int rate) {
  OpenDevice(state);
  std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
  for (auto _ : state) PlayOnce(state, AudioClip::FromSamples("pcm", samples, 1, rate));
  state.counters["sound_s"] = seconds;
}

// The longest music loop, a long effect and a short one.
BENCHMARK_CAPTURE(BM_FirstPlayOgg, music_BGM3, std::string("BGM3.ogg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlayPcm, music_BGM3_length, 89.3f, 22050)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlayOgg, effect_SHOWCASE, std::string("SHOWCASE.ogg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlayPcm, effect_SHOWCASE_length, 2.0f, 44100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlayOgg, effect_ANIMALTAP1, std::string("ANIMALTAP1.ogg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlayPcm, effect_ANIMALTAP1_length, 0.25f, 44100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
