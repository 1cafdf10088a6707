// The audio manager in the gameplay scene on the silent backend, with the baked sounds: every
// MYSFX id and track is in the baked table, the volume and pitch spread stays in its bounds, the
// music cross-fades on a zone change, mute and unmute go through the two mixer states and survive
// a restart and a scene reload, and missing sound files or a broken index leave the game playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicCrossFade.h"
#include "engine/core/Files.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/GameplayScene.h"
#include "game/audio/AudioManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

namespace fs = std::filesystem;
const std::string kFixtureContent = ZOOMIX_FIXTURES_DIR "/scene/content";

// The harness on the fixture content with the sounds of the assets folder the test has chosen.
GameHarnessOptions WithChosenAssets() {
  GameHarnessOptions options;
  options.contentDir = kFixtureContent;
  options.assetsDir = Paths::AssetsDir();
  return options;
}

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Paths::SetAssetsDir(ZOOMIX_BAKED_ASSETS_DIR); }
  void TearDown() override { Paths::SetAssetsDir(""); }

  static AudioManager& Audio() {
    AudioManager* audio = AudioManager::Instance();
    EXPECT_NE(audio, nullptr);
    return *audio;
  }
  // The music sources that are sounding, with their clips' names.
  static std::vector<std::string> MusicPlaying() {
    std::vector<std::string> names;
    for (AudioSource* s : Audio().music()->gameObject().GetComponents<AudioSource>()) {
      if (s->isPlaying()) names.push_back(s->clip()->name());
    }
    return names;
  }
  static float Master() { return Audio().mixer()->master()->volume(); }
};

TEST_F(AudioManagerTest, EverySoundIdIsBakedAndUnknownIdsPlayNothing) {
  GameHarness game(WithChosenAssets());
  game.Boot();
  AudioManager& audio = Audio();
  for (int i = 0; i < kTrackTypeCount; ++i) {
    const SoundTrack* track = audio.FindTrack(Name(static_cast<MYTRACKTYPE>(i)));
    ASSERT_NE(track, nullptr) << Name(static_cast<MYTRACKTYPE>(i));
    EXPECT_FALSE(track->tracks.empty()) << track->id;
  }
  for (int i = 0; i < kSfxCount; ++i) {
    const std::string id = Name(static_cast<MYSFX>(i));
    const Sound* sound = audio.FindSound("SFX", id);
    ASSERT_NE(sound, nullptr) << id;
    ASSERT_NE(sound->clip, nullptr) << id;
    ASSERT_NE(sound->source.Get(), nullptr) << id;
    EXPECT_EQ(sound->source->gameObject().name(), "Sound_" + id);
    audio.PlaySFX(static_cast<MYSFX>(i));
    EXPECT_TRUE(sound->source->isPlaying()) << id;
  }
  for (int i = 0; i < kBgmCount; ++i) EXPECT_NE(audio.FindSound("BGM", Name(static_cast<MYBGM>(i))), nullptr) << i;

  // Look-ups are exact: other case, other track or no such id finds nothing, and plays nothing.
  EXPECT_EQ(audio.FindSound("SFX", "button"), nullptr);
  EXPECT_EQ(audio.FindSound("BGM", "BUTTON"), nullptr);
  const std::size_t logged = game.logLines().size();
  audio.PlaySFX("NOPE");
  audio.Play("NOTRACK", "BUTTON");
  audio.Play(nullptr);
  audio.Stop(nullptr);
  EXPECT_EQ(game.logLines().size(), logged);

  // Zone music, and the random picks each come from their own track.
  EXPECT_EQ(audio.GetZoneBGM(0)->id, "BGM1");
  EXPECT_EQ(audio.GetZoneBGM(2)->id, "BGM3");
  EXPECT_EQ(audio.GetZoneBGM(3), nullptr);
  EXPECT_EQ(audio.GetZoneBGM(-1), nullptr);
  EXPECT_EQ(audio.GetLoadingBGM()->id.rfind("LOADINGBGM", 0), 0u);
  EXPECT_EQ(audio.GetFireUpAudio()->id.rfind("FIREUP", 0), 0u);
  EXPECT_EQ(audio.GetIceDownAudio()->id.rfind("ICEDOWN", 0), 0u);
  EXPECT_EQ(audio.GetThunderUpAudio()->id.rfind("THUNDERUP", 0), 0u);
  EXPECT_EQ(audio.GetBladeDownAudio()->id.rfind("BLADEDOWN", 0), 0u);
  audio.PlayBasetDropAudio();
  int dropping = 0;
  for (const Sound& s : audio.FindTrack("BASKETDROP")->tracks) dropping += s.source->isPlaying() ? 1 : 0;
  EXPECT_EQ(dropping, 1);
}

