// World: the scene object of one world: its background, its ground (whose box is the walkable
// area), its tree, its house and its two jails, all on the world's own render layer, so the
// camera shows one world by including that layer. It dresses itself from its world record and fits its ground to
// the screen.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/catalog/ZoneData.h"

namespace zoomix {

class GameObject;
class House;
class Jail;
class SpriteRenderer;
class Transform;
class Tree;

class World : public Component {
 public:
  // Template values.
  SpriteRenderer* renderBG = nullptr;
  SpriteRenderer* renderGround = nullptr;
  Tree* tree = nullptr;
  House* house = nullptr;
  std::vector<GameObject*> jails;

  const WorldData* GetWorldData() const { return worldData_; }
  std::int32_t WorldIndex() const { return worldData_ ? worldData_->id : -1; }

  void SetWorldData(const WorldData* worldData);
  void SetSprite();
  void SetTreeHouseData();
  void UpdateTree();
  Jail* GetJail(int index) const;
  int GetJailsCount() const { return static_cast<int>(jails.size()); }
  // Fits the ground to the camera's visible width less three times the screen's aspect.
  void SetGround();
  // Shows the background when the world is first shown (backgrounds load on demand).
  void EnsureBackground();

  // The world template: background, ground, tree, house and two jails under a "World" object.
  static GameObject* Template(Transform* parent);

 private:
  const WorldData* worldData_ = nullptr;
};

}  // namespace zoomix
