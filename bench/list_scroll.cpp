// Cost of a shop list built on the recycling list view: 300 items, each cell a picture, a name, a
// price and a buy button, in a masked view of the reference screen. Scrolling at a swipe's pace
// and at a hard fling's (cells recycled and their texts rendered anew as they come into view),
// with the draw calls thrown away (engine CPU only) and drawn by the headless software renderer;
// and building, redisplaying and refreshing the list. One core, release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/discarding_device.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/PlaceholderSprites.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/BaseController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace zoomix::bench {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kItems = 300;
constexpr float kFrame = 1.0f / 60.0f;

struct ShopCell : BaseCell<int> {
  void UpdateContent(const int& item) override {
    picture->SetColor(Color(0.3f + 0.07f * static_cast<float>(item % 10), 0.7f, 0.9f - 0.08f * static_cast<float>(item % 10)));
    name->SetText("Animal " + std::to_string(item + 1));
    price->SetText("<color=#FFD000>" + std::to_string((item + 1) * 150) + "</color> gold");
    buy->SetInteractable(item % 3 != 2);
  }
  Image* picture = nullptr;
  Text* name = nullptr;
  Text* price = nullptr;
  Button* buy = nullptr;
};

RectTransform* Box(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                   Vector2 offsetMax) {
  RectTransform* r = RectTransform::Create(name, &parent);
  r->SetAnchors(anchorMin, anchorMax);
  r->SetOffsetMin(offsetMin);
  r->SetOffsetMax(offsetMax);
  return r;
}

Text* Label(Transform& parent, float size, TextAnchor align, Vector2 offsetMin, Vector2 offsetMax) {
  Text* t = Box("label", parent, {0, 0}, {1, 1}, offsetMin, offsetMax)->gameObject().AddComponent<Text>();
  t->SetFontSize(size);
  t->SetAlignment(align);
  t->SetRaycastTarget(false);
  t->SetColor(Color(0.2f, 0.2f, 0.2f));
  return t;
}

GameObject* BuildShopCell(Transform* parent) {
  RectTransform* root = RectTransform::Create("ShopCell", parent);
  Image* back = root->gameObject().AddComponent<Image>();
  back->SetColor(Color(0.97f, 0.93f, 0.85f));
  back->SetCornerRadius(30);
  auto* cell = root->gameObject().AddComponent<ShopCell>();
  RectTransform* picture = Box("picture", root->transform(), {0, 0.5f}, {0, 0.5f}, {30, -100}, {230, 100});
  cell->picture = picture->gameObject().AddComponent<Image>();
  // One picture for every cell, as the game's cells take theirs from an atlas.
  static const SpritePtr kPicture = PlaceholderSprites::Circle("bench_shop_picture", 2.0f, Color(1, 1, 1));
  cell->picture->SetSprite(kPicture);
  cell->name = Label(root->transform(), 56, TextAnchor::UpperLeft, {260, 0}, {-20, -40});
  cell->price = Label(root->transform(), 44, TextAnchor::LowerLeft, {260, 40}, {-20, 0});
  RectTransform* button = Box("buy", root->transform(), {1, 0.5f}, {1, 0.5f}, {-270, -95}, {-30, 15});
  Image* face = button->gameObject().AddComponent<Image>();
  face->SetColor(Color(0.2f, 0.6f, 0.95f));
  face->SetCornerRadius(30);
  cell->buy = button->gameObject().AddComponent<Button>();
  Text* caption = Label(button->transform(), 48, TextAnchor::MiddleCenter, {0, 0}, {0, 0});
  caption->SetText("Buy");
  caption->SetBold(true);
  caption->SetColor(Color(1, 1, 1));
  return &root->gameObject();
}

// A blank engine with one shop panel: a 960 x 1500 masked view holding the list.
struct ShopList {
  std::unique_ptr<RenderDevice> device;
  GameObject* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  BaseController<int>* list = nullptr;
  std::vector<int> items;
  float direction = 1.0f;

