// HeroRemoverManager: the pool of removal effects (AnimationRemover) that the jail-break show places
// where a hero vanished. Five are made when the manager starts, inactive and parked; when all are
// in use the pool grows by one (logged) rather than hand out none, so every hero strand gets its own.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class GameObject;

class HeroRemoverManager : public Component, public Singleton<HeroRemoverManager> {
 public:
  static constexpr int kPoolSize = 5;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::vector<GameObject*> heroRemoverPool;

  // The first inactive effect, activated.
  GameObject* GetFromPool();
  // Deactivates it and parks it at (-30, -30, 0).
  void BackToPool(GameObject& go);

  // The removal-effect template under `parent`: the AnimationRemover with its picture and glow.
  static GameObject* Template(Transform* parent);

 private:
  void Add();
};

}  // namespace zoomix