// The spread: volume × (1 + r), r uniform in ±randomVolume/2, pitch the same; a fixed seed repeats it.
TEST_F(AudioManagerTest, VolumeAndPitchSpreadStayWithinTheirBounds) {
  GameHarness game(WithChosenAssets());
  game.Boot();
  AudioManager& audio = Audio();
  const Sound* tap = audio.FindSound("ANIMALTAP", "ANIMALTAP1");
  ASSERT_NE(tap, nullptr);
  ASSERT_GT(tap->randomVolume, 0.0f);
  ASSERT_GT(tap->randomPitch, 0.0f);
  auto play = [&](int times) {
    std::vector<std::pair<float, float>> heard;
    for (int i = 0; i < times; ++i) {
      audio.Play(tap);
      heard.emplace_back(tap->source->volume(), tap->source->pitch());
    }
    return heard;
  };
  Random::InitState(99);
  const auto heard = play(400);
  float vMin = 10, vMax = 0, pMin = 10, pMax = 0;
  for (auto [v, p] : heard) {
    vMin = std::min(vMin, v), vMax = std::max(vMax, v), pMin = std::min(pMin, p), pMax = std::max(pMax, p);
  }
  const float vLow = tap->volume * (1 - tap->randomVolume / 2), vHigh = tap->volume * (1 + tap->randomVolume / 2);
  const float pLow = tap->pitch * (1 - tap->randomPitch / 2), pHigh = tap->pitch * (1 + tap->randomPitch / 2);
  EXPECT_GE(vMin, vLow - 1e-6f);
  EXPECT_LE(vMax, vHigh + 1e-6f);
  EXPECT_GE(pMin, pLow - 1e-6f);
  EXPECT_LE(pMax, pHigh + 1e-6f);
  // The whole band is used, not one fixed value.
  EXPECT_GT(vMax - vMin, 0.9f * (vHigh - vLow));
  EXPECT_GT(pMax - pMin, 0.9f * (pHigh - pLow));
  Random::InitState(99);
  const std::vector<std::pair<float, float>> again = play(20);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), heard.begin()));
}

TEST_F(AudioManagerTest, ZoneChangesCrossFadeTheMusic) {
  GameHarness game(WithChosenAssets());
  game.Boot();
  AudioManager& audio = Audio();
  const Sound* first = audio.GetZoneBGM(0);
  const Sound* second = audio.GetZoneBGM(1);
  audio.TransitionToMusic(first, 2.0f);  // the main screen has already started it: it goes on
  game.Step(2.5f);
  EXPECT_EQ(audio.CurrentBGM(), first);
  EXPECT_EQ(MusicPlaying(), std::vector<std::string>{first->clip->name()});
  EXPECT_NEAR(audio.music()->current()->volume(), first->volume, 1e-4f);

  // Half-way through the change both sound, each at about half its volume.
  audio.TransitionToMusic(second, 2.0f);
  EXPECT_EQ(audio.CurrentBGM(), second);
  game.Step(1.0f);
  EXPECT_EQ(MusicPlaying().size(), 2u);
  for (AudioSource* s : audio.music()->gameObject().GetComponents<AudioSource>()) {
    EXPECT_NEAR(s->volume(), first->volume / 2, 0.02f) << s->clip()->name();
  }
  game.Step(1.05f);
  EXPECT_EQ(MusicPlaying(), std::vector<std::string>{second->clip->name()});
  EXPECT_NEAR(audio.music()->current()->volume(), second->volume, 1e-4f);

  // Two quick changes: only the last music is left playing.
  audio.TransitionToMusic("BGM1", 2.0f);
  game.Step(0.5f);
  audio.TransitionToMusic("BGM3", 2.0f);
  game.Step(2.05f);
  EXPECT_EQ(audio.CurrentBGM()->id, "BGM3");
  EXPECT_EQ(MusicPlaying(), std::vector<std::string>{audio.GetZoneBGM(2)->clip->name()});

  // A zone without music only fades the old one out.
  audio.TransitionToMusic(audio.GetZoneBGM(3), 2.0f);
  EXPECT_EQ(audio.CurrentBGM(), nullptr);
  game.Step(1.0f);
  EXPECT_EQ(MusicPlaying().size(), 1u);
  game.Step(1.05f);
  EXPECT_TRUE(MusicPlaying().empty());

  // Stopping the current music stops it at once.
  audio.TransitionToMusic(first, 0.5f);
  game.Step(0.1f);
  audio.Stop(audio.CurrentBGM());
  EXPECT_EQ(audio.CurrentBGM(), nullptr);
  EXPECT_TRUE(MusicPlaying().empty());
}

