// RenderPipeline: per frame, collects the visible renderers of each camera, sorts them without
// allocating (the lists are reused), fingerprints what would be drawn to skip unchanged frames,
// and draws the world and the passes into the current device.
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/ChangeCounters.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"

namespace zoomix {

namespace {

struct Pass {
  int id = 0;
  int order = 0;
  RenderPipeline::DrawFn draw;
  RenderPipeline::ChangedFn changed;
};

// Sort keys, compared in order: the top-level unit (the group, or the renderer itself), then the
// renderer inside its group. Depth: farther (larger z) first. Sequence: creation order.
struct DrawItem {
  Renderer* renderer = nullptr;
  int topOrder = 0;
  float topZ = 0.0f;
  std::uint64_t topSeq = 0;
  int order = 0;
  float z = 0.0f;
  std::uint64_t seq = 0;
};

bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.topOrder != b.topOrder) return a.topOrder < b.topOrder;
  if (a.topZ != b.topZ) return a.topZ > b.topZ;
  if (a.topSeq != b.topSeq) return a.topSeq < b.topSeq;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;
  return a.seq < b.seq;
}

struct CameraRange {
  Camera* camera = nullptr;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Everything a world frame's look depends on, by change counts: equal stamps mean the renderers
// would be collected, sorted and fingerprinted exactly as last time.
struct WorldStamp {
  long long width = -1;   // the device's and the screen's
  long long height = -1;
  std::uint64_t renderers = 0;   // created, destroyed, sorting groups re-ordered
  std::uint64_t changes = 0;     // Renderer::MarkChanged
  std::uint64_t structure = 0;   // activation, enabling, parents, layers
  std::uint64_t transforms = 0;  // any move
  unsigned groups = 0;           // sorting groups enabled, disabled, made, removed
  std::uint64_t cameras = 0;     // each camera's own settings
  bool operator==(const WorldStamp&) const = default;
};

struct State {
  std::vector<Pass> passes;
  WorldStamp collectedAt;     // the stamp when items and lastCollected were made
  bool collectedKnown = false;
  std::uint64_t lastCollected = 0;
  int nextPassId = 0;
  Engine::CallbackId callback = 0;
  std::vector<DrawItem> items;
  std::vector<CameraRange> cameras;
  std::uint64_t lastSignature = 0;
  bool invalidated = true;
  bool drewLast = false;
  bool enabled = true;
  long long framesDrawn = 0;
};

State& S() {
  static State s;
  return s;
}

inline void Mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

std::uint64_t FloatBits(float f) {
  std::uint32_t u = 0;
  static_assert(sizeof(u) == sizeof(f));
  __builtin_memcpy(&u, &f, sizeof(u));
  return u;
}

// Builds the sorted draw lists of every camera and returns the fingerprint of the frame.
std::uint64_t Collect(const RenderDevice& device) {
  State& s = S();
  s.items.clear();
  s.cameras.clear();
  std::uint64_t h = 1469598103934665603ull;
  Mix(h, static_cast<std::uint64_t>(device.outputWidth()) << 32 | static_cast<std::uint32_t>(device.outputHeight()));
  Mix(h, RenderRegistry::Changes());
  for (Camera* c : CameraRegistry::All()) {
    if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
    s.cameras.push_back(CameraRange{c, 0, 0});
  }
  std::stable_sort(s.cameras.begin(), s.cameras.end(),
                   [](const CameraRange& a, const CameraRange& b) { return a.camera->depth() < b.camera->depth(); });
  const auto& renderers = RenderRegistry::All();
  for (CameraRange& range : s.cameras) {
    Camera& cam = *range.camera;
    Mix(h, reinterpret_cast<std::uintptr_t>(&cam));
    Mix(h, cam.transform().version());
    Mix(h, cam.stateVersion());
    const Rect view = cam.worldViewRect();
    range.begin = s.items.size();
    for (Renderer* r : renderers) {
      if (r->IsDestroying() || !r->HasContent() || !cam.Shows(r->gameObject().layer())) continue;
      if (!r->isActiveAndEnabled()) continue;
      const Bounds b = r->bounds();
      const Vector3 lo = b.min(), hi = b.max();
      if (hi.x < view.x || lo.x > view.xMax() || hi.y < view.y || lo.y > view.yMax()) continue;
      DrawItem item;
      item.renderer = r;
      item.order = r->sortingOrder();
      item.z = r->transform().position().z;
      item.seq = r->creationSequence();
      if (SortingGroup* g = r->sortingGroup()) {
        item.topOrder = g->sortingOrder();
        item.topZ = g->transform().position().z;
        item.topSeq = g->creationSequence();
      } else {
        item.topOrder = item.order;
        item.topZ = item.z;
        item.topSeq = item.seq;
      }
      s.items.push_back(item);
    }
    range.end = s.items.size();
    std::sort(s.items.begin() + static_cast<std::ptrdiff_t>(range.begin),
              s.items.begin() + static_cast<std::ptrdiff_t>(range.end), DrawsBefore);
    for (std::size_t i = range.begin; i < range.end; ++i) {
      const DrawItem& it = s.items[i];
      Mix(h, it.seq);
      Mix(h, it.renderer->renderVersion());
      Mix(h, it.renderer->transform().version());
      Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(it.topOrder)) << 32 | FloatBits(it.topZ));
    }
  }
  return h;
}

