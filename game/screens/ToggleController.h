// ToggleController: one tab of a shop's tab bar, a toggle with an id. A change of its toggle (a tap,
// or SetToogle from code) redraws the tab (SetUI) and raises OnTabValueChanged with the tab. The
// plain look (SetColor) is white while on and grey while off; tabs with a look of their own (the
// dressing room's elements, the languages) replace SetUI.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Toggle.h"

namespace zoomix {

class ToggleController : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  std::int32_t tabId = 0;

  std::int32_t TabId() const { return tabId; }
  bool isOn() const;
  Toggle* toggle() const { return toggle_.Get(); }
  // The toggle this tab drives; by default the one on its own object.
  void SetToggle(Toggle* toggle);

  void SetToogle(bool status);
  virtual void SetUI();
  void SetColor();

  Event<ToggleController*> OnTabValueChanged;

 private:
  Handle<Toggle> toggle_;
  std::uint64_t listener_ = 0;
};

}  // namespace zoomix
