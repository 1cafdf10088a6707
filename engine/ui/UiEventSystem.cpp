/*
 * Finds the UI object under a pointer and carries each gesture from press to click. A press fixes
 * the objects that get the release and the drag, and stores them as handles in the pointer's
 * state, so later events reach them wherever the pointer moves. Release only decides whether a
 * click may follow; OnPointerClick then uses up that decision. Handlers may destroy or deactivate
 * objects at any step, so handles are resolved again before each use.
 */
#include "engine/ui/UiEventSystem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSystem.h"

namespace zoomix {
namespace {

// Disabled or dying handlers do not count, so the search in FindHandlerObject goes on to the
// parents past a switched-off control.
template <class T>
bool HasHandler(const GameObject& go) {
  for (const auto& c : go.components()) {
    if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
    if (dynamic_cast<T*>(c.get())) return true;
  }
  return false;
}

// The nearest object, from `go` up through its parents, with an active handler of kind T.
template <class T>
GameObject* FindHandlerObject(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    if (HasHandler<T>(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

// Calls fn on every active handler of kind T of the object. Handlers may deactivate objects or
// add components while handling, so the list is copied first.
template <class T, class Fn>
void Send(GameObject* go, Fn fn) {
  if (!go) return;
  std::vector<Handle<Component>> targets;
  for (const auto& c : go->components()) {
    if (!c->IsDestroying() && c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
  }
  for (const auto& h : targets) {
    // An earlier handler in this loop may have destroyed or disabled this one, so it is checked
    // again just before the call.
    Component* c = h.Get();
    if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<T*>(c));
  }
}

// Depth-first search in reverse drawing order. An inactive object, or a canvas group that does not
// block raycasts, hides its whole subtree from the pointer.
GameObject* HitNode(Transform& t, Vector2 screen) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf() || go.IsDestroying()) return nullptr;
  if (const CanvasGroup* g = go.GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts()) return nullptr;
  RectTransform* rect = RectTransform::Of(go);
  // The point is taken into the object's own space, so scale and rotation of the parents are
  // accounted for in the tests below.
  const Vector2 local = t.InverseTransformPoint(screen).xy();
  if (const RectMask2D* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled() && rect) {
    // Outside the mask nothing of the subtree is visible, so neither the children nor the object's
    // own graphic can be hit.
    if (!rect->rect().Contains(local)) return nullptr;
  }
  const auto& children = t.children();
  // Children are drawn after their parent and later siblings over earlier ones, so they are tried
  // first, last to first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (GameObject* hit = HitNode(**it, screen)) return hit;
  }
  for (const auto& c : go.components()) {
    if (c->IsDestroying() || !c->enabled()) continue;
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (graphic && graphic->raycastTarget() && graphic->HitTest(local)) return &go;
  }
  return nullptr;
}

}  // namespace

UiEventSystem& UiEventSystem::Get() {
  static UiEventSystem system;
  return system;
}

GameObject* UiEventSystem::Raycast(Vector2 screenPosition) {
  // Brings canvas placement and layout up to date first, so that the test uses current rectangles
  // even when input comes before the frame's layout pass.
  UiSystem::PrepareFrame();
  const auto& canvases = Canvas::Active();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    if (!canvas->isActiveAndEnabled()) continue;
    if (GameObject* hit = HitNode(canvas->transform(), screenPosition)) return hit;
  }
  return nullptr;
}

int UiEventSystem::PointerLayerOrder() const { return RenderPassOrder::Ui; }

bool UiEventSystem::HitTest(Vector2 screenPosition) const { return Raycast(screenPosition) != nullptr; }

UiEventSystem::PointerState& UiEventSystem::State(int pointerId) {
  // Negative ids share slot 0 and larger ones wrap round: id 17 uses slot 1.
  const int i = pointerId < 0 ? 0 : pointerId % kMaxPointers;
  return pointers_[i];
}

void UiEventSystem::SetSelected(Component* component) {
  Component* previous = selected_.Get();
  if (previous == component) return;
  // Stored before the old control is told, so selected() already gives the new one inside
  // OnDeselect. With no previous control the cast yields null and nobody is called.
  selected_ = component;
  if (auto* d = dynamic_cast<IUiDeselectHandler*>(previous)) d->OnDeselect();
}

