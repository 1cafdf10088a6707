// House: the keeper's house standing on the meadow of every world. It is scenery: it pays nothing
// (its production routine exists but nothing starts it), and its touch box keeps landing baskets
// and walking animals off it (the landing and destination tests reject points under an object
// named "House").
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zoomix {

class GameObject;
class SpriteRenderer;
class Transform;

// The house's production routine. It is kept so the house has the same shape as the other coin
// makers, but no one starts it: houses take no part in production.
class HouseSpawnCoin : public Component {
 public:
  SpriteRenderer* sprite = nullptr;

  void StartAutoSpawnCoin() {}
  void StopAutoSpawnCoin() {}
};

class House : public Component {
 public:
  SpriteRenderer* spriteRenderer = nullptr;
  HouseSpawnCoin* houseSpawnCoin = nullptr;

  void Start() override;

  std::int32_t WorldIndex() const { return worldIndex_; }
  void SetWorldIndex(std::int32_t worldIdx) { worldIndex_ = worldIdx; }
  // Houses pay nothing: this does nothing on purpose.
  void AutoSpawnCoin() {}
  // Dresses the house with its picture and fits the touch box to it.
  void SetSprite();

  // A house object named "House" under `parent`, its picture drawn by height like the animals.
  static House* Template(Transform* parent, Vector3 at, float scale);

 private:
  std::int32_t worldIndex_ = 0;
};

}  // namespace zoomix