TEST_F(AudioManagerTest, MuteAndUnmuteGoThroughTheMixerStatesAndSurviveARestart) {
  GameHarness game(WithChosenAssets());
  game.Boot();
  EXPECT_EQ(Audio().currentSnapshot(), AudioSnapshot::Unmute);
  EXPECT_EQ(Master(), 1.0f);
  Audio().TransitionToMusic(Audio().GetZoneBGM(0), 0.5f);
  game.Step(0.5f);

  // The settings' sound toggle: the preference, then the manager switches to Mute over 0.75 s.
  PlayerPrefsManager::SetSOUND(0);
  Audio().SetAudioStatus();
  EXPECT_EQ(Audio().currentSnapshot(), AudioSnapshot::Mute);
  game.Step(0.375f);
  EXPECT_NEAR(Master(), 0.5f, 0.03f);
  game.Step(0.4f);
  EXPECT_EQ(Master(), 0.0f);
  EXPECT_EQ(Audio().music()->current()->effectiveVolume(), 0.0f);
  Audio().PlaySFX(MYSFX::BUTTON);
  EXPECT_EQ(Audio().FindSound("SFX", "BUTTON")->source->effectiveVolume(), 0.0f);

  // A scene reload keeps the one manager, its state and its music.
  AudioManager* before = AudioManager::Instance();
  SceneManager::LoadScene(kGameplaySceneBuildIndex);
  game.Step(0.1f);
  EXPECT_EQ(AudioManager::Instance(), before);
  int managers = 0;
  for (GameObject* root : SceneManager::PersistentScene().GetRootGameObjects()) managers += root->GetComponent<AudioManager>() ? 1 : 0;
  for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) managers += root->GetComponent<AudioManager>() ? 1 : 0;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(Audio().currentSnapshot(), AudioSnapshot::Mute);
  EXPECT_EQ(MusicPlaying().size(), 1u);

  // A new run starts muted at once: not even the first frame is heard.
  game.Restart();
  EXPECT_EQ(Audio().currentSnapshot(), AudioSnapshot::Mute);
  EXPECT_EQ(Master(), 0.0f);

  PlayerPrefsManager::SetSOUND(1);
  Audio().SetAudioStatus();
  game.Step(0.75f);
  EXPECT_EQ(Master(), 1.0f);
  game.Restart();
  EXPECT_EQ(Audio().currentSnapshot(), AudioSnapshot::Unmute);
  EXPECT_EQ(Master(), 1.0f);
  Audio().PlaySFX("BUTTON");
  EXPECT_GT(Audio().FindSound("SFX", "BUTTON")->source->effectiveVolume(), 0.0f);
}