void DrawCollected(RenderDevice& device) {
  State& s = S();
  device.Clear(Color::black());  // letterbox bars outside every camera's rectangle
  const float outH = float(device.outputHeight());
  for (const CameraRange& range : s.cameras) {
    Camera& cam = *range.camera;
    const Rect px = cam.pixelRect();
    // The camera's rectangle in device pixels (y down).
    const PixelRect dev{px.x * device.outputWidth() / std::max(1, Screen::width()),
                        outH - (px.y + px.height) * outH / std::max(1, Screen::height()),
                        px.width * device.outputWidth() / std::max(1, Screen::width()),
                        px.height * outH / std::max(1, Screen::height())};
    device.PushClipRect(dev);
    device.FillRect(dev, cam.backgroundColor());
    const Rect view = cam.worldViewRect();
    WorldDrawContext ctx;
    ctx.device = &device;
    ctx.scaleX = view.width > 0 ? dev.w / view.width : 0;
    ctx.offsetX = dev.x - view.x * ctx.scaleX;
    const float k = view.height > 0 ? dev.h / view.height : 0;
    ctx.scaleY = -k;
    ctx.offsetY = dev.y + dev.h + view.y * k;
    for (std::size_t i = range.begin; i < range.end; ++i) s.items[i].renderer->DrawWorld(ctx);
    device.PopClipRect();
  }
  for (Pass& p : s.passes) {
    if (p.draw) p.draw(device);
  }
  ++s.framesDrawn;
}

WorldStamp StampNow(const RenderDevice& device) {
  WorldStamp w;
  w.width = static_cast<long long>(device.outputWidth()) * 65536 + Screen::width();
  w.height = static_cast<long long>(device.outputHeight()) * 65536 + Screen::height();
  w.renderers = RenderRegistry::Changes();
  w.changes = Renderer::changeCount();
  w.structure = ChangeCounters::structure();
  w.transforms = Transform::changeCount();
  w.groups = RenderRegistry::GroupEpoch();
  std::uint64_t h = 1469598103934665603ull;
  for (Camera* c : CameraRegistry::All()) {
    Mix(h, reinterpret_cast<std::uintptr_t>(c));
    Mix(h, c->stateVersion());
  }
  w.cameras = h;
  return w;
}

// The frame's fingerprint; the renderers are visited only when a change count moved since the
// last visit (an idle frame walks none of them).
std::uint64_t CollectIfChanged(const RenderDevice& device) {
  State& s = S();
  const WorldStamp now = StampNow(device);
  if (s.collectedKnown && now == s.collectedAt) return s.lastCollected;
  s.lastCollected = Collect(device);
  s.collectedAt = now;
  s.collectedKnown = true;
  return s.lastCollected;
}

void RenderFrame() {
  State& s = S();
  RenderDevice* device = RenderDevice::Current();
  s.drewLast = false;
  if (!s.enabled || !device || !device->drawsPixels()) return;
  bool passChanged = false;
  for (Pass& p : s.passes) {
    if (!p.changed || p.changed()) passChanged = true;
  }
  const std::uint64_t signature = CollectIfChanged(*device);
  if (!s.invalidated && !passChanged && signature == s.lastSignature) return;
  DrawCollected(*device);
  s.lastSignature = signature;
  s.invalidated = false;
  s.drewLast = true;
}

}  // namespace

void RenderPipeline::Install() {
  State& s = S();
  if (s.callback != 0) Engine::RemoveFrameCallback(s.callback);
  s.callback = Engine::AddFrameCallback(FramePhase::Render, [] { RenderFrame(); }, 0);
  s.invalidated = true;
  s.collectedKnown = false;
}

int RenderPipeline::AddPass(int order, DrawFn draw, ChangedFn changed) {
  State& s = S();
  Pass p;
  p.id = ++s.nextPassId;
  p.order = order;
  p.draw = std::move(draw);
  p.changed = std::move(changed);
  const int id = p.id;
  s.passes.push_back(std::move(p));
  std::stable_sort(s.passes.begin(), s.passes.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
  s.invalidated = true;
  return id;
}

void RenderPipeline::RemovePass(int id) {
  auto& passes = S().passes;
  std::erase_if(passes, [id](const Pass& p) { return p.id == id; });
  S().invalidated = true;
}

void RenderPipeline::Invalidate() {
  S().invalidated = true;
  S().collectedKnown = false;
}

void RenderPipeline::RenderNow() {
  RenderDevice* device = RenderDevice::Current();
  if (!device || !device->drawsPixels()) return;
  State& s = S();
  s.lastSignature = Collect(*device);
  s.collectedKnown = false;  // a device of its own may have been drawn
  DrawCollected(*device);
  s.invalidated = false;
}

bool RenderPipeline::drewLastFrame() { return S().drewLast; }
void RenderPipeline::SetDrawingEnabled(bool on) {
  S().enabled = on;
  S().invalidated = true;
}
bool RenderPipeline::drawingEnabled() { return S().enabled; }
long long RenderPipeline::framesDrawn() { return S().framesDrawn; }

}  // namespace zoomix
