// DressItemCounter: how many elements each species owns, cached from the inventory when the scene
// starts and every 5 seconds after, and recounted for a species right after one of its dresses is
// bought. The dressing room's bonus text reads it.
#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class DressItemCounter : public Component, public Singleton<DressItemCounter> {
 public:
  static constexpr float kRefreshSeconds = 5.0f;

  void Awake() override { ClaimInstance(DuplicateRemoval::Component); }
  void Start() override;
  void OnDestroy() override { ReleaseInstance(); }

  std::map<std::int32_t, std::int32_t> numOwnedDressItem;

  std::int32_t GetNumDressingItem(std::int32_t animalId) const;
  void UpdateNumDressingItem(std::int32_t animalId);
  void SetOwnedDict();

 private:
  Routine Refresh();
};

}  // namespace zoomix