// A missing index, a broken entry, a sound file that is not there or one cut short: the scene
// starts, the other sounds play, and each problem is logged once however often the scene starts.
TEST_F(AudioManagerTest, MissingOrBrokenSoundsAreLoggedOnceAndTheRestPlays) {
  const fs::path assets = fs::temp_directory_path() / ("zoomix-audio-" + std::to_string(::getpid()));
  fs::remove_all(assets);
  fs::create_directories(assets / "sounds");
  Paths::SetAssetsDir(assets.string());
  auto count = [](const GameHarness& game, const std::string& text) {
    return std::count_if(game.logLines().begin(), game.logLines().end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  {
    GameHarness game(WithChosenAssets());
    game.Boot();
    EXPECT_EQ(count(game, "sound index not found"), 1);
    Audio().PlaySFX(MYSFX::BUTTON);
    Audio().PlayAnimalTapAudio();
    Audio().TransitionToMusic(Audio().GetZoneBGM(0), 2.0f);
    game.Step(0.1f);
    EXPECT_TRUE(Audio().trackTypes().empty());
    game.Restart();
    EXPECT_EQ(count(game, "sound index not found"), 1);
  }

  const fs::path baked = fs::path(ZOOMIX_BAKED_ASSETS_DIR) / "sounds";
  fs::copy_file(baked / "BUYANIMAL.ogg", assets / "sounds" / "HERE_BUYANIMAL.ogg");
  fs::copy_file(baked / "ANIMALTAP1.ogg", assets / "sounds" / "HERE_TAP.ogg");
  // An Ogg file cut off after its first page: the Vorbis header is there, the sound is not.
  const std::string coin = Files::ReadAllText((baked / "IDLECOIN.ogg").string()).value_or("");
  ASSERT_GT(coin.size(), 200u);
  Files::WriteAllText((assets / "sounds" / "CUT_COIN.ogg").string(), coin.substr(0, 100));
  Files::WriteAllText((assets / "sounds" / "index.json").string(), R"({"tracks": [
    {"id": "SFX", "sounds": [{"id": "BUTTON", "file": "GONE_BUTTON.wav"},
                             {"id": "BUYANIMAL", "file": "HERE_BUYANIMAL.ogg", "volume": 0.5},
                             {"id": "SHOWCASE"},
                             {"id": "DIAMONDPOP", "file": "HERE_TAP.ogg", "pitch": "high"},
                             {"id": "IDLECOIN", "file": "CUT_COIN.ogg"}]},
    {"id": "ANIMALTAP", "sounds": [{"id": "ANIMALTAP1", "file": "GONE_TAP.wav"}, {"id": "ANIMALTAP2", "file": "HERE_TAP.ogg"}]},
    {"sounds": []}]})");
  GameHarness game(WithChosenAssets());
  game.Boot();
  EXPECT_EQ(count(game, "GONE_BUTTON.wav"), 1);
  EXPECT_EQ(count(game, "CUT_COIN.ogg (not a whole Ogg Vorbis stream"), 1);
  EXPECT_EQ(count(game, "track \"SFX\", sound 2: no \"file\""), 1);
  EXPECT_EQ(count(game, "track \"SFX\", sound 3: \"pitch\" is not a number"), 1);
  EXPECT_EQ(count(game, "track 2: no \"id\""), 1);
  AudioManager& audio = Audio();
  audio.PlaySFX(MYSFX::BUTTON);  // its file is missing: nothing, and no second report
  audio.PlaySFX(MYSFX::IDLECOIN);  // broken: nothing either
  EXPECT_EQ(audio.FindSound("SFX", "IDLECOIN")->source.Get(), nullptr);
  audio.PlaySFX(MYSFX::BUYANIMAL);
  EXPECT_TRUE(audio.FindSound("SFX", "BUYANIMAL")->source->isPlaying());
  EXPECT_EQ(audio.FindSound("SFX", "SHOWCASE"), nullptr);
  // The random pick skips the variant without a file.
  for (int i = 0; i < 5; ++i) {
    audio.PlayAnimalTapAudio();
    EXPECT_TRUE(audio.FindSound("ANIMALTAP", "ANIMALTAP2")->source->isPlaying());
  }
  game.Restart();
  EXPECT_EQ(count(game, "GONE_BUTTON.wav"), 1);
  EXPECT_EQ(count(game, "CUT_COIN.ogg"), 1);
  EXPECT_EQ(count(game, "track 2: no \"id\""), 1);
  fs::remove_all(assets);
}

}  // namespace
}  // namespace zoomix
