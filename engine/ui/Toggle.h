// Toggle: an on/off control (a tab, a check box). A tap flips it when interactable; onValueChanged
// tells the new value. In a ToggleGroup at most one toggle is on: turning one on turns the others
// off, and unless the group allows switching off, the last one on stays on when tapped.
// `graphic` (a check mark) is shown only while on.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace zoomix {

class Toggle : public Selectable, public IUiClickHandler {
 public:
  void OnEnable() override;
  void OnDestroy() override;

  bool isOn() const { return isOn_; }
  // Sets the value and raises onValueChanged when it changed (the group may keep it on).
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Event<bool>& onValueChanged() { return onValueChanged_; }

  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);

  void OnPointerClick(const PointerEventData& e) override;

 private:
  void Set(bool on, bool notify);
  void UpdateGraphic();

  bool isOn_ = false;
  Event<bool> onValueChanged_;
  Handle<ToggleGroup> group_;
  Handle<Graphic> graphic_;
};

}  // namespace zoomix
