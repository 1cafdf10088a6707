/*
 * Builds the splash, loading, intro and cut-scene scenes in code. RegisterStartScenes ties each
 * builder to its scene index. A builder creates the app-wide managers and a canvas, lays out the
 * pictures and texts, and stores pointers to them in a controller component, which runs the scene
 * from then on; the builders keep nothing themselves. The splash and loading scenes have one
 * builder each, while BuildStoryScene makes the intro in landscape and the cut scenes in portrait
 * from the same parts.
 */
#include "game/screens/StartScreens.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "engine/render/SpriteAtlas.h"
#include "game/audio/AudioManager.h"
#include "game/catalog/StoryGraph.h"
#include "game/localize/LangController.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/LoadingScene.h"
#include "game/screens/SplashScene.h"
#include "game/screens/StoryCanvasController.h"
#include "game/screens/StoryEvent.h"
#include "game/screens/SwitchSceneManager.h"

namespace zoomix {
namespace K = InterfaceKit;
namespace {

constexpr int kStoryCanvasOrder = 50;  // above the main screen's canvas when played over gameplay
constexpr int kSplashFrames = 12;
constexpr int kPaws = 3;
const Color kNight(0.13f, 0.1f, 0.2f, 1.0f);

// The app-wide managers every scene may be the first to need; a later copy removes itself.
void AddAppManagers() {
  GameObject::Create("LangController")->AddComponent<LangController>();
  GameObject::Create("AudioManager")->AddComponent<AudioManager>();
}

// Only the landscape canvas gets a reference size here; the others keep the Canvas default. The
// sorting order is the same for all of them.
Canvas* MakeCanvas(const char* name, bool landscape) {
  Canvas* canvas = GameObject::Create(name)->AddComponent<Canvas>();
  canvas->SetSortingOrder(kStoryCanvasOrder);
  if (landscape) canvas->SetReferenceResolution(Vector2{1920.0f, 1080.0f});
  return canvas;
}

}  // namespace

void BuildSplashScene(Scene& /*scene*/) {
  AddAppManagers();
  Canvas* canvas = MakeCanvas("SplashCanvas", false);
  RectTransform& root = *canvas->rectTransform();
  K::Plain(*K::Fill("Backdrop", root.transform()), kNight);
  RectTransform* screen = K::Box("SplashVideo", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80},
                                 {1000, 1000});
  Image* picture = screen->gameObject().AddComponent<Image>();
  picture->SetPreserveAspect(true);
  VideoPlayer* video = screen->gameObject().AddComponent<VideoPlayer>();
  // A missing frame leaves no gap: the later ones move up, and copies of the last one fill the
  // end. With 9 found, the clip is those 9 and 3 repeats.
  std::vector<SpritePtr> frames;
  for (int i = 0; i < kSplashFrames; ++i)
    if (SpritePtr f = Sprites::Get("Splash", "SPLASH_" + std::to_string(i))) frames.push_back(std::move(f));
  // Without baked frames the splash still runs its length: the same picture, or a coloured box.
  if (frames.empty()) picture->SetColor(Color(0.98f, 0.75f, 0.3f, 1.0f));
  while (!frames.empty() && frames.size() < static_cast<std::size_t>(kSplashFrames)) frames.push_back(frames.back());
  // Twelve null frames keep the clip as long as a full one, so that it can still reach its end.
  if (frames.empty()) frames.assign(static_cast<std::size_t>(kSplashFrames), nullptr);
  video->SetClip(std::move(frames), 8.0f);
  RectTransform* title = K::Box("Title", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -560}, {900, 200});
  K::Label(*title, "Zoomix", 150, TextAnchor::MiddleCenter, Color(1.0f, 0.85f, 0.3f, 1.0f));
  SplashScene* splash = GameObject::Create("SplashScene")->AddComponent<SplashScene>();
  // Has to be set before SplashScene::Start runs, which plays it and waits for its end; left null,
  // only the waiting time would end the scene.
  splash->videoPlayer = video;
}

