/*
 * Runs the wait between full scenes as two coroutines started together: one repaints the paws and
 * the caption at a fixed interval, the other loads atlases and a story graph and then asks for the
 * stored next scene. Load gives up the frame after each atlas or story step, so the bar and the
 * animation can be drawn in between. A step that fails is logged and still counted, so a bad atlas
 * or story does not keep the player from the next scene.
 */
#include "game/screens/LoadingScene.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/AssetArrival.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/catalog/StoryGraph.h"
#include "game/localize/Localization.h"
#include "game/screens/SwitchSceneManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {

void LoadingScene::Start() {
  if (DEBUGGING) PlayerPrefsManager::SetFIRST_PLAY(1);
  if (AudioManager* audio = AudioManager::Instance()) audio->TransitionToMusic(audio->GetLoadingBGM(), 2.0f);
  StartCoroutine(Animate());
  StartCoroutine(Load());
}

void LoadingScene::OnDestroy() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Stop(audio->CurrentBGM());
}

Routine LoadingScene::Animate() {
  while (true) {
    RenderFrame();
    co_await WaitForSeconds{renderInterval};
  }
}

void LoadingScene::RenderFrame() {
  const int n = numFramesPerCycle;
  // The modulo below needs a positive cycle length.
  if (n <= 0) return;
  const int c = currentFrameIndex % n;
  if (loadingText) {
    const Localization* texts = Localization::Instance();
    std::string caption = texts ? texts->GetText("LOADING_CAPTION") : std::string("Loading{0}");
    const std::size_t at = caption.find("{0}");
    // With n = 3, frames 0, 1 and 2 show two, three and one dots: (0 + 1) % 3 + 1 = 2, then 3,
    // then 1.
    const std::string dots(static_cast<std::size_t>((c + 1) % n + 1), '.');
    if (at == std::string::npos) caption += dots;
    else caption.replace(at, 3, dots);
    loadingText->SetText(caption);
  }
  if (pawLoading && static_cast<std::size_t>(c) < pawColors.size()) pawLoading->SetColor(pawColors[static_cast<std::size_t>(c)]);
  const auto paw = [this](int i) -> Image* {
    return static_cast<std::size_t>(i) < pawImages.size() ? pawImages[static_cast<std::size_t>(i)] : nullptr;
  };
  // Adding n keeps the index from going negative: frame 0 of 3 greys paw 2. Greying comes before
  // whitening, so in a cycle of one, where both are the same image, the paw ends white.
  if (Image* previous = paw((c - 1 + n) % n)) previous->SetColor(Color(0.55f, 0.55f, 0.55f, 1.0f));
  if (Image* current = paw(c)) current->SetColor(Color::white());
  currentFrameIndex = (c + 1) % n;
}

Routine LoadingScene::Load() {
  const int next = PlayerPrefsManager::NEXT_SCENE_BUILD_INDEX();
  // The browser page may still be fetching atlas pages: the folder is listed once they are in.
  if (!asset_arrival::AllPresent()) co_await WaitUntil{[] { return asset_arrival::AllPresent(); }};
  std::vector<std::string> atlases;
  for (const std::string& name : Sprites::AtlasNames())
    if (!Sprites::GetAtlas(name)) atlases.push_back(name);
  const std::string story = StoryResourceName(next);
  // The total is fixed before the first step, so the bar only moves forward. Two missing atlases
  // and a story give 2 + 1 + 1 = 4, and the bar stands at 3/4 when the scene itself is asked for.
  stepsTotal_ = static_cast<int>(atlases.size()) + (story.empty() ? 0 : 1) + 1;
  SetProgress();
  for (const std::string& name : atlases) {
    std::string error;
    if (!Sprites::LoadAtlas(name, &error)) Log::Warning("Pictures: " + error + "; placeholders are drawn");
    ++stepsDone_;
    SetProgress();
    co_await NextFrame{};
  }
  if (!story.empty()) {
    // A broken graph is named here, before the story scene is built around it.
    try {
      LoadStoryGraph(story);
    } catch (const std::exception& e) {
      Log::Error(std::string("Story: ") + e.what());
    }
    ++stepsDone_;
    SetProgress();
    co_await NextFrame{};
  }
  // Only full scenes follow the loading scene: a stored number that names none of them (a damaged
  // preference, or the loading scene itself) opens the gameplay scene rather than leaving the
  // player here for ever.
  const bool fullScene = next == static_cast<int>(SceneIndex::SplashScene) || next == static_cast<int>(SceneIndex::IntroStory) ||
                         next == static_cast<int>(SceneIndex::Gameplay);
  // The scene manager is asked only for a number that passed the test; a request it refuses takes
  // the same fallback as a bad number.
  if (!fullScene || !SceneManager::LoadSceneAsync(next, LoadSceneMode::Single)) {
    Log::Error("Loading: scene " + std::to_string(next) + " is not a full scene; opening the gameplay scene");
    SceneManager::LoadSceneAsync(static_cast<int>(SceneIndex::Gameplay), LoadSceneMode::Single);
  }
}

void LoadingScene::SetProgress() {
  if (progressFill && stepsTotal_ > 0) progressFill->SetFillAmount(static_cast<float>(stepsDone_) / static_cast<float>(stepsTotal_));
}

}  // namespace zoomix
