/*
 * Turns a language index or a device locale into one language's settings and hands them to
 * Localization. Awake stores the device's language on a first play and then applies the stored
 * one; both SetUserLanguage forms go through SetLanguage, which sets pictures and fonts before the
 * language code. Lookups run from index to name to settings, and a failed one is repeated for
 * English, index 0.
 */
#include "game/localize/LangController.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/SpriteAtlas.h"
#include "game/localize/Localization.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {

namespace {

// SetUserLanguage(langId) stores the choice without flushing, so it writes the key itself.
const char* const kLangKey = "Lang";

// Built on first use and shared by the whole process, so it can be set before a LangController
// exists. An unset optional differs from a stored empty string: the latter still wins over the
// environment.
std::optional<std::string>& DeviceLanguageOverride() {
  static std::optional<std::string> language;
  return language;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

void LangController::Awake() {
  // A component that fails to claim the singleton stops here and touches neither the preferences
  // nor the current language.
  if (!ClaimInstance()) return;
  if (!gameObject().transform().parent()) DontDestroyOnLoad(&gameObject());
  // Must come before SetUserLanguage, which reads the stored value back. When FIRST_PLAY is not 1
  // the stored choice is left alone.
  if (PlayerPrefsManager::FIRST_PLAY() == 1) PlayerPrefsManager::SetLANGUAGE(LangFromDeviceLanguage(DeviceLanguage()));
  SetUserLanguage();
}

void LangController::OnDestroy() { ReleaseInstance(); }

void LangController::SetLanguage(int langIndex) {
  // An index outside the enumeration, such as -1 or 11, gives an empty name that matches no
  // settings and so reaches the fallback below.
  std::optional<StateLanguage> state = LoadStateLanguage(LocalizeLanguageName(langIndex));
  if (!state) {
    Log::Warning("language " + std::to_string(langIndex) + " is unknown; using English");
    state = LoadStateLanguage(LocalizeLanguageName(static_cast<int>(LocalizeLanguage::English)));
  }
  Localization* loc = Localization::Instance();
  if (!loc || !state) return;
  loc->SetLoadingTitleImage(state->loadingTitleImage);
  loc->SetSelectedLangFont(state->fontName);
  loc->SetDescriptionLangFont(state->descriptionFontName);
  // Last, because setting the code refreshes every text with the fonts above.
  loc->SetSelectedLangCode(state->langCode);
}

void LangController::SetUserLanguage() { SetLanguage(PlayerPrefsManager::LANGUAGE()); }

std::string LangController::SetUserLanguage(int langId) {
  Prefs::SetInt(kLangKey, std::max(0, langId));
  SetLanguage(langId);
  // Looked up again for the returned path: langId 3 (German) gives "LoadingScreen/loading_de".
  std::optional<StateLanguage> state = LoadStateLanguage(LocalizeLanguageName(langId));
  if (!state) state = LoadStateLanguage(LocalizeLanguageName(0));
  return state ? "LoadingScreen/" + state->loadingPanel : std::string();
}

SpritePtr LangController::LoadingPanelPicture(int langIndex) {
  std::optional<StateLanguage> state = LoadStateLanguage(LocalizeLanguageName(langIndex));
  if (!state) state = LoadStateLanguage(LocalizeLanguageName(0));
  if (!state) return nullptr;
  // Each picture is a page of its own, named after it.
  std::string error;
  // Loads the atlas only if it is not held yet. Index 1 uses "loading_fr" both as atlas name and
  // as sprite name.
  if (!Sprites::GetAtlas(state->loadingPanel) && !Sprites::LoadAtlasFrom("LoadingScreen", state->loadingPanel, &error)) {
    Log::Warning("no loading picture for " + LocalizeLanguageName(langIndex) + ": " + error);
    return nullptr;
  }
  return Sprites::Get(state->loadingPanel, state->loadingPanel);
}

int LangController::LangFromDeviceLanguage(const std::string& deviceLanguage) {
  const std::string d = Lower(deviceLanguage);
  struct Mapping {
    const char* name;
    const char* code;
    LocalizeLanguage lang;
  };
  static const Mapping kMappings[] = {
      {"french", "fr", LocalizeLanguage::French},         {"german", "de", LocalizeLanguage::German},
      {"italian", "it", LocalizeLanguage::Italian},       {"japanese", "ja", LocalizeLanguage::Japanese},
      {"portuguese", "pt", LocalizeLanguage::Portuguese}, {"russian", "ru", LocalizeLanguage::Russian},
      {"chinese", "zh", LocalizeLanguage::Chinese},       {"spanish", "es", LocalizeLanguage::Spanish},
      {"vietnamese", "vi", LocalizeLanguage::Vietnamese},
  };
  // A locale: the language letters before "_", "-", "." or "@".
  const std::string code = d.substr(0, d.find_first_of("_-.@"));
  // The name is compared with the whole string, the code with the part before the separator:
  // "fr_FR.UTF-8" becomes "fr_fr.utf-8", is cut to "fr" and returns 1.
  for (const Mapping& m : kMappings) {
    if (d == m.name) return static_cast<int>(m.lang);
    // For Chinese the character after the code decides: "zh" and "zh.UTF-8" give 8, "zh_TW" gives
    // 0.
    if (code == m.code) {
      // "zh_CN" and "zh_TW" are the simplified and traditional variants, which stay English.
      if (m.lang == LocalizeLanguage::Chinese && code.size() != d.size() && d[code.size()] != '.') return 0;
      return static_cast<int>(m.lang);
    }
  }
  return static_cast<int>(LocalizeLanguage::English);
}

std::string LangController::DeviceLanguage() {
  if (DeviceLanguageOverride()) return *DeviceLanguageOverride();
  // The order follows POSIX precedence, and a variable set to an empty value counts as unset. If
  // none is set, the empty result maps to English.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) return value;
  }
  return "";
}

void LangController::SetDeviceLanguage(std::string language) { DeviceLanguageOverride() = std::move(language); }

}  // namespace zoomix
