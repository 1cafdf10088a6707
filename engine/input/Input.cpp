// Input: the event queue, pointer capture and routing (UI layers, then world colliders), touches,
// keys and text.
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/input/WorldPointerTarget.h"

namespace zoomix {

namespace {

// Input arrives as queued events that take effect only when the frame callback runs Dispatch,
// which turns them into per-frame key, mouse, touch and text state and into pointer callbacks. A
// press picks its receiver once, the topmost layer hit or else a world object, and that receiver
// gets the drags and the release wherever the pointer goes. Moves are merged into one drag per
// pointer at the end of a dispatch, or just before a release. State lives in one function-local
// static that has no lock.
enum class EventType { Down, Move, Up, Scroll, KeyDown, KeyRepeat, KeyUp, Text };

struct QueuedEvent {
  EventType type = EventType::Down;
  int pointerId = 0;
  Vector2 position{};
  Vector2 wheel{};
  KeyCode key = KeyCode::None;
  std::string text;
};

// Who owns the current press. None also covers a press that hit nothing: it is still tracked as
// pressed, but its drags and release are delivered to nobody.
enum class Capture { None, Layer, World };

struct PointerState {
  int id = 0;
  bool pressed = false;
  Capture capture = Capture::None;
  // Not owned. A layer can be removed in the middle of a press, so LayerAlive is asked before this
  // pointer is used.
  IPointerLayer* layer = nullptr;
  Handle<GameObject> object;
  Vector2 pressPosition{};
  Vector2 position{};
  Vector2 deliveredPosition{};  // position of the last event delivered (for deltas)
  bool movePending = false;
  bool dragging = false;
};

// frameDelta sums the moves of one dispatch and is published as deltaPosition at its end. An ended
// touch stays listed until the next dispatch, so that game code can see its Ended phase for one
// frame.
struct TouchState {
  Touch touch;
  Vector2 frameDelta{};
  bool ended = false;
};

constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct State {
  Engine::CallbackId callback = 0;
  std::vector<QueuedEvent> queue;
  std::vector<QueuedEvent> processing;
  std::vector<IPointerLayer*> layers;
  std::vector<PointerState> pointers;
  std::vector<TouchState> touches;
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> down{};
  std::array<bool, kKeys> up{};
  std::array<bool, kKeys> repeat{};
  std::string text;
  std::string clipboardFallback;
  bool textInput = false;
  Vector2 mouse{};
  bool mouseHeld = false;
  bool mouseDown = false;
  bool mouseUp = false;
  float dragThreshold = 10.0f;
};

State& S() {
  static State s;
  return s;
}

// Finds the pointer's state or creates it. Creating one may reallocate the vector, so a reference
// from an earlier call must not be kept across a call with a new id.
PointerState& Pointer(int id) {
  for (PointerState& p : S().pointers) {
    if (p.id == id) return p;
  }
  S().pointers.push_back(PointerState{});
  S().pointers.back().id = id;
  return S().pointers.back();
}

// The delta is measured from the last delivered position, so call this before deliveredPosition is
// updated. Once a press has become a drag it can no longer click.
PointerEventData MakeData(const PointerState& p) {
  PointerEventData e;
  e.pointerId = p.id;
  e.position = p.position;
  e.pressPosition = p.pressPosition;
  e.delta = p.position - p.deliveredPosition;
  e.dragging = p.dragging;
  e.eligibleForClick = !p.dragging;
  e.pressedObject = p.object.Get();
  return e;
}

// Returns a sorted copy, so a handler that adds or removes layers does not disturb the loop that
// called it. Layers of equal order keep the order in which they were added, and the earliest is
// tested first.
std::vector<IPointerLayer*> LayersTopFirst() {
  std::vector<IPointerLayer*> layers = S().layers;
  std::stable_sort(layers.begin(), layers.end(), [](const IPointerLayer* a, const IPointerLayer* b) {
    return a->PointerLayerOrder() > b->PointerLayerOrder();
  });
  return layers;
}

// Compares addresses only and never dereferences the argument, so it can be asked about a layer
// that is already destroyed.
bool LayerAlive(IPointerLayer* layer) {
  const auto& all = S().layers;
  return std::find(all.begin(), all.end(), layer) != all.end();
}

// Skips ended touches, so a finger that lifts and presses again within one dispatch gets a second
// entry beside the ended one.
TouchState* FindTouch(int id) {
  for (TouchState& t : S().touches) {
    if (t.touch.fingerId == id && !t.ended) return &t;
  }
  return nullptr;
}

// Merges all moves since the last delivery into one drag: a pointer delivered at x = 10 that moves
// to 14 and then 20 gives a single event with a delta of 10.
void DeliverDrag(PointerState& p) {
  if (!p.movePending) return;
  p.movePending = false;
  const PointerEventData e = MakeData(p);
  p.deliveredPosition = p.position;
  if (p.capture == Capture::Layer && LayerAlive(p.layer)) {
    p.layer->OnPointerDrag(e);
  } else if (p.capture == Capture::World) {
    WorldPointerTarget::Drag(p.object.Get(), e);
  }
}

void HandleDown(const QueuedEvent& ev) {
  State& s = S();
  PointerState& p = Pointer(ev.pointerId);
  if (p.pressed) return;  // a second press of a held pointer is noise
  p.pressed = true;
  p.capture = Capture::None;
  p.layer = nullptr;
  p.object = Handle<GameObject>();
  p.pressPosition = p.position = p.deliveredPosition = ev.position;
  p.movePending = false;
  p.dragging = false;
  // Pointer 0 also drives the mouse state; other pointers appear only as touches.
  if (ev.pointerId == 0) {
    s.mouse = ev.position;
    s.mouseHeld = true;
    s.mouseDown = true;
  }
  if (!FindTouch(ev.pointerId)) {
    TouchState t;
    t.touch.fingerId = ev.pointerId;
    t.touch.position = ev.position;
    t.touch.phase = TouchPhase::Began;
    s.touches.push_back(t);
  }
  // The first layer that is hit ends the search, so a press on the UI never reaches the world
  // objects behind it.
  for (IPointerLayer* layer : LayersTopFirst()) {
    if (!layer->HitTest(ev.position)) continue;
    p.capture = Capture::Layer;
    p.layer = layer;
    layer->OnPointerDown(MakeData(p));
    return;
  }
  if (GameObject* target = WorldPointerTarget::Pick(ev.position)) {
    p.capture = Capture::World;
    p.object = target;
    WorldPointerTarget::Down(target, MakeData(p));
  }
}

void HandleMove(const QueuedEvent& ev) {
  State& s = S();
  if (ev.pointerId == 0) s.mouse = ev.position;
  if (TouchState* t = FindTouch(ev.pointerId)) {
    t->frameDelta = t->frameDelta + (ev.position - t->touch.position);
    t->touch.position = ev.position;
    // A touch that began in this dispatch stays Began even if it also moved; its movement still
    // counts in the delta.
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
  }
  PointerState& p = Pointer(ev.pointerId);
  if (!p.pressed) return;
  if (ev.position == p.position) return;
  p.position = ev.position;
  p.movePending = true;
  // Dragging latches until the next press. With the default threshold of 10, a move of exactly 10
  // is still a click and 10.5 is a drag, even if the pointer then returns to where it was pressed.
  if (Vector2::Distance(p.position, p.pressPosition) > s.dragThreshold) p.dragging = true;
}

void HandleUp(const QueuedEvent& ev) {
  State& s = S();
  // The release position counts as a last move, so a jump past the threshold that is first seen in
  // the release still cancels the click.
  HandleMove(ev);
  PointerState& p = Pointer(ev.pointerId);
  if (ev.pointerId == 0) {
    s.mouseHeld = false;
    s.mouseUp = true;
  }
  if (TouchState* t = FindTouch(ev.pointerId)) {
    t->touch.phase = TouchPhase::Ended;
    t->ended = true;
  }
  if (!p.pressed) return;
  // The pending drag goes out before the release. This also brings deliveredPosition up to date,
  // so the release event has a zero delta.
  DeliverDrag(p);
  const PointerEventData e = MakeData(p);
  const Capture capture = p.capture;
  IPointerLayer* layer = p.layer;
  GameObject* object = p.object.Get();
  // The press is cleared before the callbacks run, so IsPointerOverUi is already false inside
  // them; what they need was copied above.
  p.pressed = false;
  p.capture = Capture::None;
  p.layer = nullptr;
  p.object = Handle<GameObject>();
  if (capture == Capture::Layer && LayerAlive(layer)) {
    layer->OnPointerUp(e);
    // Asked again because OnPointerUp may have removed the layer.
    if (e.eligibleForClick && LayerAlive(layer)) layer->OnPointerClick(e);
  } else if (capture == Capture::World) {
    WorldPointerTarget::Up(object, e);
  }
}

// Scrolling goes to the topmost layer under the pointer and never to world objects; it ignores any
// capture.
void HandleScroll(const QueuedEvent& ev) {
  S().mouse = ev.position;
  for (IPointerLayer* layer : LayersTopFirst()) {
    if (!layer->HitTest(ev.position)) continue;
    PointerEventData e;
    e.pointerId = 0;
    e.position = ev.position;
    e.scrollDelta = ev.wheel;
    layer->OnScroll(e);
    return;
  }
}

void Push(QueuedEvent e) { S().queue.push_back(std::move(e)); }

// Unknown or out-of-range keys share slot 0, which Dispatch clears at its end, so they read as not
// pressed.
int KeyIndex(KeyCode k) {
  const int i = static_cast<int>(k);
  return (i > 0 && i < kKeys) ? i : 0;
}

}  // namespace

// Removes the earlier callback first, so that repeated calls do not dispatch twice per frame.
void Input::Install() {
  State& s = S();
  if (s.callback != 0) Engine::RemoveFrameCallback(s.callback);
  s.callback = Engine::AddFrameCallback(FramePhase::BeforeUpdate, [] { Dispatch(); }, 0);
}

// Keeps only the callback id, so Install can still remove that callback. Queued events, registered
// layers, held keys and the drag threshold all go back to their defaults.
void Input::Reset() {
  State& s = S();
  const Engine::CallbackId callback = s.callback;
  s = State{};
  s.callback = callback;
}

void Input::AddPointerLayer(IPointerLayer* layer) {
  if (layer && !LayerAlive(layer)) S().layers.push_back(layer);
}

// A press this layer had captured is not handed to another layer; its remaining events are dropped
// by the LayerAlive checks.
void Input::RemovePointerLayer(IPointerLayer* layer) {
  auto& l = S().layers;
  l.erase(std::remove(l.begin(), l.end(), layer), l.end());
}

void Input::InjectPointerDown(Vector2 pos, int id) { Push(QueuedEvent{EventType::Down, id, pos, {}, KeyCode::None, {}}); }
void Input::InjectPointerMove(Vector2 pos, int id) { Push(QueuedEvent{EventType::Move, id, pos, {}, KeyCode::None, {}}); }
void Input::InjectPointerUp(Vector2 pos, int id) { Push(QueuedEvent{EventType::Up, id, pos, {}, KeyCode::None, {}}); }
void Input::InjectScroll(Vector2 pos, Vector2 wheel) {
  Push(QueuedEvent{EventType::Scroll, 0, pos, wheel, KeyCode::None, {}});
}
void Input::InjectKeyDown(KeyCode key) { Push(QueuedEvent{EventType::KeyDown, 0, {}, {}, key, {}}); }
void Input::InjectKeyUp(KeyCode key) { Push(QueuedEvent{EventType::KeyUp, 0, {}, {}, key, {}}); }
void Input::InjectText(const std::string& utf8) { Push(QueuedEvent{EventType::Text, 0, {}, {}, KeyCode::None, utf8}); }

// Internal: an auto-repeated key from SDL.
void InjectKeyRepeat(KeyCode key) { Push(QueuedEvent{EventType::KeyRepeat, 0, {}, {}, key, {}}); }

// The one-frame flags are cleared first, then the queue is played in order, so a key tapped
// between two frames reads as both down and up in the same frame while held is already false.
void Input::Dispatch() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.repeat.fill(false);
  s.text.clear();
  s.mouseDown = s.mouseUp = false;
  std::erase_if(s.touches, [](const TouchState& t) { return t.ended; });
  for (TouchState& t : s.touches) {
    t.frameDelta = Vector2();
    t.touch.phase = TouchPhase::Stationary;
  }
  // Handlers may inject more events; those wait for the next frame.
  s.processing.swap(s.queue);
  // The swap leaves the emptied buffer of the last dispatch here, so both vectors keep their
  // capacity.
  s.queue.clear();
  for (const QueuedEvent& ev : s.processing) {
    switch (ev.type) {
      case EventType::Down: HandleDown(ev); break;
      case EventType::Move: HandleMove(ev); break;
      case EventType::Up: HandleUp(ev); break;
      case EventType::Scroll: HandleScroll(ev); break;
      case EventType::KeyDown: {
        const int k = KeyIndex(ev.key);
        // A second KeyDown without a release counts as a repeat, not as a new press.
        if (!s.held[k]) s.down[k] = true;
        s.held[k] = true;
        s.repeat[k] = true;
        break;
      }
      case EventType::KeyRepeat: s.repeat[KeyIndex(ev.key)] = true; break;
      case EventType::KeyUp: {
        const int k = KeyIndex(ev.key);
        s.held[k] = false;
        s.up[k] = true;
        break;
      }
      case EventType::Text: s.text += ev.text; break;
    }
  }
  s.processing.clear();
  for (TouchState& t : s.touches) t.touch.deltaPosition = t.frameDelta;
  // Pointers iterate by index: a handler's injection cannot invalidate them, a new pointer can.
  for (std::size_t i = 0; i < s.pointers.size(); ++i) DeliverDrag(s.pointers[i]);
  s.held[0] = s.down[0] = s.up[0] = s.repeat[0] = false;
}

Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b == 0 && S().mouseHeld; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().mouseDown; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().mouseUp; }

