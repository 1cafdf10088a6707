/*
 * Chooses the next scene once at start, then lets the video's end and a timer race to open the
 * loading scene; isLoading makes the loser of that race do nothing.
 */
#include "game/screens/SplashScene.h"

#include "engine/core/Time.h"
#include "engine/ui/VideoPlayer.h"
#include "game/screens/SwitchSceneManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {
namespace {
bool skipIntro = false;
}  // namespace

void SplashScene::SetSkipIntro(bool skip) { skipIntro = skip; }

void SplashScene::Start() {
  // Must come before the read below: it makes FIRST_PLAY 1 for this very start, though skipIntro
  // still wins.
  if (DEBUGGING) PlayerPrefsManager::SetFIRST_PLAY(1);
  const bool intro = PlayerPrefsManager::FIRST_PLAY() == 1 && !skipIntro;
  SwitchSceneManager::SetNextSceneBuildIndex(intro ? SceneIndex::IntroStory : SceneIndex::Gameplay);
  if (videoPlayer) {
    videoPlayer->loopPointReached.AddListener([this](VideoPlayer*) { LoadLoadingScene(); });
    videoPlayer->Play();
  }
}

void SplashScene::Update() {
  if (duration >= waitingTime && !isLoading) LoadLoadingScene();
  duration += Time::deltaTime();
}

void SplashScene::LoadLoadingScene() {
  if (isLoading) return;
  isLoading = true;
  StartCoroutine(SwitchSceneManager::LoadScene(SceneIndex::LoadingScene, LoadSceneMode::Single));
}

}  // namespace zoomix
