// LocalizeText and LocalizeImage: UI parts that follow the current language. A LocalizeText on a
// UI text field shows the text of its textId (with the description font when isDescription) and
// shows it again whenever the language changes; an id without a text leaves the field exactly as
// it was. A LocalizeImage on a UI image shows the game title picture of the current language at
// the picture's own size. Both register with Localization when they start (creating it when
// there is none yet) and unregister when destroyed.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zoomix {

class Localization;

class LocalizeText : public Component {
 public:
  std::string textId;
  bool isDescription = false;  // scene setting: the description font

  void Start() override;
  void OnDestroy() override;
  // Sets textId and shows it at once.
  void SetTextId(std::string id);
  void ShowTextById();

 private:
  Localization* registeredWith_ = nullptr;
  ListenerId listener_ = 0;
};

class LocalizeImage : public Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void ShowTitleImage();

 private:
  Localization* registeredWith_ = nullptr;
  ListenerId listener_ = 0;
};

}  // namespace zoomix
