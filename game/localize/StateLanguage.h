// LocalizeLanguage (the value stored in preference "Lang") and StateLanguage, the settings of one
// language: its column code in the text table, its fonts and its pictures. The settings objects
// are templates in code, one per language, found by the language's name.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace zoomix {

enum class LocalizeLanguage : std::int32_t {
  English = 0, French = 1, Spanish = 2, German = 3, Portuguese = 4, Russian = 5,
  Italian = 6, Japanese = 7, Chinese = 8, Vietnamese = 9, Korean = 10,
};
constexpr int kLocalizeLanguageCount = 11;

// "English", "French", ...; empty for a value outside the enumeration.
std::string LocalizeLanguageName(int langIndex);

struct StateLanguage {
  std::string fontName;             // fontconfig family of ordinary texts
  std::string descriptionFontName;  // fontconfig family of long descriptions
  std::string loadingPanel;         // picture in resource folder "LoadingScreen"
  std::string langCode;             // column code in "localize"
  std::string loadingTitleImage;    // the game title picture in this language
};

// The settings object named `languageName` ("English", ...), none for an unknown name.
std::optional<StateLanguage> LoadStateLanguage(const std::string& languageName);

}  // namespace zoomix
