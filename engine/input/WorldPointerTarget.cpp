// WorldPointerTarget: picking by drawing order and delivery to handler components.
#include "engine/input/WorldPointerTarget.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace zoomix::WorldPointerTarget {

namespace {

// Finds the world object under a screen point and delivers pointer events to its handlers. Pick
// compares the hits of the main camera's ray by the renderer that RendererOf finds, on the object
// itself or else among its children. Down, Drag and Up work on whatever object they are given;
// nothing is remembered here, so the caller holds the picked object from press to release.
Renderer* RendererOf(GameObject& o) {
  if (Renderer* r = o.GetComponent<Renderer>()) return r;
  return o.GetComponentInChildren<Renderer>();
}

// Handlers are gathered first: a handler may add or remove components while being called.
template <class Fn>
void ForEachHandler(GameObject* object, Fn&& fn) {
  if (!object || object->IsDestroying() || !object->activeInHierarchy()) return;
  std::vector<Handle<Component>> handlers;
  for (const auto& c : object->components()) {
    if (dynamic_cast<IPointerHandler*>(c.get())) handlers.emplace_back(c.get());
  }
  for (const Handle<Component>& h : handlers) {
    Component* c = h.Get();
    // Tested again at its turn, since a handler called earlier in this loop may have destroyed or
    // disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<IPointerHandler*>(c));
  }
}

}  // namespace

GameObject* Pick(Vector2 screenPosition) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  const std::vector<RaycastHit2D> hits = Physics2D::GetRayIntersectionAll(*cam, screenPosition);
  GameObject* best = nullptr;
  Renderer* bestRenderer = nullptr;
  // For hits A without a renderer, B, and C drawing after B, the choice moves from A to B to C. In
  // the reverse order C stays: B draws before it and A has no renderer.
  for (const RaycastHit2D& hit : hits) {
    Renderer* r = RendererOf(*hit.gameObject);
    if (!best) {
      best = hit.gameObject;
      bestRenderer = r;
      continue;
    }
    // A hit with a picture on top wins; without pictures the nearest (first) hit stays.
    if (r && (!bestRenderer || Renderer::DrawsBefore(*bestRenderer, *r))) {
      best = hit.gameObject;
      bestRenderer = r;
    }
  }
  return best;
}

void Down(GameObject* object, const PointerEventData& e) {
  ForEachHandler(object, [&](IPointerHandler& h) { h.OnPointerDown(e); });
}

void Drag(GameObject* object, const PointerEventData& e) {
  ForEachHandler(object, [&](IPointerHandler& h) { h.OnPointerDrag(e); });
}

void Up(GameObject* object, const PointerEventData& e) {
  ForEachHandler(object, [&](IPointerHandler& h) { h.OnPointerUp(e); });
  // Tested after the release is delivered, because an OnPointerUp may have started the object's
  // destruction.
  if (!e.eligibleForClick || !object || object->IsDestroying()) return;
  bool over = false;
  if (Camera* cam = Camera::main()) {
    // Any hit on the object counts, not just the topmost, so something now drawn over it does not
    // cancel the click.
    for (const RaycastHit2D& hit : Physics2D::GetRayIntersectionAll(*cam, e.position)) {
      if (hit.gameObject == object) over = true;
    }
  }
  if (over) ForEachHandler(object, [&](IPointerHandler& h) { h.OnPointerClick(e); });
}

}  // namespace zoomix::WorldPointerTarget
