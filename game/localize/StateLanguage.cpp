/*
 * Keeps one row of name, code and font per language and builds the full settings from it on
 * request. An index first becomes a name, and the name then selects the row.
 */
#include "game/localize/StateLanguage.h"

#include <array>

namespace zoomix {

namespace {

// Rows are found by position, so their order must match the values of LocalizeLanguage; a new
// language needs its enum value, the raised count and its row together.
struct LanguageEntry {
  const char* name;
  const char* code;
  const char* font;
};

// Noto covers every script we ship; the CJK languages need their own regional family.
constexpr std::array<LanguageEntry, kLocalizeLanguageCount> kLanguages{{
    {"English", "en", "Noto Sans"},
    {"French", "fr", "Noto Sans"},
    {"Spanish", "es", "Noto Sans"},
    {"German", "de", "Noto Sans"},
    {"Portuguese", "pt", "Noto Sans"},
    {"Russian", "ru", "Noto Sans"},
    {"Italian", "it", "Noto Sans"},
    {"Japanese", "ja", "Noto Sans CJK JP"},
    {"Chinese", "zh", "Noto Sans CJK SC"},
    {"Vietnamese", "vi", "Noto Sans"},
    {"Korean", "ko", "Noto Sans CJK KR"},
}};

}  // namespace

std::string LocalizeLanguageName(int langIndex) {
  if (langIndex < 0 || langIndex >= kLocalizeLanguageCount) return "";
  return kLanguages[static_cast<std::size_t>(langIndex)].name;
}

// The name must match exactly, case included. "Japanese" gives code "ja" and the pictures
// "loading_ja" and "title_ja".
std::optional<StateLanguage> LoadStateLanguage(const std::string& languageName) {
  for (const LanguageEntry& e : kLanguages) {
    if (languageName != e.name) continue;
    StateLanguage s;
    s.fontName = e.font;
    s.descriptionFontName = e.font;
    s.loadingPanel = std::string("loading_") + e.code;
    s.langCode = e.code;
    s.loadingTitleImage = std::string("title_") + e.code;
    return s;
  }
  return std::nullopt;
}

}  // namespace zoomix
