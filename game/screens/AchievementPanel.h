// AchievementPanel: the achievements panel of the main screen and its notification marks. It puts
// a dimmed full-screen panel with the list (AchievementScroller, a recycling list of
// AchievementCells) over the main screen, opened by the main screen's achievements button and by
// the menu's "ACHIEVEMENTS" entry, closed by its close button or a tap on the dimmed floor. The red
// dots on the achievements button and on the menu entry (and so the menu button's dot) show while
// something can be claimed, as the achievement manager tells.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/ui/BaseController.h"

namespace zoomix {

class Button;
class GameObject;
class Image;

// The panel's list: refilled from AchievementManager::LoadData whenever the panel is shown and
// whenever the records change while it is shown.
class AchievementScroller : public BaseController<std::string> {
 public:
  void Refill(bool reset);
};

class AchievementPanel : public Component, public Singleton<AchievementPanel> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Open();
  void Close();
  bool isOpen() const;

  AchievementScroller* scroller = nullptr;
  GameObject* panel = nullptr;
  Image* mark = nullptr;       // on the achievements button
  Image* menuMark = nullptr;   // on the menu's entry

 private:
  void Build();
  void Hook();
  void ShowMarks(bool any);

  ListenerId marksListener_ = 0;
  ListenerId recordsListener_ = 0;
  bool dirty_ = true;
};

}  // namespace zoomix
