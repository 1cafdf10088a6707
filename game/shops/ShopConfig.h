// ShopConfig: the scene's hold-backs of the shops: how many of the most recently discovered animals
// the animal shop does not sell yet, and how far into a zone the player must be before its spawn
// quality and jail level power-ups show. One per scene (a second removes itself).
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class ShopConfig : public Component, public Singleton<ShopConfig> {
 public:
  void Awake() override { ClaimInstance(); }
  void OnDestroy() override { ReleaseInstance(); }

  std::int32_t AnimalLevelGap = 2;
  std::int32_t spawnQualityGap = 3;
  std::int32_t jailQualityGap = 6;
};

}  // namespace zoomix
