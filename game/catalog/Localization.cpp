/*
 * Keeps one text table and the chosen language code, and answers text lookups from them. The table
 * is loaded by Instance() or Awake, whichever gets there first, unless LoadFromText has filled it
 * beforehand. Lookups try the selected column and then English, and a new language code is stored
 * before listeners are told, so they already read the new texts.
 */
#include "game/catalog/Localization.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/catalog/ContentJson.h"
#include "game/catalog/TextCase.h"

namespace zoomix {

Localization* Localization::Instance() {
  if (Localization* existing = Singleton<Localization>::Instance()) return existing;
  GameObject* object = GameObject::Create("Localization");
  Localization* created = object->AddComponent<Localization>();
  // Inside a scene build Awake waits for the build to end (it then keeps the object across
  // scene loads); the caller needs the table now.
  if (created->ClaimInstance() && !created->loaded_) created->Load();
  return Singleton<Localization>::Instance();
}

void Localization::Awake() {
  if (!ClaimInstance()) return;
  if (!gameObject().transform().parent()) DontDestroyOnLoad(&gameObject());
  // loaded_ is already set when Instance() or LoadFromText filled the table first, so that table
  // is not replaced here.
  if (!loaded_) Load();
}

void Localization::OnDestroy() {
  OnLanguageChanged.RemoveAllListeners();
  ReleaseInstance();
}

void Localization::Load() { LoadFromText(LoadContentText("localize")); }

void Localization::LoadFromText(const std::string& text) {
  std::vector<std::string> notes;
  table_ = LocalizeTable::Parse(text, &notes);
  for (const std::string& n : notes) Log::Warning(n);
  loaded_ = true;
}

namespace {
const std::string kFallbackLangCode = "en";
}  // namespace

const std::string& Localization::TextColumnCode() const {
  return table_.HasLanguage(selectedLangCode_) ? selectedLangCode_ : kFallbackLangCode;
}

std::string Localization::GetText(const std::string& id) const {
  // Without this test, having no chosen language would fall through to English.
  if (selectedLangCode_.empty()) return "";
  const std::string& code = TextColumnCode();
  const Localize* row = table_.Find(code, id);
  if (row && !row->content.empty()) return UpperFirst(row->content);
  // A selected code without a column has already become "en" here, so a second lookup would only
  // repeat the first.
  if (code == kFallbackLangCode) return "";
  const Localize* english = table_.Find(kFallbackLangCode, id);
  if (!english || english->content.empty()) return "";
  // The key joins code, tab and id, which keeps it apart from the bare code that
  // SetSelectedLangCode puts in the same set.
  if (reportedFallbacks_.insert(code + "\t" + id).second) {
    Log::Warning("localize: no \"" + code + "\" text for \"" + id + "\"; showing English");
  }
  return UpperFirst(english->content);
}

void Localization::SetSelectedLangCode(const std::string& code) {
  selectedLangCode_ = code;
  if (!code.empty() && !table_.HasLanguage(code) && reportedFallbacks_.insert(code).second) {
    Log::Warning("localize: no column for language code \"" + code + "\"; showing English");
  }
  OnLanguageChanged.Invoke();
}

}  // namespace zoomix
