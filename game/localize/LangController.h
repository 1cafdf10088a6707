// LangController: picks the game's language for the whole app run. On the very first start it
// stores the device's language in preference "Lang"; then (and on every change in the settings)
// it loads the language's settings object and applies it to Localization, which refreshes every
// text on screen.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/core/Singleton.h"
#include "game/localize/StateLanguage.h"

namespace zoomix {

class LangController : public Component, public Singleton<LangController> {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Switches the game to a language. An index outside LocalizeLanguage uses English.
  void SetLanguage(int langIndex);
  // SetLanguage with preference "Lang".
  void SetUserLanguage();
  // Stores `langId` under "Lang" without flushing and switches to it; returns the resource path
  // of the language's loading-screen picture ("LoadingScreen/<loadingPanel>").
  std::string SetUserLanguage(int langId);
  // The loading-screen picture of a language (English for an unknown index), loaded on demand
  // from the assets' folder "LoadingScreen"; none when it was not baked.
  static SpritePtr LoadingPanelPicture(int langIndex);

  // The "Lang" value for a device language, given as a language name ("French") or a locale
  // ("fr_FR.UTF-8"). Only the generic Chinese maps to Chinese; Korean and all others to English.
  static int LangFromDeviceLanguage(const std::string& deviceLanguage);
  // The device language: set by the app (--lang) or the platform, else the POSIX locale
  // variables of the environment.
  static std::string DeviceLanguage();
  static void SetDeviceLanguage(std::string language);
};

}  // namespace zoomix
