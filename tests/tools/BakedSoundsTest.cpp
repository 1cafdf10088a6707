// The baked Ogg Vorbis sounds against what the synthesiser made: the baker writes the same sounds
// as WAV (--wav) into a folder of this test, and both are decoded with SDL_mixer, as the game
// decodes them, at the sound's own rate in 32-bit float so nothing is resampled on the way. Each
// OGG must keep the length to the sample, the loudness, no clipping and the waveform; a music loop
// must also join its end to its start without a click. Damaged or missing files are logged errors
// naming the file and play nothing, on the real SDL_mixer backend (the dummy sound device).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/tools/BakerRun.h"

namespace zoomix {
namespace {

namespace fs = std::filesystem;
const std::string kAssets = ZOOMIX_BAKED_ASSETS_DIR;
const std::string kContent = ZOOMIX_CONTENT_DIR;
// A short music loop keeps the extra bake quick.
const std::string kMusic = "INTROBGM2";

std::string ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

using test::PrivateTempDir;
using test::RunBaker;

// SDL's dummy sound device: it takes any format and needs no sound card.
void UseDummySoundDevice() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

// SDL_mixer opened on the dummy device at one rate, mono, 32-bit float.
class MixerAt {
 public:
  explicit MixerAt(int rate) {
    UseDummySoundDevice();
    ok_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(rate, AUDIO_F32SYS, 1, 1024) == 0;
    int got = 0, channels = 0;
    Uint16 format = 0;
    ok_ = ok_ && Mix_QuerySpec(&got, &format, &channels) != 0 && got == rate && format == AUDIO_F32SYS && channels == 1;
    ok_ = ok_ && (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
  }
  ~MixerAt() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  MixerAt(const MixerAt&) = delete;
  MixerAt& operator=(const MixerAt&) = delete;
  bool ok() const { return ok_; }

  static std::vector<float> Decode(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return {};
    const float* samples = reinterpret_cast<const float*>(chunk->abuf);
    std::vector<float> out(samples, samples + chunk->alen / sizeof(float));
    Mix_FreeChunk(chunk);
    return out;
  }

 private:
  bool ok_ = false;
};

int WavRate(const std::string& path) {
  const std::string head = ReadBytes(path).substr(0, 28);
  if (head.size() < 28) return 0;
  auto b = [&](int i) { return static_cast<int>(static_cast<unsigned char>(head[i])); };
  return b(24) | b(25) << 8 | b(26) << 16;
}

double RmsDb(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += double(x) * x;
  return 10 * std::log10(sum / std::max<std::size_t>(1, s.size()) + 1e-30);
}

// Signal to error ratio of `got` against `want` over [from, to), in dB.
double SnrDb(const std::vector<float>& want, const std::vector<float>& got, std::size_t from, std::size_t to) {
  double signal = 0, error = 0;
  for (std::size_t i = from; i < to; ++i) signal += double(want[i]) * want[i], error += double(want[i] - got[i]) * (want[i] - got[i]);
  return 10 * std::log10((signal + 1e-30) / (error + 1e-30));
}

struct Compared {
  std::string id;
  std::vector<float> wav, ogg;
};

TEST(BakedSounds, OggKeepsTheSynthesisedLengthLoudnessAndWaveform) {
  const fs::path dir = PrivateTempDir("zoomix-bake-wav");
  fs::remove_all(dir);
  std::string out;
  ASSERT_EQ(RunBaker("--content " + kContent + " --sources " + ZOOMIX_ASSET_SOURCES_DIR + " --out " + dir.string() +
                         " --only SoundEffects," + kMusic + " --wav --jobs 2",
                     &out),
            0)
      << out;
  const nlohmann::json index = nlohmann::json::parse(ReadBytes(kAssets + "/sounds/index.json"));
  std::map<int, std::vector<std::string>> byRate;  // the WAV reference's rate: effects 44100, music 22050
  int oggs = 0;
  for (const auto& track : index["tracks"]) {
    for (const auto& sound : track["sounds"]) {
      const std::string id = sound["id"], file = sound["file"];
      const bool music = track["id"] == "BGM" || track["id"] == "LOADINGBGM";
      if (music) {
        EXPECT_EQ(file, id + ".ogg") << "music is baked as Ogg Vorbis";
      }
      if (file != id + ".ogg" || (music && id != kMusic)) continue;
      ++oggs;
      byRate[WavRate((dir / "sounds" / (id + ".wav")).string())].push_back(id);
    }
  }
  EXPECT_GT(oggs, 40) << "most effects are smaller as Ogg Vorbis";
  ASSERT_EQ(byRate.count(0), 0u) << "a WAV reference is missing";

  for (const auto& [rate, ids] : byRate) {
    MixerAt mixer(rate);
    ASSERT_TRUE(mixer.ok()) << rate << " Hz: " << Mix_GetError();
    for (const std::string& id : ids) {
      Compared c{id, MixerAt::Decode((dir / "sounds" / (id + ".wav")).string()),
                 MixerAt::Decode(kAssets + "/sounds/" + id + ".ogg")};
      ASSERT_FALSE(c.wav.empty()) << id;
      ASSERT_EQ(c.ogg.size(), c.wav.size()) << id << ": the OGG decodes to another length";
      EXPECT_NEAR(RmsDb(c.ogg), RmsDb(c.wav), 0.5) << id;
      float peak = 0;
      for (float x : c.ogg) peak = std::max(peak, std::fabs(x));
      EXPECT_LE(peak, 1.0f) << id << " clips";
      const std::size_t n = c.wav.size();
      // Vorbis codes noise by its spectrum, not its waveform, so hissing effects match less
      // closely than tones; a shifted, inverted or wrong-rate sound scores below 0 dB.
      const bool music = id == kMusic;
      EXPECT_GE(SnrDb(c.wav, c.ogg, 0, n), music ? 18.0 : 8.0) << id;
      if (!music) continue;
      // The loop point: no burst of coding error at either end, and the step from the last
      // sample back to the first no bigger than steps inside the music.
      const std::size_t edge = static_cast<std::size_t>(rate / 20);
      EXPECT_GE(SnrDb(c.wav, c.ogg, 0, edge), 12.0) << id << " start";
      EXPECT_GE(SnrDb(c.wav, c.ogg, n - edge, n), 12.0) << id << " end";
      float step = 0;
      for (std::size_t i = 1; i < n; ++i) step = std::max(step, std::fabs(c.ogg[i] - c.ogg[i - 1]));
      EXPECT_LE(std::fabs(c.ogg[0] - c.ogg[n - 1]), step) << id;
    }
  }
  fs::remove_all(dir);
}

// Damaged copies of a baked OGG and other bad files, through the clip loader and then the SDL_mixer
// backend on the dummy device: each either loads as a clip that plays (what survives of it) or is
// refused, once, with an error naming the file; none crashes or reads outside its bytes.
TEST(BakedSounds, DamagedFilesAreLoggedErrorsAndNeverCrash) {
  const std::string good = ReadBytes(kAssets + "/sounds/SHOWCASE.ogg");
  ASSERT_GT(good.size(), 8000u);
  std::string holed = good, badBooks = good;
  std::fill(holed.begin() + 5000, holed.begin() + 7000, '\0');
  // The third header (the codebooks) starts on the second page, just after the first page's 58 bytes.
  for (std::size_t i = 200; i < 400; ++i) badBooks[i] = static_cast<char>(badBooks[i] ^ 0x5a);
  struct Case {
    std::string name, bytes;
    bool loads;          // a clip comes back
    std::string error;   // logged (loading or playing), empty when none
  } cases[] = {
      {"empty.ogg", "", false, "not a WAV or Ogg Vorbis file"},
      {"text.ogg", "this is not a sound", false, "not a WAV or Ogg Vorbis file"},
      {"first-page.ogg", good.substr(0, 58), false, "not a whole Ogg Vorbis stream"},
      {"garbage-after-header.ogg", good.substr(0, 58) + std::string(500, 'x'), false, "not a whole Ogg Vorbis stream"},
      {"bad-codebooks.ogg", badBooks, true, "cannot be decoded"},
      {"cut.ogg", good.substr(0, good.size() * 6 / 10), true, ""},
      {"holed.ogg", holed, true, ""},
  };
  const fs::path dir = PrivateTempDir("zoomix-bad-sounds");
  fs::remove_all(dir);
  fs::create_directories(dir);
  UseDummySoundDevice();
  ASSERT_TRUE(AudioSystem::Init(true)) << "the dummy sound device opens";
  std::vector<std::string> errors;
  const auto listener = Log::AddListener([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) errors.push_back(m);
  });
  for (const Case& c : cases) {
    errors.clear();
    const fs::path path = dir / c.name;
    WriteBytes(path, c.bytes);
    AudioClipPtr clip = AudioClip::FromFile(c.name, path.string());
    EXPECT_EQ(clip != nullptr, c.loads) << c.name;
    VoiceId voice = 0;
    if (clip) {
      // Sources prepare their clip when they take it: a sound that cannot be decoded is told then.
      AudioSystem::Backend().Prepare(clip);
      const std::size_t atPrepare = errors.size();
      voice = AudioSystem::Backend().Play(clip, 1.0f, 1.0f, false);
      AudioSystem::Backend().Play(clip, 1.0f, 1.1f, false);  // another pitch: resampled, not decoded again
      EXPECT_EQ(errors.size(), atPrepare) << c.name << ": playing it logs nothing more";
    }
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors[0]);
      EXPECT_NE(voice, 0u) << c.name << " plays what is left of it";
    } else {
      ASSERT_EQ(errors.size(), 1u) << c.name;
      EXPECT_NE(errors[0].find(c.name), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
      EXPECT_EQ(voice, 0u) << c.name;
    }
  }
  AudioSystem::Backend().StopAll();
  Log::RemoveListener(listener);
  AudioSystem::Shutdown();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zoomix
