#include "game/localize/LocalizeText.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localize/Localization.h"

namespace zoomix {

namespace {

// Removes a listener only from the Localization it was added to, and only while that one lives:
// listener ids are counted per event, so another instance's id could name someone else.
void Unregister(Localization*& registeredWith, ListenerId id) {
  if (registeredWith && registeredWith == Singleton<Localization>::Instance()) {
    registeredWith->OnLanguageChanged.RemoveListener(id);
  }
  registeredWith = nullptr;
}

}  // namespace

void LocalizeText::Start() {
  Localization* loc = Localization::Instance();
  if (!loc) return;
  registeredWith_ = loc;
  listener_ = loc->OnLanguageChanged.AddListener([this] { ShowTextById(); });
  ShowTextById();
}

void LocalizeText::OnDestroy() { Unregister(registeredWith_, listener_); }

void LocalizeText::SetTextId(std::string id) {
  textId = std::move(id);
  ShowTextById();
}

void LocalizeText::ShowTextById() {
  Localization* loc = Singleton<Localization>::Instance();
  Text* field = gameObject().GetComponent<Text>();
  if (!loc || !field || textId.empty()) return;
  std::string text = loc->GetText(textId);
  // A missing text keeps what the field showed, font included.
  if (text.empty()) return;
  field->SetText(std::move(text));
  const std::string& font = loc->GetFont(isDescription);
  if (!font.empty()) field->SetFont(font);
}

void LocalizeImage::Start() {
  Localization* loc = Localization::Instance();
  if (!loc) return;
  registeredWith_ = loc;
  listener_ = loc->OnLanguageChanged.AddListener([this] { ShowTitleImage(); });
  ShowTitleImage();
}

void LocalizeImage::OnDestroy() { Unregister(registeredWith_, listener_); }

void LocalizeImage::ShowTitleImage() {
  Localization* loc = Singleton<Localization>::Instance();
  Image* image = gameObject().GetComponent<Image>();
  if (!loc || !image) return;
  SpritePtr picture = Sprites::Get(loc->LoadingTitleImage());
  if (!picture) return;  // no title picture baked for this language: keep the one shown
  image->SetSprite(std::move(picture));
  image->SetNativeSize();
}

}  // namespace zoomix
