/*
 * Holds the parsed text table and the selected language, and tells listeners when that language
 * changes. The table is loaded once, either by Instance when it has to create the object or by
 * Awake, with loaded_ keeping the second of them from parsing again.
 */
#include "game/localize/Localization.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/catalog/ContentJson.h"
#include "game/localize/TextCase.h"

namespace zoomix {

Localization* Localization::Instance() {
  if (Localization* existing = Singleton<Localization>::Instance()) return existing;
  GameObject* object = GameObject::Create("Localization");
  Localization* created = object->AddComponent<Localization>();
  // Inside a scene build Awake waits for the build to end (it then keeps the object across
  // scene loads); the caller needs the table now.
  if (created->ClaimInstance() && !created->loaded_) created->Load();
  // Returns the registered instance rather than the created one, because the claim above may have
  // failed.
  return Singleton<Localization>::Instance();
}

void Localization::Awake() {
  if (!ClaimInstance()) return;
  if (!gameObject().transform().parent()) DontDestroyOnLoad(&gameObject());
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

// Upper-cases on reading, so the table keeps its texts as written. An empty result means no
// language selected, no such row or an empty cell.
std::string Localization::GetText(const std::string& id) const {
  if (selectedLangCode_.empty()) return "";
  const Localize* row = table_.Find(selectedLangCode_, id);
  return row ? UpperFirst(row->content) : "";
}

void Localization::SetSelectedLangCode(const std::string& code) {
  selectedLangCode_ = code;
  // An unknown code is still selected and announced; GetText then finds no row and returns "".
  if (!table_.HasLanguage(code)) Log::Warning("localize: no column for language code \"" + code + "\"");
  OnLanguageChanged.Invoke();
}

}  // namespace zoomix
