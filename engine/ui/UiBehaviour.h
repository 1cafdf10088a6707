// UiBehaviour: the base of the UI components that the per-frame canvas passes (layout, drawing,
// change detection) look at. A pass casts each component once to this base and reads its roles,
// instead of trying a chain of casts per component, which keeps a walk over a large UI cheap.
#pragma once
#include "engine/core/Component.h"

namespace zoomix {

struct UiDrawContext;

class UiBehaviour : public Component {
 public:
  UiBehaviour() { SetKind(Kind::Ui); }

  // The component as a UI component, or nullptr: a flag test, no cast search.
  static UiBehaviour* Of(Component* component) {
    return component && component->kind() == Kind::Ui ? static_cast<UiBehaviour*>(component) : nullptr;
  }

  enum Role : unsigned {
    kRect = 1u << 0,         // RectTransform
    kGraphic = 1u << 1,      // Graphic
    kCanvasGroup = 1u << 2,  // CanvasGroup
    kMask = 1u << 3,         // RectMask2D (and Mask)
    kLayoutGroup = 1u << 4,  // LayoutGroup
    kFitter = 1u << 5,       // ContentSizeFitter
    kGreying = 1u << 6,      // may grey its subtree (GreysSubtree)
    kOverlay = 1u << 7,      // draws over its subtree (DrawOverlay)
  };
  virtual unsigned uiRoles() const = 0;

  // kGreying: whether the subtree draws in greyscale, given whether the canvas groups above let
  // controls be used.
  virtual bool GreysSubtree(bool /*groupsAllowInteraction*/) const { return false; }
  // kOverlay: drawn after the children; the version changes whenever the overlay's picture does.
  virtual void DrawOverlay(UiDrawContext& /*context*/) {}
  virtual unsigned overlayVersion() const { return 0; }
};

}  // namespace zoomix
