// Localization: the text table and the current language with its fonts, for the whole app run
// (kept across scene loads). GetText(id) gives the text of the current language with its first
// letter in upper case; a language without a column, and a text missing or empty in the current
// language, fall back to English (logged once each); "" when English lacks it too. Text fields and title images
// listen to OnLanguageChanged to show the new language without being re-created.
// Instance() creates the object on the spot when none exists yet.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/catalog/LocalizeTable.h"

namespace zoomix {

class Localization : public Component, public Singleton<Localization> {
 public:
  // The running instance, created with the name "Localization" (and its table loaded) when there
  // is none.
  static Localization* Instance();

  void Awake() override;
  void OnDestroy() override;

  // Reads resource "localize"; throws ContentError when it is missing. Forgiven faults of the
  // table are logged with their line numbers.
  void Load();
  void LoadFromText(const std::string& text);

  const LocalizeTable& table() const { return table_; }
  const std::map<std::string, std::vector<Localize>>& dict() const { return table_.dict(); }

  // The current language's text with its first letter in upper case, or the English text when
  // the current language has no column or no text for the id; "" when no language is chosen or
  // English has no text either.
  std::string GetText(const std::string& id) const;

  // The column texts are read from: the selected one, or English when the table lacks it.
  const std::string& TextColumnCode() const;

  const std::string& SelectedLangCode() const { return selectedLangCode_; }
  // Switches the column and tells every listener (text fields, title images) to refresh.
  void SetSelectedLangCode(const std::string& code);
  // Fonts are named as fontconfig finds them; the description font falls back to the ordinary one.
  const std::string& SelectedLangFont() const { return selectedLangFont_; }
  void SetSelectedLangFont(std::string font) { selectedLangFont_ = std::move(font); }
  const std::string& DescriptionLangFont() const {
    return descriptionLangFont_.empty() ? selectedLangFont_ : descriptionLangFont_;
  }
  void SetDescriptionLangFont(std::string font) { descriptionLangFont_ = std::move(font); }
  const std::string& GetFont(bool isDescription) const {
    return isDescription ? DescriptionLangFont() : SelectedLangFont();
  }
  // Name of the game title picture in the current language.
  const std::string& LoadingTitleImage() const { return loadingTitleImage_; }
  void SetLoadingTitleImage(std::string picture) { loadingTitleImage_ = std::move(picture); }

  Event<> OnLanguageChanged;

 private:
  LocalizeTable table_;
  bool loaded_ = false;
  std::string selectedLangCode_;
  std::string selectedLangFont_;
  std::string descriptionLangFont_;
  std::string loadingTitleImage_;
  // Fallbacks already written to the log, so a missing text is reported once, not every frame.
  mutable std::set<std::string> reportedFallbacks_;
};

}  // namespace zoomix