void UiEventSystem::OnPointerDown(const PointerEventData& e) {
  PointerState& st = State(e.pointerId);
  // Starts from a blank state, so no drag, cancelled press or pending click is left over from the
  // pointer's last gesture.
  st = PointerState{};
  st.down = true;
  GameObject* target = Raycast(e.position);
  // A press elsewhere ends the editing of the selected text field.
  if (Component* sel = selected_.Get()) {
    const bool onSelected = target && target->transform().IsChildOf(&sel->transform());
    if (!onSelected && target != &sel->gameObject()) SetSelected(nullptr);
  }
  if (!target) return;
  GameObject* press = FindHandlerObject<IUiPressHandler>(target);
  GameObject* click = FindHandlerObject<IUiClickHandler>(target);
  // The press goes to the nearer of the two (a click-only control is still pressed).
  if (press && click && click->transform().IsChildOf(&press->transform())) press = click;
  // The object chosen may have only a click handler. Send then finds no press handler on it, but
  // it is still remembered for the click.
  if (!press) press = click;
  st.pressObject = press;
  st.dragObject = FindHandlerObject<IUiDragHandler>(target);
  Send<IUiPressHandler>(press, [&](IUiPressHandler& h) { h.OnPointerDown(e); });
  Send<IUiDragHandler>(st.dragObject.Get(), [&](IUiDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void UiEventSystem::OnPointerDrag(const PointerEventData& e) {
  PointerState& st = State(e.pointerId);
  if (!st.down) return;
  GameObject* drag = st.dragObject.Get();
  if (drag && !st.dragging) {
    bool thresholdFree = false;
    // One handler that wants no threshold is enough to start the drag at the first movement.
    Send<IUiDragHandler>(drag, [&](IUiDragHandler& h) { thresholdFree = thresholdFree || !h.UsesDragThreshold(); });
    if (e.dragging || thresholdFree) {
      st.dragging = true;
      GameObject* press = st.pressObject.Get();
      if (press && press != drag) {
        // The drag belongs to another object (a list around a button): the button lets go.
        st.pressCancelled = true;
        Send<IUiPressHandler>(press, [&](IUiPressHandler& h) { h.OnPointerUp(e); });
      }
      Send<IUiDragHandler>(drag, [&](IUiDragHandler& h) { h.OnBeginDrag(e); });
    }
  }
  // The movement that begins a drag also delivers its first OnDrag. The handle is read again
  // because OnBeginDrag may have destroyed the object.
  if (st.dragging) Send<IUiDragHandler>(st.dragObject.Get(), [&](IUiDragHandler& h) { h.OnDrag(e); });
}

void UiEventSystem::OnPointerUp(const PointerEventData& e) {
  PointerState& st = State(e.pointerId);
  if (!st.down) return;
  st.down = false;
  if (!st.pressCancelled) Send<IUiPressHandler>(st.pressObject.Get(), [&](IUiPressHandler& h) { h.OnPointerUp(e); });
  if (st.dragging) Send<IUiDragHandler>(st.dragObject.Get(), [&](IUiDragHandler& h) { h.OnEndDrag(e); });
  // Evaluated after the release handlers have run, so a pressed object they destroyed gets no
  // click.
  st.clickPending = !st.pressCancelled && e.eligibleForClick && !e.dragging && st.pressObject.Get() != nullptr;
}

void UiEventSystem::OnPointerClick(const PointerEventData& e) {
  PointerState& st = State(e.pointerId);
  if (!st.clickPending) return;
  st.clickPending = false;
  GameObject* press = st.pressObject.Get();
  // The click needs the nearest click handler under the pointer to be the pressed object itself;
  // releasing over a different control does nothing.
  GameObject* under = FindHandlerObject<IUiClickHandler>(Raycast(e.position));
  if (press && under == press) Send<IUiClickHandler>(press, [&](IUiClickHandler& h) { h.OnPointerClick(e); });
}

void UiEventSystem::OnScroll(const PointerEventData& e) {
  GameObject* target = FindHandlerObject<IUiScrollHandler>(Raycast(e.position));
  Send<IUiScrollHandler>(target, [&](IUiScrollHandler& h) { h.OnScroll(e); });
}

// Handlers are not told: no OnPointerUp, OnEndDrag or OnDeselect is sent. A pointer still held is
// ignored until its next press.
void UiEventSystem::Reset() {
  for (PointerState& st : pointers_) st = PointerState{};
  selected_ = Handle<Component>{};
}

}  // namespace zoomix
