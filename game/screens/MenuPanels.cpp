#include "game/screens/MenuPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/screens/Credits.h"
#include "game/screens/GalleryManager.h"
#include "game/screens/Settings.h"
#include "game/screens/UIManager.h"
#include "game/screens/WikipediaManager.h"

namespace zoomix {
namespace {

Button* MenuEntry(const char* name) {
  UIManager* ui = UIManager::Instance();
  GameObject* menu = ui ? ui->menuPanel() : nullptr;
  Transform* entry = menu ? menu->transform().Find(name) : nullptr;
  return entry ? entry->gameObject().GetComponent<Button>() : nullptr;
}

// Binds the menu's entries once the main screen has built its menu (creation runs in build order,
// so this one's comes after the main screen's).
class MenuEntries : public Component {
 public:
  void Awake() override {
    // The one-line messages stay above the panels (the settings show some).
    if (UIManager* ui = UIManager::Instance()) {
      if (Transform* banner = ui->transform().Find("PopUpPanel")) banner->SetAsLastSibling();
    }
    if (Button* settings = MenuEntry("SETTINGS")) {
      settings->onClick().AddListener([] {
        if (Settings* panel = Settings::Instance()) panel->Open();
      });
    }
    if (Button* gallery = MenuEntry("GALLERY")) {
      gallery->onClick().AddListener([] {
        if (GalleryManager* panel = GalleryManager::Instance()) panel->Open();
      });
    }
  }
};

}  // namespace

void BuildMenuPanels() {
  GameObject::Create("Settings")->AddComponent<Settings>();
  GameObject::Create("Credits")->AddComponent<Credits>();
  GameObject::Create("GalleryManager")->AddComponent<GalleryManager>();
  GameObject::Create("WikipediaManager")->AddComponent<WikipediaManager>();
  GameObject::Create("MenuEntries")->AddComponent<MenuEntries>();
}

}  // namespace zoomix
