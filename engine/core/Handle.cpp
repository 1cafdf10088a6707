// The slot table behind Handle<T>: every GameObject and Component registers on construction and
// unregisters on destruction; the generation tells a reused slot from the old object.
#include "engine/core/Handle.h"

namespace zoomix {

std::vector<std::uint32_t>& ObjectRegistry::FreeList() {
  static auto* freeList = new std::vector<std::uint32_t>();
  return *freeList;
}

ObjectRegistry::Id ObjectRegistry::Register(Object* object) {
  auto& slots = Slots();
  auto& freeList = FreeList();
  std::uint32_t index = 0;
  if (!freeList.empty()) {
    index = freeList.back();
    freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back(Slot{});
  }
  Slot& slot = slots[index];
  if (slot.generation == 0) slot.generation = 1;
  slot.object = object;
  return Id{index, slot.generation};
}

void ObjectRegistry::Unregister(Id id) {
  auto& slots = Slots();
  if (id.generation == 0 || id.index >= slots.size()) return;
  Slot& slot = slots[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // 0 never names a live object
  FreeList().push_back(id.index);
}

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

}  // namespace zoomix
