// Audio on the silent backend (no device needed): play, stop and loop timing on the game clock,
// pitch, missing and real sound files, the mixer's snapshot transition and the music cross-fade.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicCrossFade.h"
#include "engine/core/Paths.h"
#include "tests/engine/fx/FxTest.h"

namespace zoomix::test {
namespace {

// Plays sources, clips, a mixer and the music fader on a backend without a device, so play time
// follows the frames a test steps. Tone makes a clip in memory and Source puts a clip on a new
// object's AudioSource; the tests then call Play or start a fade, move time with Seconds and read
// isPlaying or the volumes. Clips loaded from files are cached by name, so TearDown unloads them
// before the engine reset, and no test finds a clip that an earlier one loaded.
class AudioTest : public FxTest {
 protected:
  void TearDown() override {
    AudioClip::UnloadAll();
    FxTest::TearDown();
  }
  // The length comes from the sample count: Tone(0.5f) makes 4000 mono samples at 8000 Hz, which
  // is 0.5 s. The samples are constant because the tests look at time and volume, not at the
  // sound.
  static AudioClipPtr Tone(float seconds) {
    const int rate = 8000;
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate), 0.25f);
    return AudioClip::FromSamples("tone", samples, 1, rate);
  }
  static AudioSource* Source(AudioClipPtr clip) {
    auto* s = Make("Sound_tone")->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
  }
};

TEST_F(AudioTest, SilentBackendKeepsTimeOnTheGameClock) {
  ASSERT_FALSE(AudioSystem::usingDevice());
  AudioSource* s = Source(Tone(0.5f));
  EXPECT_FLOAT_EQ(s->clip()->length(), 0.5f);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.4f);
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(s->isPlaying());

  s->SetPitch(2.0f);  // twice as fast: over in half the time
  s->Play();
  // At pitch 2 the 0.5 s clip lasts 0.25 s, so 0.3 s is past its end; at pitch 1 it would still be
  // playing here.
  Seconds(0.3f);
  EXPECT_FALSE(s->isPlaying());

  s->SetPitch(1.0f);
  s->SetLoop(true);
  s->Play();
  // Four lengths of the clip: without the loop it would have ended long before.
  Seconds(2.0f);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // The loop is still set, so the clip can't run out by itself, and no frame runs before the
  // check: only the deactivation can have stopped it.
  s->Play();
  s->gameObject().SetActive(false);  // deactivating stops it
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, SoundFilesMissingUnreadableAndGood) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::string dir = std::filesystem::temp_directory_path() / ("zoomix_fx_sounds_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir + "/sounds");
  Paths::SetAssetsDir(dir);
  std::vector<std::string> errors;
  // The listener writes to the local `errors`, so it has to be removed before this test returns.
  const auto id = Log::AddListener([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) errors.push_back(m);
  });

  EXPECT_EQ(AudioClip::Load("NOPE"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(dir + "/sounds/NOPE"), std::string::npos) << errors[0];

  { std::FILE* f = std::fopen((dir + "/sounds/BROKEN.wav").c_str(), "wb"); std::fputs("not a wav", f); std::fclose(f); }
  EXPECT_EQ(AudioClip::Load("BROKEN"), nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("BROKEN.wav"), std::string::npos) << errors[1];
  EXPECT_EQ(AudioClip::Load("../secret"), nullptr);  // never leaves the sounds folder

  // A real WAV: 0.25 s of 16-bit stereo at 22050 Hz.
  {
    // The integer division gives 5512 frames, or 0.24998 s, which is why the length below is
    // compared with a tolerance. The data takes 5512 * 2 * 2 = 22048 bytes.
    const int rate = 22050, channels = 2, frames = rate / 4;
    const Uint32 data = frames * channels * 2;
    std::vector<Uint8> wav(44 + data, 0);
    // WAV numbers are stored low byte first: 22050 is 0x5622 and is written as 22 56 00 00.
    auto put32 = [&](int at, Uint32 v) { for (int i = 0; i < 4; ++i) wav[at + i] = (v >> (8 * i)) & 0xFF; };
    auto put16 = [&](int at, Uint32 v) { wav[at] = v & 0xFF; wav[at + 1] = (v >> 8) & 0xFF; };
    // The RIFF size leaves out its own first 8 bytes: the file has 44 + 22048 = 22092 bytes, so
    // the field holds 22084.
    std::copy_n("RIFF", 4, wav.begin()); put32(4, 36 + data); std::copy_n("WAVEfmt ", 8, wav.begin() + 8);
    put32(16, 16); put16(20, 1); put16(22, channels); put32(24, rate); put32(28, rate * channels * 2);
    put16(32, channels * 2); put16(34, 16); std::copy_n("data", 4, wav.begin() + 36); put32(40, data);
    std::FILE* f = std::fopen((dir + "/sounds/TAP.wav").c_str(), "wb");
    std::fwrite(wav.data(), 1, wav.size(), f);
    std::fclose(f);
  }
  AudioClipPtr tap = AudioClip::Load("TAP");
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(AudioClip::Load("TAP"), tap);  // cached by name
  EXPECT_EQ(tap->channels(), 2);
  EXPECT_NEAR(tap->length(), 0.25f, 1e-4f);

  // A source without a clip stays silent.
  AudioSource* silent = Source(nullptr);
  silent->Play();
  EXPECT_FALSE(silent->isPlaying());
  Log::RemoveListener(id);
  std::filesystem::remove_all(dir);
}