void BuildLoadingScene(Scene& /*scene*/) {
  AddAppManagers();
  Canvas* canvas = MakeCanvas("LoadingCanvas", false);
  RectTransform& root = *canvas->rectTransform();
  K::Picture(*K::Fill("LoadingPicture", root.transform()), "LOADING_PICTURE", Color(0.45f, 0.72f, 0.5f, 1.0f));
  LoadingScene* loading = GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
  loading->numFramesPerCycle = kPaws;
  loading->pawColors = {Color(1.0f, 0.62f, 0.26f, 1.0f), Color(0.36f, 0.77f, 0.35f, 1.0f), Color(0.30f, 0.61f, 0.91f, 1.0f)};
  RectTransform* bar = K::Box("ProgressBar", root.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 300}, {800, 60});
  K::Plain(*bar, Color(0.17f, 0.13f, 0.2f, 0.7f), 30.0f);
  RectTransform* fill = K::Fill("ProgressFill", bar->transform(), 8.0f);
  loading->progressFill = K::Picture(*fill, "PROGRESS_FILL", Color(1.0f, 0.8f, 0.3f, 1.0f));
  // A filled picture is shown in part by its fill amount rather than stretched; 0 starts the bar
  // empty.
  loading->progressFill->SetType(Image::Type::Filled);
  loading->progressFill->SetFillAmount(0.0f);
  for (int i = 0; i < kPaws; ++i) {
    // The offsets are -150, 0 and 150, which centres the row for three paws only; another count
    // needs another formula.
    RectTransform* paw = K::Box("Paw" + std::to_string(i), root.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                {static_cast<float>((i - 1) * 150), 400}, {110, 110});
    loading->pawImages.push_back(K::Picture(*paw, "PAW", Color::white()));
  }
  RectTransform* bigPaw = K::Box("PawLoading", root.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-330, 190}, {90, 90});
  loading->pawLoading = K::Picture(*bigPaw, "PAW", Color::white());
  RectTransform* caption = K::Box("LoadingText", root.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {40, 180}, {600, 110});
  loading->loadingText = K::Label(*caption, "Loading", 64, TextAnchor::MiddleLeft);
}

