// The video player: frames at the clip's rate on the game clock, the ended event once for a clip
// that does not loop (it stays on its last frame), once per wrap for a looping one.
#include "engine/core/Engine.h"
#include "engine/render/PlaceholderSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/VideoPlayer.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

class VideoPlayerTest : public UiTest {
 protected:
  VideoPlayer* Make(bool looping) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = Element("Video", canvas->rectTransform()->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    image = box->gameObject().AddComponent<Image>();
    VideoPlayer* video = box->gameObject().AddComponent<VideoPlayer>();
    for (int i = 0; i < 4; ++i) frames.push_back(PlaceholderSprites::Circle("f" + std::to_string(i), 1.0f, Color::white()));
    video->SetClip(frames, 10.0f);
    video->isLooping = looping;
    video->loopPointReached.AddListener([this](VideoPlayer*) { ++ended; });
    return video;
  }
  static void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) Engine::Frame(0.01f);
  }
  Image* image = nullptr;
  std::vector<SpritePtr> frames;
  int ended = 0;
};

TEST_F(VideoPlayerTest, PlaysItsFramesAndEndsOnceOnTheLastFrame) {
  VideoPlayer* video = Make(false);
  EXPECT_EQ(image->sprite(), frames[0]);
  Run(0.05f);
  EXPECT_EQ(image->sprite(), frames[0]) << "not playing yet";
  video->Play();
  Run(0.25f);
  EXPECT_EQ(video->frame(), 2);
  EXPECT_EQ(image->sprite(), frames[2]);
  Run(1.0f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(video->isPlaying());
  EXPECT_EQ(image->sprite(), frames[3]);
}

TEST_F(VideoPlayerTest, ALoopingClipRaisesTheEndAtEveryWrap) {
  VideoPlayer* video = Make(true);
  video->Play();
  Run(1.25f);  // 0.4 s a round
  EXPECT_EQ(ended, 3);
  EXPECT_TRUE(video->isPlaying());
  EXPECT_EQ(video->frame(), 0);
}

}  // namespace
}  // namespace zoomix::test
