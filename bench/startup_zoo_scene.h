// The zoo scene the frame, start-up and idle benchmarks draw: up to 300 walking animals (a
// collider, a sorting group, a picture re-sorted by its height every frame, an empty smoke picture),
// coin labels and a UI of boxes and texts, all from placeholder art. The benchmarks build it through
// ZooSceneBuilder(), so the real zoo floor can take its place (bench/real_floor_zoo.h). The
// benchmarks register it under kZooSceneBuildIndex, apart from the game's own scene numbers.
#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/PlaceholderSprites.h"
#include "engine/render/SceneSetup.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zoomix::bench {

// Walks back and forth and keeps its picture's order at round-half-even(-y * 100), as animals do.
class BenchWalker : public Component {
 public:
  void Update() override {
    t += 1.0f / 60.0f;
    if (!walking) return;
    Vector3 p = transform().localPosition();
    const float dx = speed * std::cos(t + phase) / 60.0f;
    p.x += dx;
    p.y += 0.3f * std::sin(1.3f * t + phase) / 60.0f;
    transform().SetLocalPosition(p);
    transform().SetLocalEulerAngles(Vector3(0, dx > 0 ? 180.0f : 0.0f, 0));
    picture->SetSortingOrder(static_cast<int>(std::nearbyint(-p.y * 100.0f)));
  }
  SpriteRenderer* picture = nullptr;
  float t = 0.0f;
  float phase = 0.0f;
  float speed = 1.5f;
  bool walking = true;
};

struct ZooSceneOptions {
  int animals = 300;
  int coinLabels = 300;
  int uiElements = 200;
  bool walking = true;
};

// The zoo scene's build number: none of the game's scenes uses it.
inline constexpr int kZooSceneBuildIndex = 90;

inline void BuildZoo(Scene&, const ZooSceneOptions& o) {
  SceneSetup::CreateMainCamera(10.0f);
  SceneSetup::CreateSprite("Ground", PlaceholderSprites::RoundedRect("bench_ground", 11, 14, 0.6f, Color(0.45f, 0.75f, 0.3f)),
                           Vector3(0, -2, 0), -2000);
  std::vector<SpritePtr> species;
  for (int i = 0; i < 5; ++i)
    species.push_back(PlaceholderSprites::Ellipse("bench_species" + std::to_string(i), 1.2f, 1.0f,
                                                  Color(0.3f + 0.15f * i, 0.8f - 0.1f * i, 0.4f), Vector2(0.5f, 0)));
  GameObject* layer = GameObject::Create("AnimalLayer");
  for (int i = 0; i < o.animals; ++i) {
    GameObject* a = GameObject::Create("Animal " + std::to_string(i), &layer->transform());
    a->transform().SetLocalPosition(Vector3(-4.5f + 9.0f * ((i * 37) % 100) / 100.0f, -8.0f + 12.0f * ((i * 61) % 100) / 100.0f, 0));
    auto* coll = a->AddComponent<PolygonCollider2D>();
    coll->CreateFromSprite(*species[static_cast<std::size_t>(i % 5)]);
    a->AddComponent<SortingGroup>();
    auto* walker = a->AddComponent<BenchWalker>();
    walker->picture = SceneSetup::CreateSprite("render", species[static_cast<std::size_t>(i % 5)], Vector3(), 0, &a->transform());
    SceneSetup::CreateSprite("Smoke", nullptr, Vector3(), 1, &a->transform());
    walker->phase = 0.37f * i;
    walker->walking = o.walking;
  }
  if (o.coinLabels <= 0 && o.uiElements <= 0) return;
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  RectTransform* root = RectTransform::Ensure(*canvasObject);
  for (int i = 0; i < o.coinLabels; ++i) {
    RectTransform* rt = RectTransform::Create("CoinLabel " + std::to_string(i), &root->gameObject().transform());
    rt->SetSizeDelta(Vector2(160, 50));
    rt->SetAnchoredPosition(Vector2(-400.0f + 800.0f * ((i * 13) % 100) / 100.0f, -700.0f + 1200.0f * ((i * 29) % 100) / 100.0f));
    auto* text = rt->gameObject().AddComponent<Text>();
    std::string label = "+";  // appended piecewise: GCC 12 warns falsely on "+" + to_string(...)
    label += std::to_string(10 + i % 90);
    label += 'K';
    text->SetText(label);
    text->SetFontSize(36);
  }
  for (int i = 0; i < o.uiElements; ++i) {
    RectTransform* rt = RectTransform::Create("UI " + std::to_string(i), &root->gameObject().transform());
    rt->SetSizeDelta(Vector2(120, 60));
    rt->SetAnchoredPosition(Vector2(-480.0f + 96.0f * (i % 10), 900.0f - 40.0f * (i / 10)));
    if (i % 4 == 0) {
      auto* text = rt->gameObject().AddComponent<Text>();
      std::string label = "Item ";
      label += std::to_string(i);
      text->SetText(label);
      text->SetFontSize(28);
    } else {
      auto* img = rt->gameObject().AddComponent<Image>();
      img->SetColor(Color(0.2f, 0.3f + 0.002f * i, 0.6f, 0.9f));
    }
  }
}

// The builder every zoo benchmark uses; BuildZoo unless replaced before the benchmarks run.
using ZooBuilder = std::function<void(Scene&, const ZooSceneOptions&)>;
inline ZooBuilder& ZooSceneBuilder() {
  static ZooBuilder builder = BuildZoo;
  return builder;
}

}  // namespace zoomix::bench
