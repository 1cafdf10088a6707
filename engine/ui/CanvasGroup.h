// CanvasGroup: settings for a whole UI subtree: an alpha that multiplies every graphic under it
// (fading a panel), whether its controls are interactable, and whether it takes pointers at all.
// Groups nest: alphas multiply, and a false anywhere above wins.
#pragma once
#include "engine/ui/UiBehaviour.h"

namespace zoomix {

class CanvasGroup : public UiBehaviour {
 public:
  unsigned uiRoles() const override { return kCanvasGroup; }

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on);

  unsigned version() const { return version_; }

  // Whether every group above `object` (and on it) lets its controls be used / take pointers.
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  unsigned version_ = 1;
};

}  // namespace zoomix
