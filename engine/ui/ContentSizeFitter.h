// ContentSizeFitter: sizes its object's box to what its content needs: the preferred size of a
// layout group (or a text) on the same object, per axis. A shop list's content uses it so the scroll
// view knows how far it can scroll.
#pragma once
#include "engine/core/ChangeCounters.h"
#include "engine/ui/UiBehaviour.h"

namespace zoomix {

class ContentSizeFitter : public UiBehaviour {
 public:
  unsigned uiRoles() const override { return kFitter; }

  enum class FitMode { Unconstrained, PreferredSize };

  FitMode horizontalFit() const { return horizontal_; }
  void SetHorizontalFit(FitMode m) { horizontal_ = m; NoteUiLayoutChange(); }
  FitMode verticalFit() const { return vertical_; }
  void SetVerticalFit(FitMode m) { vertical_ = m; NoteUiLayoutChange(); }

  // Applies the fit now; a no-op when the size already matches.
  void Fit();

 private:
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace zoomix
