// ToggleController: one tab of a shop's tab bar: a Toggle with a tab id. A change of its toggle
// (a tap, or SetToogle from code) redraws the tab (SetUI) and raises OnTabValueChanged with the tab.
// The base look (SetColor) is white while on and grey while off; DressToggleController replaces it.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Toggle.h"

namespace zoomix {

class Toggle;

class ToggleController : public Component {
 public:
  // The tab's toggle (on the same object or below it), listened to from now on.
  void Bind(Toggle* toggle, std::int32_t tabId);

  std::int32_t TabId() const { return tabId_; }
  bool isOn() const;
  Toggle* toggle() const { return toggle_.Get(); }
  void SetToogle(bool status);
  virtual void SetUI() { SetColor(); }
  void SetColor();

  Event<ToggleController*> OnTabValueChanged;

 private:
  Handle<Toggle> toggle_;
  std::int32_t tabId_ = 0;
};

}  // namespace zoomix
