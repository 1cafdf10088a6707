// CloudButton: a button that signs in to the cloud save ("Cloud sign in", the login flow) or out
// ("Cloud sign out"), following the backend's auth status every frame. It stands in for the
// settings screen's login and logout buttons until that screen exists: an entry of the main
// screen's menu when given the menu's list, else a small button of its own in the top-right corner.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zoomix {

class Button;
class Text;
class Transform;

class CloudButton : public Component {
 public:
  // `menuList`: the list to join as one more entry (its layout places it); none: its own corner.
  static CloudButton* Create(Transform* menuList = nullptr);
  void Start() override;
  void OnDestroy() override;
  void OnClick();

 private:
  void ShowStatus(bool authenticated);

  Button* button_ = nullptr;
  Text* label_ = nullptr;
  ListenerId listener_ = 0;
  bool shown_ = false;
  bool authenticated_ = false;
};

}  // namespace zoomix
