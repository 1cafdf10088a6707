#include "game/floor/DemoFloor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaceholderSprites.h"
#include "engine/render/SceneSetup.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/catalog/AnimalManager.h"
#include "game/floor/DemoAnimal.h"
#include "game/floor/DemoArt.h"
#include "game/floor/DemoSounds.h"

namespace zoomix {
namespace {

// Drawing orders of the scenery, all under every animal and its shadow.
constexpr int kBackgroundOrder = -32000;
constexpr int kCloudOrder = -31500;
constexpr int kGroundOrder = -31000;
constexpr int kBurstOrder = 5000;

// The first world's pictures, as the zone table names them.
constexpr const char* kBackgroundName = "BG1";
constexpr const char* kGroundName = "GROUND1";
constexpr const char* kTreeName = "TREE1_3";

constexpr Vector3 kGroundCentre(0.0f, -1.9f, 0.0f);
constexpr float kGroundWidth = 6.6f;
constexpr float kGroundHeight = 4.6f;
constexpr float kGroundBottom = -5.0f;    // above the zone button
constexpr float kBakedGroundTop = 1.6f;   // under the baked background's horizon
constexpr float kBakedTreeScale = 0.67f;  // the background's own scale on a 9:16 view

// Levels of the walkers, alternating between the world's species.
constexpr int kWalkerLevels[DemoFloor::kAnimalCount] = {1, 1, 2, 1, 2, 3, 1};

SpriteRenderer* Picture(const std::string& name, SpritePtr sprite, Vector3 at, int order, Transform* parent) {
  return SceneSetup::CreateSprite(name, std::move(sprite), at, order, parent);
}

}  // namespace

void DemoFloor::Start() {
  Camera* cam = SceneSetup::CreateMainCamera(kCameraSize, Vector3(0, 0, -10), Color(0.42f, 0.70f, 0.95f));
  camera_ = cam;
  FitCamera();
  BuildWorld();
  BuildAnimals();
  BuildBurst();
  sounds_ = GameObject::Create("DemoSounds", &transform())->AddComponent<DemoSounds>();
}

Camera* DemoFloor::camera() const { return camera_.Get(); }
ParticleSystem* DemoFloor::burst() const { return burst_.Get(); }
DemoSounds* DemoFloor::sounds() const { return sounds_.Get(); }

void DemoFloor::Update() {
  if (Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_) FitCamera();
}

void DemoFloor::FitCamera() {
  Camera* cam = camera_.Get();
  fittedWidth_ = Screen::width();
  fittedHeight_ = Screen::height();
  if (!cam || fittedWidth_ <= 0 || fittedHeight_ <= 0) return;
  // The 9:16 picture inside the safe area, as a fraction of the screen so it follows resizes.
  const Rect box = SceneSetup::LetterboxRect(Screen::safeArea());
  const float w = static_cast<float>(fittedWidth_), h = static_cast<float>(fittedHeight_);
  cam->SetRect(Rect{box.x / w, box.y / h, box.width / w, box.height / h});
}

void DemoFloor::BuildWorld() {
  Transform* root = &transform();
  SpriteRenderer* bg = Picture("Background", DemoArt::Background(kBackgroundName, kViewWidth, kCameraSize * 2),
                               Vector3(0, 0, 0), kBackgroundOrder, root);
  const Vector2 bgSize = bg->sprite()->size();
  if (bgSize.x > 0 && bgSize.y > 0) {
    const float cover = std::max(kViewWidth / bgSize.x, kCameraSize * 2 / bgSize.y);
    bg->transform().SetLocalScale(Vector3(cover, cover, 1));
  }
  SpriteRenderer* ground = Picture("Ground", DemoArt::Ground(kGroundName, kGroundWidth, kGroundHeight), kGroundCentre,
                                   kGroundOrder, root);
  if (ground->sprite()->name == kGroundName) {
    // The baked ground, drawn for a full-screen background, fitted between the hills and the
    // button with its top edge just under the horizon.
    const Vector2 size = ground->sprite()->size();
    const float fit = std::min(kGroundWidth / size.x, (kBakedGroundTop - kGroundBottom) / size.y);
    ground->transform().SetLocalScale(Vector3(fit, fit, 1));
    const Bounds b = ground->bounds();
    ground->transform().SetPosition(ground->transform().position() + Vector3(0, kBakedGroundTop - b.max().y, 0));
  }
  // Feet stay a little inside the ground's edge so bodies do not hang over it.
  const Bounds b = ground->bounds();
  walkArea_ = Rect{b.min().x + 0.55f, b.min().y + 0.35f, b.size().x - 1.1f, b.size().y - 0.75f};
  BuildTree(Vector3(walkArea_.x + 0.45f, walkArea_.yMax() + 0.35f, 0));
  // A baked sky has clouds painted in; the drawn one gets a few drifting ones.
  if (bg->sprite()->name != kBackgroundName) BuildClouds();
}

void DemoFloor::BuildTree(Vector3 base) {
  GameObject* tree = GameObject::Create("Tree", &transform());
  tree->transform().SetPosition(base);
  const int order = DemoAnimal::OrderForHeight(base.y);
  if (SpritePtr baked = DemoArt::BakedTree(kTreeName)) {
    const Vector2 size = baked->size();
    SpriteRenderer* r = Picture("Picture", baked, Vector3(0, baked->pivot.y * size.y * kBakedTreeScale, 0), order,
                                &tree->transform());
    r->transform().SetLocalScale(Vector3(kBakedTreeScale, kBakedTreeScale, 1));
  } else {
    Transform* t = &tree->transform();
    Picture("Trunk", PlaceholderSprites::RoundedRect("DemoTrunk", 0.34f, 1.1f, 0.12f, Color(0.58f, 0.40f, 0.26f)),
            Vector3(0, 0.5f, 0), order, t);
    Picture("LeavesBack", PlaceholderSprites::Circle("DemoLeavesDark", 1.25f, Color(0.30f, 0.60f, 0.32f)),
            Vector3(0.45f, 1.35f, 0), order + 1, t);
    Picture("LeavesLeft", PlaceholderSprites::Circle("DemoLeavesMid", 1.1f, Color(0.36f, 0.68f, 0.36f)),
            Vector3(-0.45f, 1.3f, 0), order + 2, t);
    Picture("LeavesTop", PlaceholderSprites::Circle("DemoLeavesLight", 1.4f, Color(0.42f, 0.75f, 0.40f)),
            Vector3(0, 1.75f, 0), order + 3, t);
    const Vector3 fruit[] = {{-0.35f, 1.55f, 0}, {0.3f, 1.95f, 0}, {0.55f, 1.3f, 0}, {-0.1f, 2.15f, 0}};
    int k = 0;
    for (Vector3 at : fruit) {
      Picture("Fruit" + std::to_string(++k), PlaceholderSprites::Circle("DemoFruit", 0.2f, Color(0.95f, 0.35f, 0.30f)),
              at, order + 4, t);
    }
  }
  // A ripe tree's wobble: a squash that springs back, started again each time it ends.
  Transform* t = &tree->transform();
  struct Wobble {
    static void Run(Transform* tr) {
      Tweens::PunchScale(*tr, Vector3(0.07f, -0.07f, 0), 2.0f, 4, 1.0f).OnComplete([tr] { Run(tr); });
    }
  };
  Wobble::Run(t);
}

void DemoFloor::BuildClouds() {
  struct CloudPlan {
    Vector3 at;
    float scale;
    float drift;
    float seconds;
  };
  const CloudPlan plans[] = {{{-2.2f, 4.1f, 0}, 1.0f, 1.2f, 9.0f}, {{1.9f, 3.2f, 0}, 0.75f, -1.0f, 11.0f},
                             {{2.6f, 4.9f, 0}, 0.55f, -0.8f, 13.0f}};
  int k = 0;
  for (const CloudPlan& plan : plans) {
    GameObject* cloud = GameObject::Create("Cloud" + std::to_string(++k), &transform());
    cloud->transform().SetPosition(plan.at);
    cloud->transform().SetLocalScale(Vector3(plan.scale, plan.scale, 1));
    const Color white(1.0f, 1.0f, 1.0f, 0.92f);
    Picture("Puff1", PlaceholderSprites::Ellipse("DemoCloudWide", 1.9f, 0.7f, white), Vector3(0, 0, 0), kCloudOrder,
            &cloud->transform());
    Picture("Puff2", PlaceholderSprites::Circle("DemoCloudPuff", 0.9f, white), Vector3(-0.3f, 0.3f, 0), kCloudOrder + 1,
            &cloud->transform());
    Picture("Puff3", PlaceholderSprites::Circle("DemoCloudSmall", 0.65f, white), Vector3(0.35f, 0.25f, 0),
            kCloudOrder + 1, &cloud->transform());
    Tweens::MoveX(cloud->transform(), plan.at.x + plan.drift, plan.seconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
}

void DemoFloor::BuildAnimals() {
  const AnimalManager* catalogue = AnimalManager::Instance();
  if (!catalogue) return;
  // The species of the first world (or, with a catalogue that has none there, of any world).
  std::vector<std::int32_t> species;
  for (int pass = 0; pass < 2 && species.empty(); ++pass) {
    for (const AnimalData& d : catalogue->AnimalDatas()) {
      if (pass == 0 && d.animalType.worldIndex != 0) continue;
      if (std::find(species.begin(), species.end(), d.animalType.id) == species.end()) species.push_back(d.animalType.id);
    }
  }
  if (species.empty()) return;
  for (int k = 0; k < kAnimalCount; ++k) {
    const std::int32_t id = species[static_cast<std::size_t>(k) % species.size()];
    const AnimalData* data = catalogue->GetAnimalData(id, kWalkerLevels[k]);
    if (!data) data = catalogue->GetAnimalData(id, static_cast<int>(AnimalLevel::Baby));
    if (!data) continue;
    SpritePtr picture = DemoArt::AnimalPicture(*data);
    // A baked picture comes at its own size; the walkers are scaled to a floor-sized animal.
    const float scale = 0.95f;
    DemoAnimal* animal = DemoAnimal::Create(*this, &transform(), picture, scale, RandomWalkPoint());
    animal->gameObject().SetName("Animal " + std::to_string(k));
    animals_.emplace_back(animal);
  }
}

void DemoFloor::BuildBurst() {
  GameObject* go = GameObject::Create("DropBurst", &transform());
  auto* ps = go->AddComponent<ParticleSystem>();
  ParticleSettings& s = ps->settings;
  s.maxParticles = 120;
  s.startLifetime = {0.45f, 0.85f};
  s.startSpeed = {1.6f, 3.6f};
  s.startSize = {0.10f, 0.22f};
  s.startColorMin = Color(1.0f, 0.80f, 0.25f);
  s.startColorMax = Color(1.0f, 1.0f, 0.85f);
  s.gravity = {0.0f, -6.0f};
  s.shapeRadius = 0.15f;
  s.direction = 90.0f;
  s.spread = 150.0f;
  s.endColor = Color(1, 1, 1, 0);
  s.endSize = 0.35f;
  s.sprite = Sprites::Get("PARTICLE_SPARKLE");
  ps->SetSortingOrder(kBurstOrder);
  ps->SetRandomSeed(20240314u);
  burst_ = ps;
}

void DemoFloor::Burst(Vector3 at) {
  ParticleSystem* ps = burst_.Get();
  if (!ps) return;
  ps->transform().SetPosition(Vector3(at.x, at.y + 0.3f, 0));
  ps->Emit(26);
}

// The meadow is a rounded blob, so animals keep to the ellipse inside the ground's box: its
// corners lie outside the drawn grass.
Vector3 DemoFloor::RandomWalkPoint() const {
  const Vector2 c = walkArea_.center();
  const float angle = Random::Range(0.0f, 2.0f * Mathf::PI);
  const float radius = std::sqrt(Random::Value());  // uniform over the ellipse's area
  return Vector3(c.x + std::cos(angle) * radius * walkArea_.width / 2,
                 c.y + std::sin(angle) * radius * walkArea_.height / 2, 0);
}

Vector3 DemoFloor::ClampToWalkArea(Vector3 p) const {
  const Vector2 c = walkArea_.center();
  const float rx = walkArea_.width / 2;
  const float ry = walkArea_.height / 2;
  if (rx <= 0.0f || ry <= 0.0f) return Vector3(c.x, c.y, 0);
  const float dx = (p.x - c.x) / rx;
  const float dy = (p.y - c.y) / ry;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d <= 1.0f) return Vector3(p.x, p.y, 0);
  return Vector3(c.x + dx / d * rx, c.y + dy / d * ry, 0);
}

}  // namespace zoomix