  explicit ShopList(bool discard) {
    Log::SetEcho(false);
    Engine::Reset();
    SceneManager::Reset();
    Input::Reset();
    device = InstallBenchDevice(discard, kWidth, kHeight);
    SceneManager::RegisterScene(0, "Shop", [](Scene&) {});
    SceneManager::LoadScene(0);

    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < kItems; ++i) items.push_back(i);
    BuildPanel();
    for (int i = 0; i < 5; ++i) Frame();  // starts, first uploads and text renders
  }
  // The shop panel: a 960 x 1500 masked view holding the list, filled with the items.
  void BuildPanel() {
    RectTransform* view = Box("ShopList", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-480, -850}, {480, 650});
    Image* panel = view->gameObject().AddComponent<Image>();
    panel->SetColor(Color(0.3f, 0.35f, 0.45f));
    view->gameObject().AddComponent<RectMask2D>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->SetContent(RectTransform::Create("Content", &view->transform()));
    list = view->gameObject().AddComponent<BaseController<int>>();
    list->SetCellObject(BuildShopCell);
    list->SetDefaultCellSize(260);
    list->SetSpacing(24);
    list->SetContentPadding({30, 30, 30, 30});
    list->SetActivePadding(260);
    list->SetCellData(items);
  }
  ~ShopList() {
    Engine::Reset();
    SceneManager::Reset();
    RenderDevice::SetCurrent(nullptr);
  }
  void Frame() {
    Engine::Frame(kFrame);
    if (RenderPipeline::drewLastFrame()) device->Present();
  }
  // Moves the list by `speed` UI units a second for one frame, turning round at either end, as a
  // finger held on it would.
  void ScrollFrame(float speed) {
    RectTransform* content = scroll->content();
    const float end = content->size().y - scroll->viewport()->size().y;
    float y = content->anchoredPosition().y + direction * speed * kFrame;
    if (y >= end || y <= 0.0f) {
      direction = -direction;
      y = y >= end ? end : 0.0f;
    }
    content->SetAnchoredPosition({0, y});
    Frame();
  }
};

void RunScroll(benchmark::State& state, float speed, bool discard) {
  ShopList shop(discard);
  for (auto _ : state) shop.ScrollFrame(speed);
  state.counters["cells"] = static_cast<double>(shop.list->cells().size());
}

// A swipe: about a fifth of a cell a frame. A fling: more than a cell a frame, so nearly every frame
// recycles a cell and renders its two texts.
void BM_ShopListSwipe_EngineOnly(benchmark::State& state) { RunScroll(state, 3000, true); }
void BM_ShopListFling_EngineOnly(benchmark::State& state) { RunScroll(state, 20000, true); }
void BM_ShopListSwipe(benchmark::State& state) { RunScroll(state, 3000, false); }
void BM_ShopListFling(benchmark::State& state) { RunScroll(state, 20000, false); }

// Opening the shop for the first time: the panel and its cells built, filled and drawn once; the
// previous panel is removed in the same frame.
void BM_ShopListBuild_EngineOnly(benchmark::State& state) {
  ShopList shop(true);
  for (auto _ : state) {
    Destroy(&shop.scroll->gameObject());
    shop.BuildPanel();
    shop.Frame();
  }
}

// Redisplaying the shop (after a purchase, or opened again with other items): the list back at its
// start, every cell refilled with different items.
void BM_ShopListRedisplay_EngineOnly(benchmark::State& state) {
  ShopList shop(true);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kItems; ++i) shop.items[static_cast<std::size_t>(i)] = (i + 20 * round) % kItems;
    shop.list->SetCellData(shop.items);
    shop.Frame();
  }
}

// Refreshing the cells in place (items changed where the list stands).
void BM_ShopListRefresh_EngineOnly(benchmark::State& state) {
  ShopList shop(true);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int& item : shop.list->MutableCellData()) item = (item + round) % kItems;
    shop.list->ReloadData(false);
    shop.Frame();
  }
}

BENCHMARK(BM_ShopListSwipe_EngineOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ShopListFling_EngineOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ShopListSwipe)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ShopListFling)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ShopListBuild_EngineOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ShopListRedisplay_EngineOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ShopListRefresh_EngineOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace zoomix::bench

BENCHMARK_MAIN();
