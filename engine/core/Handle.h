// Handle<T>: a weak, generation-checked reference to a GameObject or Component. After the object is
// destroyed (at the end of the frame in which Destroy was called) the handle reads as none, never as
// a dangling pointer. Every GameObject and Component takes a slot in the ObjectRegistry.
// Handle::Get() is a table lookup (no search); it reads nullptr from the Destroy call on, while the
// object's memory stays valid until the end of the frame, so raw pointers taken earlier in the frame
// remain safe to use until then.
#pragma once
#include <cstdint>
#include <vector>

namespace zoomix {

class Object;

// Slot table behind every handle. Slots are reused; the generation tells old handles apart.
class ObjectRegistry {
 public:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  struct Id {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
  };
  static Id Register(Object* object);
  static void Unregister(Id id);
  // Inline: routines, hook passes and handles resolve ids many times a frame.
  static Object* Resolve(Id id) {
    if (id.generation == 0) return nullptr;
    const auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

 private:
  static std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>();  // never destroyed: objects may outlive static teardown
    return *slots;
  }
  static std::vector<std::uint32_t>& FreeList();
};

// Base of GameObject and Component: the registry slot and the "destroy requested" flag.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectRegistry::Id id() const { return id_; }
  // True from the Destroy call on; the object itself goes away at the end of the frame.
  bool IsDestroying() const { return destroying_; }

 protected:
  friend class Scene;
  friend class GameObject;
  bool destroying_ = false;

 private:
  ObjectRegistry::Id id_{};
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) : id_(object ? object->id() : ObjectRegistry::Id{}) {}  // NOLINT: implicit on purpose

  // The object, or nullptr once it has been destroyed (or is being destroyed this frame).
  T* Get() const {
    Object* o = ObjectRegistry::Resolve(id_);
    if (!o || o->IsDestroying()) return nullptr;
    return static_cast<T*>(o);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return id_.index == o.id_.index && id_.generation == o.id_.generation; }

 private:
  ObjectRegistry::Id id_{};
};

}  // namespace zoomix
