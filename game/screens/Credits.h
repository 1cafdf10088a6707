// Credits: the credits panel, opened from the settings. While shown, its text scrolls up through
// the panel in `speed` seconds a pass, again and again when `loop` is set, otherwise the panel
// closes at the end. Closing stops only the text's own scrolling: other animations of the game
// (the floor, the main screen) keep running.
#pragma once
#include "engine/core/Singleton.h"
#include "game/screens/MenuPanel.h"

namespace zoomix {

class Credits : public MenuPanel, public Singleton<Credits> {
 public:
  void Awake() override;
  void OnDestroy() override;

  RectTransform* textTransform = nullptr;  // the scrolling text
  float speed = 10.0f;                     // seconds of one pass
  bool loop = true;

  void AnimateCredits();
  void DeactivateCredits();

 protected:
  const char* PanelName() const override { return "CreditsPanel"; }
  const char* TitleId() const override { return "CREDITS"; }
  void Build(RectTransform& content) override;
  void OnOpened() override { AnimateCredits(); }
  void OnClosed() override { DeactivateCredits(); }
  void OnLanguageChanged() override;

 private:
  Text* text_ = nullptr;
  RectTransform* view_ = nullptr;
};

}  // namespace zoomix
