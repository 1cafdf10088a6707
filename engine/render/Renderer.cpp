// Renderer: registration, sorting-group lookup (cached on the transform version and the group
// epoch) and the sprite quad of the draw context.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"

namespace zoomix {

// Keeps the list of live renderers and the counters that tell others when cached results are
// stale, and decides which renderer is drawn first. Renderers enter the list when constructed and
// leave it when destroyed. Sorting groups advance the group epoch when they appear, vanish or
// switch on or off, and that forces renderers to look up their group again. The counters are
// function-local statics, so they exist as soon as the first constructor needs them.
std::vector<Renderer*>& RenderRegistry::All() {
  static std::vector<Renderer*> all;
  return all;
}
// Renderers and sorting groups draw from the same counter, so a group and a lone renderer never
// tie on sequence.
std::uint64_t RenderRegistry::NextSequence() {
  static std::uint64_t next = 0;
  return ++next;
}
unsigned& RenderRegistry::GroupEpoch() {
  static unsigned epoch = 1;
  return epoch;
}
std::uint64_t& RenderRegistry::Changes() {
  static std::uint64_t changes = 0;
  return changes;
}

Renderer::Renderer() : sequence_(RenderRegistry::NextSequence()) {
  RenderRegistry::All().push_back(this);
  ++RenderRegistry::Changes();
}

Renderer::~Renderer() {
  auto& all = RenderRegistry::All();
  auto it = std::find(all.begin(), all.end(), this);
  if (it != all.end()) all.erase(it);
  ++RenderRegistry::Changes();
}

void Renderer::SetSortingOrder(int order) {
  // The same number still matters in height mode, where sortingOrder_ holds the offset: after an
  // offset of 5, setting order 5 must switch that mode off.
  if (order == sortingOrder_ && !byHeight_) return;
  byHeight_ = false;
  sortingOrder_ = order;
  MarkChanged();
}

void Renderer::SortByParentHeight(float orderPerUnit, int offset) {
  byHeight_ = true;
  orderPerUnit_ = orderPerUnit;
  sortingOrder_ = offset;
  MarkChanged();
}

// Uses the parent's local y, or its own without a parent. With -100 per unit, y = 1.25 and offset
// 5, the order is -125 + 5 = -120, so higher objects are drawn earlier.
int Renderer::HeightOrder() const {
  const Transform* t = transform().parent();
  const float y = (t ? *t : transform()).localPosition().y;
  return static_cast<int>(std::nearbyint(y * orderPerUnit_)) + sortingOrder_;
}

SortingGroup* Renderer::sortingGroup() const {
  const unsigned tv = transform().version();
  const unsigned epoch = RenderRegistry::GroupEpoch();
  // A cached null counts as an answer too, so renderers without a group also skip the walk.
  if (tv == groupTransformVersion_ && epoch == groupEpoch_) return group_;
  group_ = nullptr;
  // The walk starts at the renderer's own object and the nearest enabled group wins; a disabled
  // one is passed over and the search goes on upwards.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    SortingGroup* g = t->gameObject().GetComponent<SortingGroup>();
    if (g && g->isActiveAndEnabled()) {
      group_ = g;
      break;
    }
  }
  groupTransformVersion_ = tv;
  groupEpoch_ = epoch;
  return group_;
}

SortingGroup::SortingGroup() : sequence_(RenderRegistry::NextSequence()) { ++RenderRegistry::GroupEpoch(); }
// Renderers cache a raw pointer to their group; the new epoch makes them look again rather than
// return the destroyed one.
SortingGroup::~SortingGroup() { ++RenderRegistry::GroupEpoch(); }
void SortingGroup::SetSortingOrder(int order) {
  sortingOrder_ = order;
  ++version_;
  // Membership is unchanged, so the group epoch stays and cached lookups remain valid.
  ++RenderRegistry::Changes();  // the drawing order may differ
}
unsigned SortingGroup::epoch() { return RenderRegistry::GroupEpoch(); }
void SortingGroup::OnEnable() { ++RenderRegistry::GroupEpoch(); }
void SortingGroup::OnDisable() { ++RenderRegistry::GroupEpoch(); }

bool Renderer::DrawsBefore(const Renderer& a, const Renderer& b) {
  struct Keys {
    int topOrder;
    float topZ;
    std::uint64_t topSeq;
    int order;
    float z;
    std::uint64_t seq;
  };
  auto keys = [](const Renderer& r) {
    Keys k{r.sortingOrder(), r.transform().position().z, r.creationSequence(), r.sortingOrder(),
           r.transform().position().z, r.creationSequence()};
    // Members take their group's top keys and so sort as one block. A member with order 100 in a
    // group of order 5 is drawn before a lone renderer of order 6.
    if (const SortingGroup* g = r.sortingGroup()) {
      k.topOrder = g->sortingOrder();
      k.topZ = g->transform().position().z;
      k.topSeq = g->creationSequence();
    }
    return k;
  };
  const Keys ka = keys(a), kb = keys(b);
  if (ka.topOrder != kb.topOrder) return ka.topOrder < kb.topOrder;
  if (ka.topZ != kb.topZ) return ka.topZ > kb.topZ;
  if (ka.topSeq != kb.topSeq) return ka.topSeq < kb.topSeq;
  if (ka.order != kb.order) return ka.order < kb.order;
  if (ka.z != kb.z) return ka.z > kb.z;
  return ka.seq < kb.seq;
}

void WorldDrawContext::DrawSprite(const Sprite& sprite, const Vector3 corners[4], Color tint, bool flipX,
                                  bool flipY) const {
  if (!device || !sprite.texture) return;
  const float tw = float(sprite.texture->width()), th = float(sprite.texture->height());
  float u0 = sprite.rect.x / tw, u1 = (sprite.rect.x + sprite.rect.w) / tw;
  float vTop = sprite.rect.y / th, vBottom = (sprite.rect.y + sprite.rect.h) / th;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vTop, vBottom);
  Vertex v[4];
  // Corners are expected as bottom-left, bottom-right, top-right, top-left. Texture rows count
  // downwards, so the bottom corners take the larger v unless flipY swaps them.
  const Vector2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  for (int i = 0; i < 4; ++i) {
    v[i].position = ToDevice(corners[i]);
    v[i].color = tint;
    v[i].uv = uv[i];
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  device->DrawGeometry(sprite.texture.get(), v, 4, kIndices, 6);
}

}  // namespace zoomix
