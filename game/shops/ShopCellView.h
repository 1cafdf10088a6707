// ShopCellView: the drawn cell of a shop list, reused by the recycling list for whichever row comes
// into view. A row is either a group title (a species or a zone) or an item; an item row shows the
// look (CellLook) of the AbstractItem bound to it and sends its button taps to that item. Every
// frame the bound item refreshes what depends on the balance (price colours, pressable buttons).
// BuildShopCell lays out one cell for a shop kind on the 1080 x 1920 reference.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/ListCell.h"

namespace zoomix {

class AbstractItem;
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
using SpritePtr = std::shared_ptr<const Sprite>;

// What an item cell shows; the items write it, the bound view draws it.
struct CellLook {
  std::string name;
  std::string description;
  std::string level;
  std::string detail;
  std::string gold;
  std::string diamond;
  std::string extra;   // caption of the third button (watch a video, equip)
  std::string badge;   // "Max", "Equipped"
  SpritePtr picture;
  SpritePtr picture2;  // the next tree of a tree cell
  SpritePtr icon;      // the world icon of an animal cell
  bool goldShown = false;
  bool diamondShown = false;
  bool extraShown = false;
  bool badgeShown = false;
  bool markShown = false;
  bool nextShown = false;     // the arrow and the second picture
  bool currentShown = true;   // the first picture
  bool nameRed = false;
};

enum class ShopCellKind { Animal, PowerUp, Tree, Dress };

class ShopCellView : public ListCell {
 public:
  void Update() override;
  // Forgets its item without reading it: at the end of a scene the shop (and its items) may be
  // gone first.
  void OnDestroy() override { item_ = nullptr; }

  void ShowHeader(const std::string& title);
  void Bind(AbstractItem* item);
  AbstractItem* item() const { return item_; }
  void Unbind();
  void Draw(const CellLook& look);

  // Widgets (some kinds leave some of them out).
  Handle<GameObject> headerObject;
  Handle<GameObject> bodyObject;
  Text* headerText = nullptr;
  Image* picture = nullptr;
  Image* picture2 = nullptr;
  Image* arrow = nullptr;
  Text* arrowText = nullptr;
  Image* icon = nullptr;
  Image* mark = nullptr;
  Text* nameText = nullptr;
  Text* description = nullptr;
  Text* levelText = nullptr;
  Text* detailText = nullptr;
  Text* badgeText = nullptr;
  Button* goldButton = nullptr;
  Text* goldText = nullptr;
  Button* diamondButton = nullptr;
  Text* diamondText = nullptr;
  Button* extraButton = nullptr;
  Text* extraText = nullptr;

 private:
  AbstractItem* item_ = nullptr;
};

GameObject* BuildShopCell(Transform* parent, ShopCellKind kind);

}  // namespace zoomix
