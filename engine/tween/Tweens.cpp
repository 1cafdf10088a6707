/*
 * Builds tweens and offers bulk operations over them. Most factories pair a getter and a setter
 * with an end value in a body, and Make wraps that body in a TweenState and moves it into
 * TweenManager; NewSequence fills in its own state. Transform factories capture a raw Transform
 * pointer with no lifetime check of its own, so the link to the game object is what ends such a
 * tween with its object. The kill functions pass a predicate to the manager, and the target stored
 * at creation is what Kill and IsTweening compare first.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/PathBody.h"
#include "engine/tween/PunchBody.h"
#include "engine/tween/SequenceBody.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

namespace zoomix {
namespace {

// Shared path for the single-value transform tweens. The target is the Transform and the link is
// its game object, two different addresses, so a Kill given the game object's address does not
// match on the target set here.
template <class V>
Tween TransformTween(Transform& t, std::function<V()> getter, std::function<void(V)> setter, V to, float duration) {
  return Tweens::Make(std::make_unique<ValueBody<V>>(std::move(getter), std::move(setter), to), duration, &t,
                      &t.gameObject());
}

// Compares the tween's own target first, then the targets its body reports, which is how a
// sequence is found through a tween nested in it. A state without a body can match only on its own
// target.
bool Targets(const TweenState& s, const void* target) {
  if (s.target == target) return true;
  if (!s.body) return false;
  std::vector<const void*> nested;
  s.body->CollectTargets(nested);
  return std::find(nested.begin(), nested.end(), target) != nested.end();
}

}  // namespace

// Ownership of the body passes to the state and then to the manager. The target is used here only
// as an address to compare, while the link ties the tween to an object's life; either may be null.
Tween Tweens::Make(std::unique_ptr<TweenBody> body, float duration, const void* target, Object* link) {
  auto state = std::make_unique<TweenState>();
  state->body = std::move(body);
  // A negative duration becomes 0. The argument order matters: with 0.0f first, a NaN duration
  // also yields 0, because the comparison with NaN is false and max then returns its first
  // argument.
  state->duration = std::max(0.0f, duration);
  state->target = target;
  state->link = Handle<Object>(link);
  // Kept apart from the handle so that a tween that never had a link can be told from one whose
  // linked object is gone.
  state->linked = link != nullptr;
  return Tween(TweenManager::Get().Add(std::move(state)));
}

Tween Tweens::Move(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return TransformTween<Vector3>(t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, duration);
}

// The setter reads the position again at each write and replaces only x, so a MoveY or other
// change running at the same time keeps its effect. With the object at (3, 4, 0), writing x = 10
// gives (10, 4, 0).
Tween Tweens::MoveX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return TransformTween<float>(
      t, [p] { return p->position().x; },
      [p](float x) {
        Vector3 v = p->position();
        v.x = x;
        p->SetPosition(v);
      },
      to, duration);
}

Tween Tweens::MoveY(Transform& t, float to, float duration) {
  Transform* p = &t;
  return TransformTween<float>(
      t, [p] { return p->position().y; },
      [p](float y) {
        Vector3 v = p->position();
        v.y = y;
        p->SetPosition(v);
      },
      to, duration);
}

// Works relative to the parent, so the object still follows a parent that moves during the tween;
// Move writes world positions instead.
Tween Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return TransformTween<Vector3>(
      t, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to, duration);
}

Tween Tweens::LocalMoveX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return TransformTween<float>(
      t, [p] { return p->localPosition().x; },
      [p](float x) {
        Vector3 v = p->localPosition();
        v.x = x;
        p->SetLocalPosition(v);
      },
      to, duration);
}

Tween Tweens::LocalMoveY(Transform& t, float to, float duration) {
  Transform* p = &t;
  return TransformTween<float>(
      t, [p] { return p->localPosition().y; },
      [p](float y) {
        Vector3 v = p->localPosition();
        v.y = y;
        p->SetLocalPosition(v);
      },
      to, duration);
}

Tween Tweens::Scale(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return TransformTween<Vector3>(t, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to,
                                 duration);
}

// One number for all three axes, z included: 2 becomes (2, 2, 2). Use ScaleXY to leave z alone.
Tween Tweens::Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tweens::ScaleXY(Transform& t, Vector2 to, float duration) {
  Transform* p = &t;
  // Only x and y are interpolated; z is read afresh in the setter, so a z scale changed during the
  // tween is kept.
  return TransformTween<Vector2>(
      t, [p] { return p->localScale().xy(); },
      [p](Vector2 s) { p->SetLocalScale({s.x, s.y, p->localScale().z}); }, to, duration);
}

Tween Tweens::ScaleX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return TransformTween<float>(
      t, [p] { return p->localScale().x; },
      [p](float x) {
        Vector3 s = p->localScale();
        s.x = x;
        p->SetLocalScale(s);
      },
      to, duration);
}

Tween Tweens::ScaleY(Transform& t, float to, float duration) {
  Transform* p = &t;
  return TransformTween<float>(
      t, [p] { return p->localScale().y; },
      [p](float y) {
        Vector3 s = p->localScale();
        s.y = y;
        p->SetLocalScale(s);
      },
      to, duration);
}

// Interpolates the z angle as a plain number, with no search for the shorter way round: from a
// reading of 350 to a target of 10 it turns back through 340 degrees. The x and y angles are read
// again at each write.
Tween Tweens::RotateZ(Transform& t, float toDegrees, float duration) {
  Transform* p = &t;
  return TransformTween<float>(
      t, [p] { return p->localEulerAngles().z; },
      [p](float z) {
        Vector3 e = p->localEulerAngles();
        e.z = z;
        p->SetLocalEulerAngles(e);
      },
      toDegrees, duration);
}

// The punch vector is an amount of movement, not an end position. The duration goes to both the
// body and the tween state, so a change to one must be made to the other.
Tween Tweens::PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  Transform* p = &t;
  auto body = std::make_unique<PunchBody>([p] { return p->localPosition(); },
                                          [p](Vector3 v) { p->SetLocalPosition(v); }, punch, duration, vibrato,
                                          elasticity);
  return Make(std::move(body), duration, &t, &t.gameObject());
}

Tween Tweens::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  Transform* p = &t;
  auto body = std::make_unique<PunchBody>([p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); },
                                          punch, duration, vibrato, elasticity);
  return Make(std::move(body), duration, &t, &t.gameObject());
}

// The points are world positions and are moved into the body, so later changes to the caller's
// vector have no effect on the path.
Tween Tweens::Path(Transform& t, std::vector<Vector3> points, float duration, int samplesPerSegment) {
  Transform* p = &t;
  auto body = std::make_unique<PathBody>([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); },
                                         std::move(points), samplesPerSegment);
  return Make(std::move(body), duration, &t, &t.gameObject());
}

Tween Tweens::LocalPath(Transform& t, std::vector<Vector3> points, float duration, int samplesPerSegment) {
  Transform* p = &t;
  auto body = std::make_unique<PathBody>([p] { return p->localPosition(); },
                                         [p](Vector3 v) { p->SetLocalPosition(v); }, std::move(points),
                                         samplesPerSegment);
  return Make(std::move(body), duration, &t, &t.gameObject());
}

// With neither target nor link, nothing here ends the tween when an object dies: whatever the two
// functions capture must outlive it, or the caller must kill it first. The same holds for the
// overloads below.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  return Make(std::make_unique<ValueBody<float>>(std::move(getter), std::move(setter), to), duration, nullptr, nullptr);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration) {
  return Make(std::make_unique<ValueBody<Vector2>>(std::move(getter), std::move(setter), to), duration, nullptr,
              nullptr);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration) {
  return Make(std::make_unique<ValueBody<Vector3>>(std::move(getter), std::move(setter), to), duration, nullptr,
              nullptr);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
  return Make(std::make_unique<ValueBody<Color>>(std::move(getter), std::move(setter), to), duration, nullptr, nullptr);
}

// Bypasses Make because a sequence needs its own flag and ease; no duration, target or link is set
// here.
Sequence Tweens::NewSequence() {
  auto state = std::make_unique<TweenState>();
  state->body = std::make_unique<SequenceBody>();
  state->isSequence = true;
  state->ease = Ease::Linear;  // the nested tweens carry the eases
  return Sequence(TweenManager::Get().Add(std::move(state)));
}

int Tweens::Kill(const void* target, bool complete) {
  // Getter/setter tweens are created with a null target, so without this check a null argument
  // would match all of them that were given no target later.
  if (!target) return 0;
  return TweenManager::Get().KillWhere([target](const TweenState& s) { return Targets(s, target); }, complete);
}

int Tweens::KillById(const std::string& id, bool complete) {
  return TweenManager::Get().KillWhere([&id](const TweenState& s) { return s.stringId == id; }, complete);
}

int Tweens::KillAll(bool complete) {
  return TweenManager::Get().KillWhere([](const TweenState&) { return true; }, complete);
}

bool Tweens::IsTweening(const void* target) {
  bool found = false;
  // The walk has no early exit, but once a match is found the short circuit skips the costlier
  // target search for the remaining tweens.
  TweenManager::Get().ForEachActive([&](const TweenState& s) { found = found || Targets(s, target); });
  return found;
}

int Tweens::ActiveCount() { return TweenManager::Get().ActiveCount(); }

void Tweens::Clear() { TweenManager::Get().Clear(); }

}  // namespace zoomix
