// SortingGroup: makes every renderer on its object and below sort as one unit by the group's
// order; inside the group the renderers keep their own sorting orders. The game lifts a touched
// animal by its group order while each of its pictures keeps its per-frame order.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace zoomix {

class SortingGroup : public Component {
 public:
  SortingGroup();
  ~SortingGroup() override;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  std::uint64_t creationSequence() const { return sequence_; }
  unsigned version() const { return version_; }

  // Bumped when any group appears, goes away, is switched on or off: renderers look again.
  static unsigned epoch();

  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
  std::uint64_t sequence_ = 0;
  unsigned version_ = 1;
};

}  // namespace zoomix
