// MenuPanel: the base of the panels the main screen's menu opens (settings, gallery, encyclopedia,
// credits). It builds, under the main screen's canvas, a dimming layer and a framed panel with a
// title and a close button, pops the panel open and closed with the engine's pop effect, and keeps
// the labels it was given in the current language (they change in the same frame as the language).
// A derived panel builds its controls into content() in Build and reacts in OnOpened / OnClosed.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zoomix {

class GameObject;
class PopupEffect;
class RectTransform;
class Text;

class MenuPanel : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  bool isOpen() const { return open_; }
  // The dimming layer and the frame (hidden while closed).
  GameObject* root() const { return root_; }
  RectTransform* content() const { return content_; }

 protected:
  // The object's name, and the title's text id.
  virtual const char* PanelName() const = 0;
  virtual const char* TitleId() const = 0;
  virtual void Build(RectTransform& content) = 0;
  virtual void OnOpened() {}
  virtual void OnClosed() {}
  // After every language change, once the registered labels show the new language.
  virtual void OnLanguageChanged() {}

  // A label whose text follows the language (ordinary font; the description font when asked).
  Text* LocalizedLabel(RectTransform& box, const std::string& textId, float size, bool description = false);
  void Localize(Text* label, const std::string& textId, bool description = false);
  void RefreshTexts();

 private:
  struct Localized {
    Text* label;
    std::string textId;
    bool description;
  };
  GameObject* root_ = nullptr;
  GameObject* frame_ = nullptr;
  RectTransform* content_ = nullptr;
  PopupEffect* popup_ = nullptr;
  std::vector<Localized> localized_;
  ListenerId languageListener_ = 0;
  bool open_ = false;
};

}  // namespace zoomix
