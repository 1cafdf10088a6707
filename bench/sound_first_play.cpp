// What sounds cost on the SDL_mixer backend (the dummy sound device, 48000 Hz stereo as in the
// game). Unprepared, the frame that first plays a clip decodes an Ogg Vorbis one and resamples it to
// the device format, or only resamples a PCM one (what a baked WAV loads as); each iteration reads
// the file or makes the clip afresh, plays it once and lets it go, so nothing is cached. A source
// prepares its clip when it is given one, so the game's first play costs what a prepared play
// does, and start-up pays for preparing every effect once.
// Run from the release build: bench_sound_first_play (it sets SDL_AUDIODRIVER=dummy itself).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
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

// A prepared clip: what the frame that plays it pays.
void BM_PlayPrepared(benchmark::State& state, const std::string& file) {
  OpenDevice(state);
  AudioClipPtr clip = AudioClip::FromFile(file, Baked(file));
  AudioSystem::Backend().Prepare(clip);
  for (auto _ : state) PlayOnce(state, clip);
}

// Every effect of the sound index read and prepared, as the audio manager does at start-up.
void BM_PrepareEveryEffect(benchmark::State& state) {
  OpenDevice(state);
  std::ifstream f(Baked("index.json"));
  std::stringstream text;
  text << f.rdbuf();
  const nlohmann::json index = nlohmann::json::parse(text.str(), nullptr, false);
  std::vector<std::string> files;
  for (const auto& track : index.value("tracks", nlohmann::json::array())) {
    if (track["id"] == "BGM" || track["id"] == "LOADINGBGM") continue;
    for (const auto& sound : track["sounds"]) files.push_back(sound["file"]);
  }
  for (auto _ : state) {
    std::vector<AudioClipPtr> clips;
    for (const std::string& file : files) {
      clips.push_back(AudioClip::FromFile(file, Baked(file)));
      AudioSystem::Backend().Prepare(clips.back());
    }
    benchmark::DoNotOptimize(clips.data());
  }
  state.counters["effects"] = static_cast<double>(files.size());
}

// The longest music loop, a long effect and a short one.
BENCHMARK_CAPTURE(BM_FirstPlayOgg, music_BGM3, std::string("BGM3.ogg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlayPcm, music_BGM3_length, 89.3f, 22050)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlayOgg, effect_SHOWCASE, std::string("SHOWCASE.ogg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlayPcm, effect_SHOWCASE_length, 2.0f, 44100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlayOgg, effect_ANIMALTAP1, std::string("ANIMALTAP1.ogg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlayPcm, effect_ANIMALTAP1_length, 0.25f, 44100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayPrepared, effect_SHOWCASE, std::string("SHOWCASE.ogg"))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepareEveryEffect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