// Expects the index of the intro or of one of the three cut scenes; the layout and what follows
// the story are chosen from it.
void BuildStoryScene(int sceneIndex) {
  AddAppManagers();
  const bool intro = sceneIndex == static_cast<int>(SceneIndex::IntroStory);
  Canvas* canvas = MakeCanvas(intro ? "IntroStoryCanvas" : "CutSceneCanvas", intro);
  RectTransform& root = *canvas->rectTransform();
  GameObject* controllerObject = GameObject::Create("StoryCanvasController");
  StoryCanvasController* story = controllerObject->AddComponent<StoryCanvasController>();
  story->landscape = intro;
  // The intro is number 0 and the cut scenes count from 1, so CutSceneOne + 2 gives 3.
  story->galleryIndex = intro ? 0 : sceneIndex - static_cast<int>(SceneIndex::CutSceneOne) + 1;
  try {
    // A failure leaves the graph as it was built, and the rest of the scene is still made,
    // including the listener that leads on to the next scene.
    story->graph = LoadStoryGraph(StoryResourceName(sceneIndex));
  } catch (const std::exception& e) {
    // A broken story ends at once (OnStoryStart then OnStoryEnd): the game goes on without it.
    Log::Error(std::string("Story: ") + e.what());
  }
  // The whole canvas takes the taps; the picture fills it in landscape, and sits above the line
  // over a dark backdrop when a cut scene plays in portrait.
  RectTransform* tap = K::Fill("StoryTap", root.transform());
  K::Plain(*tap, kNight);
  K::MakeButton(*tap)->onClick().AddListener([story] { story->GoToNextNode(); });
  RectTransform* picture = intro ? K::Fill("Background", tap->transform())
                                 : K::Box("Background", tap->transform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 200}, {0, 608});
  story->background = picture->gameObject().AddComponent<Image>();
  // The picture, box, line, arrow and portrait all give up raycasts; otherwise they would catch
  // taps meant for the StoryTap button behind them.
  story->background->SetRaycastTarget(false);
  story->additionalImagesContent = K::Fill("AdditionalImages", tap->transform());
  const float lineHeight = intro ? 250.0f : 330.0f;
  // In the intro, at the reference width of 1920, the box is 1480 wide and runs from 400 to 1880,
  // which leaves the left to the portrait (30 to 410). A cut scene keeps 40 free on each side and
  // puts the portrait above the box instead.
  RectTransform* box = K::Box("DialogueBox", tap->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {intro ? 180.0f : 0.0f, 40},
                              {intro ? -440.0f : -80.0f, lineHeight});
  K::Plain(*box, Color(0.1f, 0.07f, 0.14f, 0.82f), 36.0f)->SetRaycastTarget(false);
  RectTransform* line = K::Box("DialogueText", box->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {intro ? 40.0f : 0.0f, 0},
                               {intro ? -240.0f : -80.0f, -60.0f});
  story->dialogText = line->gameObject().AddComponent<Text>();
  story->dialogText->SetFont(K::OrdinaryFont());
  story->dialogText->SetFontSize(intro ? 54.0f : 50.0f);
  story->dialogText->SetWrap(true);
  story->dialogText->SetAlignment(TextAnchor::MiddleLeft);
  story->dialogText->SetColor(Color::white());
  story->dialogText->SetRaycastTarget(false);
  RectTransform* arrow = K::Box("Arrow", box->transform(), {1, 0}, {1, 0}, {1, 0}, {-30, 24}, {70, 70});
  story->arrow = K::Picture(*arrow, "STORY_ARROW", Color(1.0f, 0.8f, 0.3f, 1.0f));
  story->arrow->SetRaycastTarget(false);
  const float portraitSize = intro ? 380.0f : 300.0f;
  // In a cut scene the box ends at 40 + 330 = 370 and the portrait starts at 380.
  RectTransform* portrait = K::Box("LChar_Avatar", tap->transform(), {0, 0}, {0, 0}, {0, 0},
                                   {30, intro ? 30.0f : lineHeight + 50.0f}, {portraitSize, portraitSize});
  story->LChar_Avatar = portrait->gameObject().AddComponent<Image>();
  story->LChar_Avatar->SetPreserveAspect(true);
  story->LChar_Avatar->SetRaycastTarget(false);
  portrait->gameObject().SetActive(false);
  // A child of the root, not of StoryTap, so a tap on it ends the story without also stepping to
  // the next line.
  RectTransform* skip = K::Box("SkipButton", root.transform(), {1, 1}, {1, 1}, {1, 1}, {-30, -30}, {260, 110});
  K::Picture(*skip, "BUTTON_SECONDARY", Color(0.3f, 0.61f, 0.91f, 1.0f));
  story->skipLabel = K::Label(*skip, "", 44);
  K::MakeButton(*skip)->onClick().AddListener([story] { story->EndStory(); });
  StoryEvent* end = controllerObject->AddComponent<StoryEvent>();
  if (intro) {
    story->OnStoryEnd.AddListener([end] { end->LoadSceneAsync(static_cast<std::int32_t>(SceneIndex::Gameplay)); });
  } else {
    // Captured by value, because the listener runs long after this function has returned.
    // CutSceneOne gives zone 1.
    const std::int32_t zone = sceneIndex - static_cast<int>(SceneIndex::CutSceneOne) + 1;
    story->OnStoryEnd.AddListener([end, zone] { end->LoadGameplayFromAddictiveScene(zone); });
  }
}

void RegisterStartScenes() {
  SceneManager::RegisterScene(static_cast<int>(SceneIndex::SplashScene), "SplashScene", BuildSplashScene);
  SceneManager::RegisterScene(static_cast<int>(SceneIndex::LoadingScene), "LoadingScene", BuildLoadingScene);
  SceneManager::RegisterScene(static_cast<int>(SceneIndex::IntroStory), "IntroStory",
                              [](Scene&) { BuildStoryScene(static_cast<int>(SceneIndex::IntroStory)); });
  for (int k = 0; k < 3; ++k) {
    // The three cut scenes must have consecutive indices in SceneIndex. The builder captures index
    // by value, as it runs after the loop has ended.
    const int index = static_cast<int>(SceneIndex::CutSceneOne) + k;
    SceneManager::RegisterScene(index, "CutScene" + std::to_string(k + 1), [index](Scene&) { BuildStoryScene(index); });
  }
}

}  // namespace zoomix
