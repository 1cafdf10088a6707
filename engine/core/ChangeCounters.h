// ChangeCounters: global counts of changes, one number per kind. A per-frame step that found nothing
// to do remembers the counts it depends on; while they stay the same, its next frames can skip the
// walk that would find nothing again (an idle frame walks no trees).
//   - structure: an object switched on or off, re-parented or re-ordered, a component added,
//     removed, enabled or disabled, an object marked for destruction;
//   - ui: a UI element's box, picture, text, colour, layout settings, canvas group or control state
//     changed, or the transform of an object with a UI box moved;
//   - uiLayout: the ui changes that can size or place a box: all of them but a colour, a tint or a
//     canvas group's settings, which only change how elements are drawn;
//   - activations: an object switched on or off itself (a part of structure).
#pragma once
#include <cstdint>

namespace zoomix {

class ChangeCounters {
 public:
  static std::uint64_t structure() { return structure_; }
  static std::uint64_t ui() { return ui_; }
  static std::uint64_t uiLayout() { return uiLayout_; }
  static std::uint64_t activations() { return activations_; }
  static void ActivationChanged() { ++activations_; }
  static void StructureChanged() { ++structure_; }
  static void UiChanged() {
    ++ui_;
    ++uiLayout_;
  }
  static void UiAppearanceChanged() { ++ui_; }

 private:
  static inline std::uint64_t structure_ = 0;
  static inline std::uint64_t ui_ = 0;
  static inline std::uint64_t uiLayout_ = 0;
  static inline std::uint64_t activations_ = 0;
};

}  // namespace zoomix
