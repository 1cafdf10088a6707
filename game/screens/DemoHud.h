// DemoHud: a stand-in main screen that shows the UI toolkit at work until the real one is built.
// A top bar with the player's gold and diamond counters (the texts UIManager holds, which the
// player manager writes), and a button that pops a panel (PopupEffect) with a scrolling list of
// the first zone's species, their pictures and their names and descriptions in the current
// language. The panel closes with its close button or a tap beside it; while it is open its dark
// backdrop keeps touches off the floor.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace zoomix {

class Button;
class Canvas;
class GameObject;
class PopupEffect;
class RectTransform;
class ScrollRect;
class Text;
class Transform;

class DemoHud : public Component {
 public:
  void Start() override;
  void Update() override;

  void OpenPanel();
  void ClosePanel();

  Text* goldLabel() const;
  Text* diamondLabel() const;
  Button* zoneButton() const;
  Button* closeButton() const;
  GameObject* panel() const { return panel_.Get(); }
  GameObject* card() const { return card_.Get(); }
  ScrollRect* list() const;
  // The name labels of the list, in order.
  std::vector<std::string> listedNames() const;

 private:
  void BuildTopBar(Transform& root);
  void BuildZoneButton(Transform& root);
  void BuildPanel(Transform& root);
  void BuildList(RectTransform& viewport);
  Text* Label(Transform& parent, const std::string& text, float size, Color color, bool bold, int alignment);
  std::string ZoneTitle() const;

  Handle<Canvas> canvas_;
  Handle<Text> goldLabel_;
  Handle<Text> diamondLabel_;
  Handle<Button> zoneButton_;
  Handle<Button> closeButton_;
  Handle<GameObject> panel_;
  Handle<GameObject> card_;
  Handle<ScrollRect> list_;
  std::vector<Handle<Text>> names_;
  PopupEffect* popup_ = nullptr;
  std::string font_;
  bool closing_ = false;
};

}  // namespace zoomix