TEST_F(AudioTest, MuteSnapshotTransitionReachesItsTargetIn075Seconds) {
  AudioMixer mixer("Main");
  AudioMixerGroupPtr sfx = mixer.AddGroup("SFX");
  mixer.AddSnapshot("Unmute", {{"Master", 1.0f}});
  mixer.AddSnapshot("Mute", {{"Master", 0.0f}});
  AudioSource* s = Source(Tone(10.0f));
  s->SetOutputGroup(sfx);
  s->SetVolume(0.8f);
  s->Play();
  mixer.TransitionToSnapshot("Mute", 0.75f);
  // 0.375 s is 22.5 frames and rounds up to 23, so the volume is nearer 0.49 than 0.5. The two
  // halves make 46 frames, just past the 0.75 s of the transition.
  Seconds(0.375f);
  EXPECT_NEAR(mixer.master()->volume(), 0.5f, 0.03f);
  EXPECT_TRUE(mixer.isTransitioning());
  Seconds(0.375f);
  EXPECT_EQ(mixer.master()->volume(), 0.0f);
  EXPECT_FALSE(mixer.isTransitioning());
  EXPECT_EQ(s->effectiveVolume(), 0.0f);
  EXPECT_EQ(mixer.currentSnapshot(), "Mute");
  mixer.TransitionToSnapshot("Unmute", 0.75f);
  Seconds(0.75f);
  // The master volume scales the source's own 0.8 without overwriting it, so the full value is
  // back once the master is at 1.
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.8f);
  mixer.TransitionToSnapshot("Loud", 0.75f);  // unknown: nothing changes
  EXPECT_EQ(mixer.currentSnapshot(), "Unmute");
}

TEST_F(AudioTest, MusicCrossFadeLeavesOnlyTheLastMusicPlaying) {
  auto* music = Make("Music")->AddComponent<MusicCrossFade>();
  AudioClipPtr first = Tone(30.0f), second = Tone(30.0f), third = Tone(30.0f);
  music->CrossFadeTo(first, 0.5f, 0.9f);
  Seconds(0.6f);
  AudioSource* a = music->current();
  EXPECT_EQ(a->clip(), first);
  EXPECT_NEAR(a->volume(), 0.9f, 1e-5f);
  music->CrossFadeTo(second, 2.0f, 0.9f);
  Seconds(1.0f);
  music->CrossFadeTo(third, 2.0f, 0.5f);  // a second change in the middle of the first
  Seconds(2.1f);
  EXPECT_EQ(music->current()->clip(), third);
  EXPECT_TRUE(music->current()->isPlaying());
  EXPECT_NEAR(music->current()->volume(), 0.5f, 1e-5f);
  // Counts over all sources on the object, since one left running by an interrupted fade would not
  // show through current().
  int playing = 0;
  for (AudioSource* s : music->gameObject().GetComponents<AudioSource>()) playing += s->isPlaying() ? 1 : 0;
  EXPECT_EQ(playing, 1);
  music->CrossFadeTo(nullptr, 0.5f);  // no music: only the fade out
  Seconds(0.6f);
  for (AudioSource* s : music->gameObject().GetComponents<AudioSource>()) EXPECT_FALSE(s->isPlaying());

  // A second change just after the first: the music still heard fades out from where it is
  // instead of being cut off, and the barely started one gives way.
  music->CrossFadeTo(first, 0.0f, 0.9f);
  music->CrossFadeTo(second, 2.0f, 0.9f);
  Seconds(0.2f);
  music->CrossFadeTo(third, 2.0f, 0.9f);
  // Matches by clip pointer, because all the tones share one name and length. A source that holds
  // the clip but has stopped counts as not found.
  auto sourceOf = [&](const AudioClipPtr& clip) -> AudioSource* {
    for (AudioSource* s : music->gameObject().GetComponents<AudioSource>()) {
      if (s->clip() == clip && s->isPlaying()) return s;
    }
    return nullptr;
  };
  ASSERT_NE(sourceOf(first), nullptr);
  // 0.2 s of the 2 s fade out has passed, a tenth: 0.9 * 0.9 = 0.81.
  EXPECT_NEAR(sourceOf(first)->volume(), 0.81f, 0.01f);
  EXPECT_EQ(sourceOf(second), nullptr);
  Seconds(1.0f);
  ASSERT_NE(sourceOf(first), nullptr);
  // The third change starts a new 2 s fade from 0.81, and half of it is over: 0.405. Starting
  // again from 0.9 would give 0.45.
  EXPECT_NEAR(sourceOf(first)->volume(), 0.405f, 0.01f);
  Seconds(1.1f);
  EXPECT_EQ(sourceOf(first), nullptr);
  EXPECT_EQ(music->current(), sourceOf(third));
}

}  // namespace
}  // namespace zoomix::test