bool Input::IsPointerOverUi(int id) {
  for (const PointerState& p : S().pointers) {
    if (p.id == id) return p.pressed && p.capture == Capture::Layer;
  }
  return false;
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// The index is a position in this frame's list, not a finger id, and ended touches are included.
// An index out of range gives a default Touch.
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return Touch{};
  return S().touches[static_cast<std::size_t>(index)].touch;
}

bool Input::GetKey(KeyCode k) { return S().held[KeyIndex(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().down[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().up[KeyIndex(k)]; }
// Also true on the first press, since KeyDown sets the repeat flag too.
bool Input::GetKeyDownOrRepeat(KeyCode k) { return S().repeat[KeyIndex(k)]; }
const std::string& Input::TextInput() { return S().text; }

// The flag is kept even without SDL video. The debug overlay reads it through textInputActive, so
// as not to switch off text input that a game field still wants.
void Input::StartTextInput() {
  S().textInput = true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}
void Input::StopTextInput() {
  S().textInput = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}
bool Input::textInputActive() { return S().textInput; }

// Without SDL video, copy and paste work through a string held in this process.
std::string Input::GetClipboardText() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return S().clipboardFallback;
  char* t = SDL_GetClipboardText();
  std::string out = t ? t : "";
  SDL_free(t);
  return out;
}

void Input::SetClipboardText(const std::string& utf8) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    S().clipboardFallback = utf8;
    return;
  }
  SDL_SetClipboardText(utf8.c_str());
}

float Input::dragThreshold() { return S().dragThreshold; }
// Negative values become 0, and then any movement at all turns a press into a drag.
void Input::SetDragThreshold(float px) { S().dragThreshold = std::max(0.0f, px); }

}  // namespace zoomix
