// Tweens: making tweens and the verbs over many of them.
//
//   Tweens::Move(transform, {0, -5, 0}, 0.4f);                  // world position
//   Tweens::ScaleXY(picture, {1.2f, 0.8f}, 0.2f);               // x and y scale, z kept
//   Tweens::PunchScale(t, {0.2f, -0.2f, 1}, 0.3f, 10, 1.0f);    // squash that springs back
//   Tweens::RotateZ(rays, 180, 2).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
//   Tweens::Fade(spriteRenderer, 0.0f, 0.5f);                   // anything with color() / SetColor(Color)
//   Tweens::AnchorPos(rectTransform, {0, 20}, 0.5f);            // anchoredPosition() / SetAnchoredPosition()
//   Tweens::Complete(&picture);                                 // every tween of that target, to its end
//
// The target of a transform tween is its Transform (pass &transform to Kill and Complete); of a fade,
// the graphic; of a getter/setter tween, none unless SetTarget is called. Transform tweens and
// tweens of a graphic that is a component are linked to their object and die with it. Killing every
// tween of a target leaves other targets' tweens alone; KillAll is the separate verb for everything.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenBody.h"

namespace zoomix {

class Transform;

class Tweens {
 public:
  // Transform: world and local position, whole or one axis.
  static Tween Move(Transform& t, Vector3 to, float duration);
  static Tween MoveX(Transform& t, float to, float duration);
  static Tween MoveY(Transform& t, float to, float duration);
  static Tween LocalMove(Transform& t, Vector3 to, float duration);
  static Tween LocalMoveX(Transform& t, float to, float duration);
  static Tween LocalMoveY(Transform& t, float to, float duration);
  // Local scale: all axes, a uniform value, x and y only, one axis.
  static Tween Scale(Transform& t, Vector3 to, float duration);
  static Tween Scale(Transform& t, float to, float duration);
  static Tween ScaleXY(Transform& t, Vector2 to, float duration);
  static Tween ScaleX(Transform& t, float to, float duration);
  static Tween ScaleY(Transform& t, float to, float duration);
  // Local rotation about the view axis, in degrees, taken literally (180 -> 540 turns once more).
  static Tween RotateZ(Transform& t, float toDegrees, float duration);
  // Punches of local position and local scale.
  static Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  static Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  // Along a Catmull-Rom curve from the current position through `points`, in world or local space.
  static Tween Path(Transform& t, std::vector<Vector3> points, float duration, int samplesPerSegment = 10);
  static Tween LocalPath(Transform& t, std::vector<Vector3> points, float duration, int samplesPerSegment = 10);

  // Any value through a getter and a setter.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);

  // Alpha, or whole colour, of anything with color() and SetColor(Color) (sprite renderers, images).
  template <class G>
  static Tween Fade(G& graphic, float toAlpha, float duration) {
    G* g = &graphic;
    Handle<Object> h = LinkOf(g);
    const bool linked = IsObject<G>();
    auto body = std::make_unique<ValueBody<float>>(
        [g, h, linked] { return (linked && !h) ? 0.0f : g->color().a; },
        [g, h, linked](float a) {
          if (linked && !h) return;
          Color c = g->color();
          c.a = a;
          g->SetColor(c);
        },
        toAlpha);
    return Make(std::move(body), duration, g, linked ? ObjectOf(g) : nullptr);
  }
  template <class G>
  static Tween ColorTo(G& graphic, Color to, float duration) {
    G* g = &graphic;
    Handle<Object> h = LinkOf(g);
    const bool linked = IsObject<G>();
    auto body = std::make_unique<ValueBody<Color>>(
        [g, h, linked] { return (linked && !h) ? Color{} : g->color(); },
        [g, h, linked](Color c) {
          if (!(linked && !h)) g->SetColor(c);
        },
        to);
    return Make(std::move(body), duration, g, linked ? ObjectOf(g) : nullptr);
  }
  // Anchored position of anything with anchoredPosition() and SetAnchoredPosition(Vector2).
  template <class R>
  static Tween AnchorPos(R& rect, Vector2 to, float duration) {
    R* r = &rect;
    Handle<Object> h = LinkOf(r);
    const bool linked = IsObject<R>();
    auto body = std::make_unique<ValueBody<Vector2>>(
        [r, h, linked] { return (linked && !h) ? Vector2{} : r->anchoredPosition(); },
        [r, h, linked](Vector2 p) {
          if (!(linked && !h)) r->SetAnchoredPosition(p);
        },
        to);
    return Make(std::move(body), duration, r, linked ? ObjectOf(r) : nullptr);
  }

  static Sequence NewSequence();

  // Every tween of `target` (and every sequence holding one) is killed, or completed when
  // `complete` is set; returns how many.
  static int Kill(const void* target, bool complete = false);
  static int Complete(const void* target) { return Kill(target, true); }
  static int KillById(const std::string& id, bool complete = false);
  static int CompleteById(const std::string& id) { return KillById(id, true); }
  static int KillAll(bool complete = false);
  static bool IsTweening(const void* target);
  static int ActiveCount();
  // Drops every tween without running callbacks (tests). Engine::Reset does the same.
  static void Clear();

  // Wraps a body in a new tween: the building block of the functions above.
  static Tween Make(std::unique_ptr<TweenBody> body, float duration, const void* target, Object* link);

 private:
  template <class T>
  static constexpr bool IsObject() {
    return std::is_base_of_v<Object, T>;
  }
  template <class T>
  static Object* ObjectOf(T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return p;
    } else {
      return nullptr;
    }
  }
  template <class T>
  static Handle<Object> LinkOf(T* p) {
    return Handle<Object>(ObjectOf(p));
  }
};

}  // namespace zoomix
