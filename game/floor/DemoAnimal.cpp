/*
 * Drives one animal in two modes that hand over to each other: a coroutine walks it to random
 * points, and a press stops that coroutine and lets the pointer set the position. A release clamps
 * the position to the walk area, plays the drop and starts the coroutine afresh. The root object
 * carries position, facing and touch shape, while lift, hop and squash act on the picture child,
 * so they leave the feet where they are. Create fills in the floor and the child pointers that
 * Start and the handlers rely on.
 */
#include "game/floor/DemoAnimal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/floor/DemoArt.h"
#include "game/floor/DemoFloor.h"
#include "game/floor/DemoSounds.h"

namespace zoomix {
namespace {

constexpr float kLift = 0.3f;         // how far a carried picture rises above its shadow
constexpr float kStrideReach = 2.6f;  // the farthest a stroll goes on each axis

}  // namespace

DemoAnimal* DemoAnimal::Create(DemoFloor& floor, Transform* parent, SpritePtr picture, float scale, Vector3 feet) {
  GameObject* go = GameObject::Create("Animal", parent);
  go->transform().SetPosition(Vector3(feet.x, feet.y, 0));
  auto* animal = go->AddComponent<DemoAnimal>();
  animal->floor_ = &floor;
  animal->scale_ = scale;
  // The picture stands on the feet whatever its pivot.
  const Vector2 size = picture->size();
  // The pivot is a fraction of the height, so this is its distance above the picture's lower edge.
  // A picture 2 units tall with pivot 0.5 at scale 0.95 is raised by 0.95.
  animal->pictureRest_ = picture->pivot.y * size.y * scale;

  // The picture first: pointer picking compares the first renderer of an object.
  GameObject* render = GameObject::Create("Render", &go->transform());
  render->transform().SetLocalPosition(Vector3(0, animal->pictureRest_, 0));
  render->transform().SetLocalScale(Vector3(scale, scale, 1));
  animal->picture_ = render->AddComponent<SpriteRenderer>(picture);

  GameObject* shadow = GameObject::Create("Shadow", &go->transform());
  SpritePtr shadowSprite = DemoArt::Shadow(1.0f);
  // The shadow spans 85% of the scaled picture's width, whatever width its own sprite has; the
  // floor of 0.01 keeps the division defined.
  const float shadowScale = size.x * scale * 0.85f / std::max(0.01f, shadowSprite->size().x);
  shadow->transform().SetLocalScale(Vector3(shadowScale, shadowScale, 1));
  animal->shadow_ = shadow->AddComponent<SpriteRenderer>(shadowSprite);
  animal->shadow_->SetSortingOrder(kShadowOrder);

  // The touch outline follows the picture: its paths moved onto the feet and scaled.
  animal->collider_ = go->AddComponent<PolygonCollider2D>();
  std::vector<std::vector<Vector2>> paths = picture->outline;
  // A sprite without an outline is touched by its whole rectangle.
  if (paths.empty()) {
    const Rect r = picture->localRect();
    paths = {{{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}}};
  }
  for (auto& path : paths) {
    // The collider sits on the unscaled root, so the child's scale and height have to be worked
    // into the points. The shape stays at rest height while the picture hops or is lifted.
    for (Vector2& p : path) p = Vector2(p.x * scale, p.y * scale + animal->pictureRest_);
  }
  animal->collider_->SetPaths(std::move(paths));

  animal->group_ = go->AddComponent<SortingGroup>();
  animal->group_->SetSortingOrder(kLiftedOrder);
  // Off until a press, so a walking animal is sorted by its picture's own order.
  animal->group_->SetEnabled(false);
  animal->speed_ = Random::Range(0.5f, 0.8f);
  animal->firstPause_ = Random::Range(0.1f, 1.2f);
  animal->FaceTowards(Random::Value() < 0.5f ? feet.x - 1 : feet.x + 1);
  return animal;
}

// Feet at y = -1.9 give 190 and feet at y = 1.2 give -120, so the lower animal is drawn later, in
// front.
int DemoAnimal::OrderForHeight(float y) { return static_cast<int>(std::lrint(-(y * 100.0f))); }

void DemoAnimal::Start() { StartStrolling(firstPause_); }

void DemoAnimal::StartStrolling(float firstPause) {
  firstPause_ = firstPause;
  // Two strolls at once would both write the position, so the old one is stopped first.
  if (stroll_) StopCoroutine(stroll_);
  stroll_ = StartCoroutine(Stroll());
}

Routine DemoAnimal::Stroll() {
  co_await WaitForSeconds{firstPause_};
  for (;;) {
    const Vector3 from = transform().position();
    // Vertical reach is cut to 60%, about 1.56 units either way.
    const Vector3 aim(from.x + Random::Range(-kStrideReach, kStrideReach), from.y + Random::Range(-kStrideReach, kStrideReach) * 0.6f, 0);
    const Vector3 to = floor_->ClampToWalkArea(aim);
    // At 0.7 units per second a walk of 1.4 units takes 2 seconds. The half-second minimum covers
    // a target clamped to almost the same spot, where the duration would be near zero.
    const float duration = std::max(0.5f, Vector3::Distance(from, to) / speed_);
    FaceTowards(to.x);
    walking_ = true;
    for (float t = 0; t < duration; t += Time::deltaTime()) {
      transform().SetPosition(Vector3::Lerp(from, to, t / duration));
      co_await NextFrame{};
    }
    // The loop ends before t / duration reaches 1, so the exact target is set here.
    transform().SetPosition(to);
    walking_ = false;
    // The walk can end in the middle of a hop; this puts the picture back on its feet, and
    // LateUpdate leaves it there once walking_ is false.
    picture_->transform().SetLocalPosition(Vector3(0, pictureRest_, 0));
    co_await WaitForSeconds{Random::Range(0.8f, 2.8f)};
  }
}

void DemoAnimal::FaceTowards(float x) {
  const bool right = x > transform().position().x;
  transform().SetLocalEulerAngles(Vector3(0, right ? 180.0f : 0.0f, 0));
}

void DemoAnimal::LateUpdate() {
  picture_->SetSortingOrder(OrderForHeight(transform().position().y));
  if (walking_) {
    // A little hop in every step.
    bobPhase_ += Time::deltaTime() * 9.0f;
    // The absolute sine gives one hop every pi / 9, about 0.35 seconds, up to 0.07 units high
    // times the scale.
    const float hop = std::fabs(std::sin(bobPhase_)) * 0.07f * scale_;
    picture_->transform().SetLocalPosition(Vector3(0, pictureRest_ + hop, 0));
  }
}

Vector3 DemoAnimal::PointerWorld(Vector2 screen) const {
  const Camera* cam = floor_ ? floor_->camera() : Camera::main();
  // With no camera the animal's own position stands in, so the touch offset is zero and a drag
  // leaves it in place.
  if (!cam) return transform().position();
  const Vector3 p = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
  return Vector3(p.x, p.y, 0);
}

void DemoAnimal::OnPointerDown(const PointerEventData& e) {
  held_ = true;
  dragged_ = false;
  if (stroll_) StopCoroutine(stroll_);
  stroll_ = RoutineHandle{};
  // Stopping the coroutine does not clear this flag, and LateUpdate would go on writing hops over
  // the lift tween.
  walking_ = false;
  group_->SetEnabled(true);
  // Keeps the grabbed point under the finger, so the feet do not jump to it.
  touchOffset_ = PointerWorld(e.position) - transform().position();
  if (DemoSounds* sounds = floor_ ? floor_->sounds() : nullptr) sounds->PlayTap();
  Transform& pic = picture_->transform();
  Tweens::Kill(&pic);
  // A killed squash or drop can leave any scale behind, so the lift starts from the rest scale.
  pic.SetLocalScale(Vector3(scale_, scale_, 1));
  Tweens::LocalMoveY(pic, pictureRest_ + kLift, 0.12f);
  Tweens::Scale(pic, Vector3(scale_ * 1.08f, scale_ * 1.08f, 1), 0.12f);
}

void DemoAnimal::OnPointerDrag(const PointerEventData& e) {
  if (!held_) return;
  if (e.dragging) dragged_ = true;
  const Vector3 at = PointerWorld(e.position) - touchOffset_;
  // Moves of 0.02 units or less do not turn the animal, which stops it flickering under a nearly
  // still finger.
  if (std::fabs(at.x - transform().position().x) > 0.02f) FaceTowards(at.x);
  transform().SetPosition(Vector3(at.x, at.y, 0));
}

void DemoAnimal::OnPointerUp(const PointerEventData& /*e*/) {
  if (!held_) return;
  held_ = false;
  group_->SetEnabled(false);
  // Let go outside the meadow: it hops back in.
  const Vector3 here = transform().position();
  const Vector3 inside = floor_->ClampToWalkArea(here);
  if (Vector3::Distance(here, inside) > 0.001f) Tweens::Move(transform(), inside, 0.3f);
  Transform& pic = picture_->transform();
  Tweens::Kill(&pic);
  Tweens::LocalMoveY(pic, pictureRest_, 0.45f).SetEase(Ease::OutBounce);
  if (dragged_) {
    Tweens::Scale(pic, Vector3(scale_, scale_, 1), 0.2f);
  } else {
    // The lift's scaling was cut off just above, so the squash is started from the rest scale and
    // not from up to 1.08 times it.
    pic.SetLocalScale(Vector3(scale_, scale_, 1));
    Tweens::PunchScale(pic, Vector3(0.18f * scale_, -0.18f * scale_, 0), 0.4f, 6, 1.0f);
  }
  // Sparkles appear at the clamped point, where the animal lands, even if it was let go outside.
  floor_->Burst(inside);
  if (DemoSounds* sounds = floor_->sounds()) sounds->PlayDrop();
  // The pause outlasts the 0.3 second move and the 0.45 second bounce, so the next walk does not
  // compete with them.
  StartStrolling(1.2f);
}

}  // namespace zoomix
