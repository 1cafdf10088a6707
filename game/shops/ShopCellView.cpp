/*
 * Draws shop rows in reusable cells and keeps each cell linked with the item it shows.
 * BuildShopCell creates the widgets once for a shop kind and leaves out those the kind does not
 * need, so the drawing code accepts null widgets. Bind sets the link in both directions, draws the
 * item's look and lets the item refresh it; Update repeats only that refresh each frame. The
 * buttons' listeners hold the view, not an item, and ask for the bound item when a tap comes,
 * since the same cell later serves other rows.
 */
#include "game/shops/ShopCellView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shops/AbstractItem.h"
#include "game/shops/ShopUi.h"

namespace zoomix {
namespace {

// A null widget is one this kind of cell lacks. SetActive is called only when the state really
// changes.
void SetShown(Component* c, bool on) {
  if (c && c->gameObject().activeSelf() != on) c->gameObject().SetActive(on);
}

// Fallback colour and rounded corners are written on each call, because a reused cell may go from
// an item without a picture to one with it, and back.
void SetPicture(Image* image, const SpritePtr& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  // Without a picture (no baked art loaded) a soft box keeps the place.
  image->SetColor(sprite ? Color::white() : Color(0.85f, 0.8f, 0.72f));
  // A real sprite needs radius 0, or the corners left from an earlier placeholder would stay.
  image->SetCornerRadius(sprite ? 0.0f : 30.0f);
}

}  // namespace

// Unbinding comes first: otherwise Update would go on refreshing the old item's widgets behind the
// title, and that item would still take this cell for its view.
void ShopCellView::ShowHeader(const std::string& title) {
  Unbind();
  if (GameObject* h = headerObject.Get()) h->SetActive(true);
  if (GameObject* b = bodyObject.Get()) b->SetActive(false);
  if (headerText) headerText->SetText(title);
}

// Keeps the rule that view and item point at each other, one to one. The old item is released only
// if it still points here, as another cell may have taken it since. Binding null shows the body
// but draws nothing, so the earlier texts and pictures stay. The cell does not own the item, which
// must stay alive while bound.
void ShopCellView::Bind(AbstractItem* item) {
  if (item_ && item_ != item && item_->view() == this) item_->SetView(nullptr);
  item_ = item;
  if (GameObject* h = headerObject.Get()) h->SetActive(false);
  if (GameObject* b = bodyObject.Get()) b->SetActive(true);
  if (!item) return;
  // An item shows in one view at a time.
  if (ShopCellView* other = item->view(); other && other != this && other->item_ == item) other->item_ = nullptr;
  // Draw writes the stored look first and RefreshView then adjusts it for the balance; in the
  // other order Draw would overwrite the name colour and the shown flags.
  item->SetView(this);
  Draw(item->look);
  item->RefreshView(*this);
}

// Clears the item's pointer only when it names this cell, so a link the item already has with
// another cell survives.
void ShopCellView::Unbind() {
  if (item_ && item_->view() == this) item_->SetView(nullptr);
  item_ = nullptr;
}

// Header rows and unbound cells have no item and do nothing here.
void ShopCellView::Update() {
  if (item_) item_->RefreshView(*this);
}

// Copies the whole look into the widgets, including empty texts and false flags, so nothing of the
// previous row remains. It leaves the link to the item alone and can be called again whenever the
// look changes.
void ShopCellView::Draw(const CellLook& look) {
  if (nameText) {
    nameText->SetText(look.name);
    nameText->SetColor(look.nameRed ? shopui::PriceRed() : shopui::InkColor());
  }
  if (description) description->SetText(look.description);
  if (levelText) levelText->SetText(look.level);
  if (detailText) detailText->SetText(look.detail);
  if (goldText) goldText->SetText(look.gold);
  if (diamondText) diamondText->SetText(look.diamond);
  if (extraText) extraText->SetText(look.extra);
  if (badgeText) badgeText->SetText(look.badge);
  SetPicture(picture, look.picture);
  // The picture is filled in before it is shown or hidden, so a shown picture without a sprite
  // appears as the soft box.
  SetShown(picture, look.currentShown);
  if (picture2) SetPicture(picture2, look.picture2);
  SetShown(picture2, look.nextShown);
  // The arrow needs both sides: with only the current or only the next picture there is nothing to
  // point between.
  SetShown(arrow, look.nextShown && look.currentShown);
  SetShown(arrowText, look.nextShown && look.currentShown);
  if (icon) {
    icon->SetSprite(look.icon);
    // Unlike the pictures, an icon without a sprite is hidden and gets no placeholder box.
    SetShown(icon, look.icon != nullptr);
  }
  SetShown(goldButton, look.goldShown);
  SetShown(diamondButton, look.diamondShown);
  SetShown(extraButton, look.extraShown);
  SetShown(badgeText, look.badgeShown);
  SetShown(mark, look.markShown);
}

// ---- templates ------------------------------------------------------------------------------

namespace {

using shopui::Box;
using shopui::Fill;

// Best fit lets long or translated texts shrink to 60 percent of the given size: at 46 the text
// may go down to 27.6. Callers that need a fixed size turn it off again.
Text* Line(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size, float fontSize,
           bool bold, TextAnchor align) {
  Text* t = shopui::Label(Box(name, parent, anchor, at, size), fontSize, shopui::InkColor(), bold, align);
  t->SetBestFit(true, fontSize * 0.6f, fontSize);
  return t;
}

// A price button: the kit face, a currency icon and the price, sending taps to the bound item.
Button* PriceButton(ShopCellView* view, Transform& parent, bool gold, Vector2 anchor, Vector2 at, Vector2 size) {
  RectTransform* box = Box(gold ? "GoldButton" : "DiamondButton", parent, anchor, at, size);
  Text* caption = nullptr;
  Button* button = shopui::KitButton(box, gold ? "BUTTON_GOLD" : "BUTTON_DIAMOND",
                                     gold ? Color(0.98f, 0.72f, 0.15f) : Color(0.45f, 0.4f, 0.9f), "", 44, &caption);
  // Sizes follow the button's height: at 104 the icon is about 64 wide and centred 56 from the
  // left edge, and the caption starts at about 94, clear of it.
  RectTransform* coin = Box("Icon", box->transform(), {0, 0.5f}, {size.y * 0.5f + 4, 0}, {size.y * 0.62f, size.y * 0.62f});
  shopui::KitImage(coin, gold ? "COIN" : "DIAMOND_ICON", gold ? Color(1, 0.85f, 0.2f) : Color(0.6f, 0.9f, 1), size.y * 0.3f);
  // KitImage looks in the "Interface" sprites; a picture of the same name under "Effects" takes
  // its place when there is one.
  if (SpritePtr s = Sprites::Get("Effects", gold ? "COIN" : "DIAMOND_ICON")) coin->gameObject().GetComponent<Image>()->SetSprite(s);
  if (RectTransform* label = RectTransform::Of(caption->gameObject())) label->SetOffsetMin({size.y * 0.9f, 4});
  Handle<ShopCellView> self(view);
  // The item is read at the time of the tap. A captured item would be wrong as soon as the cell is
  // reused for another row; a view that is gone or unbound makes the tap do nothing.
  button->onClick().AddListener([self, gold] {
    ShopCellView* v = self.Get();
    AbstractItem* item = v ? v->item() : nullptr;
    if (!item) return;
    if (gold) {
      item->OnClickBuyByGold();
    } else {
      item->OnClickBuyByDiamond();
    }
  });
  (gold ? view->goldText : view->diamondText) = caption;
  return button;
}

// Works like the price buttons, but without an icon, and KitButton writes the caption straight
// into the view's extraText. What a tap means is left to the item's OnClickExtra.
Button* ExtraButton(ShopCellView* view, Transform& parent, const char* sprite, Color fallback, Vector2 anchor, Vector2 at,
                    Vector2 size) {
  Button* button = shopui::KitButton(Box("ExtraButton", parent, anchor, at, size), sprite, fallback, "", 40,
                                     &view->extraText);
  Handle<ShopCellView> self(view);
  button->onClick().AddListener([self] {
    ShopCellView* v = self.Get();
    if (AbstractItem* item = v ? v->item() : nullptr) item->OnClickExtra();
  });
  return button;
}

// Keeping the aspect fits sprites of different shapes into the same box without stretching them.
Image* Picture(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
  Image* image = shopui::PlainImage(Box(name, parent, anchor, at, size), Color::white());
  image->SetPreserveAspect(true);
  return image;
}

Image* NewMark(Transform& parent, Vector2 anchor, Vector2 at) {
  return shopui::KitImage(Box("NewMark", parent, anchor, at, {120, 72}), "NEW_MARK", Color(1.0f, 0.23f, 0.42f), 30);
}

}  // namespace

// Header and body both fill the root, and only one is active at a time. The header starts hidden,
// so a new cell shows its body until ShowHeader is called. Widgets of a kind are placed from the
// cell's edges or corners, and those not created stay null for Draw to skip.
GameObject* BuildShopCell(Transform* parent, ShopCellKind kind) {
  RectTransform* root = RectTransform::Create("ShopCell", parent);
  auto* view = root->gameObject().AddComponent<ShopCellView>();

  RectTransform* header = Fill("Header", root->transform(), 0, 0, 0, 0);
  shopui::PlainImage(Fill("Band", header->transform(), 0, 8, 0, 8), Color(0.55f, 0.36f, 0.25f), 30);
  view->headerText = shopui::Label(Fill("Title", header->transform(), 40, 0, 40, 0), 48, Color::white(), true,
                                   TextAnchor::MiddleLeft);
  view->headerObject = &header->gameObject();

  RectTransform* body = Fill("Body", root->transform(), 0, 0, 0, 0);
  shopui::KitImage(body, "PANEL", shopui::CellColor(), 36);
  view->bodyObject = &body->gameObject();
  Transform& b = body->transform();

  switch (kind) {
    case ShopCellKind::Animal: {
      view->picture = Picture(b, "Picture", {0, 0.5f}, {150, 0}, {240, 240});
      view->icon = shopui::PlainImage(Box("WorldIcon", b, {0, 1}, {52, -52}, {84, 84}), Color::white());
      view->icon->SetPreserveAspect(true);
      view->nameText = Line(b, "Name", {0, 1}, {450, -60}, {330, 70}, 46, true, TextAnchor::MiddleLeft);
      view->description = Line(b, "Description", {0, 0.5f}, {450, 0}, {330, 90}, 30, false, TextAnchor::MiddleLeft);
      // Line switched best fit on; here it goes off so that descriptions keep one size from row to
      // row.
      view->description->SetBestFit(false);
      view->description->SetFontSize(30);
      view->goldButton = PriceButton(view, b, true, {1, 0.5f}, {-150, 62}, {260, 104});
      view->diamondButton = PriceButton(view, b, false, {1, 0.5f}, {-150, -62}, {260, 104});
      view->extraButton = ExtraButton(view, b, "BUTTON_PRIMARY", Color(0.3f, 0.75f, 0.35f), {1, 0}, {-150, 40}, {0, 0});
      // The video offer takes the place of both price buttons' row below the name.
      if (RectTransform* r = RectTransform::Of(view->extraButton->gameObject())) {
        // The button was made against the right edge with no size. Moved to the bottom left
        // corner, it is 280 by 76 around (430, 48), so it spans 290 to 570 across and 10 to 86 up.
        r->SetAnchors({0, 0}, {0, 0});
        r->SetSizeDelta({280, 76});
        r->SetAnchoredPosition({430, 48});
      }
      view->mark = NewMark(b, {0, 1}, {230, -40});
      break;
    }
    case ShopCellKind::PowerUp: {
      view->picture = Picture(b, "Picture", {0, 0.5f}, {140, 0}, {220, 220});
      view->nameText = Line(b, "Name", {0, 1}, {430, -55}, {330, 70}, 44, true, TextAnchor::MiddleLeft);
      view->detailText = Line(b, "Detail", {0, 0.5f}, {430, -15}, {330, 70}, 40, false, TextAnchor::MiddleLeft);
      view->levelText = Line(b, "Level", {0, 0}, {430, 55}, {330, 60}, 36, true, TextAnchor::MiddleLeft);
      view->levelText->SetColor(Color(0.55f, 0.36f, 0.25f));
      view->goldButton = PriceButton(view, b, true, {1, 0.5f}, {-150, 62}, {260, 104});
      view->diamondButton = PriceButton(view, b, false, {1, 0.5f}, {-150, -62}, {260, 104});
      // The badge sits at the middle of the price column, over the space of both buttons (62 above
      // and below the centre). An item should therefore show either the badge or the prices.
      view->badgeText = Line(b, "Max", {1, 0.5f}, {-150, 0}, {260, 110}, 56, true, TextAnchor::MiddleCenter);
      view->badgeText->SetColor(Color(0.2f, 0.65f, 0.25f));
      view->badgeText->SetOutline(true, Color::white(), 3);
      view->mark = NewMark(b, {0, 1}, {220, -40});
      break;
    }
    case ShopCellKind::Tree: {
      view->nameText = Line(b, "Name", {0, 1}, {330, -48}, {600, 64}, 46, true, TextAnchor::MiddleLeft);
      view->picture = Picture(b, "Current", {0, 0.5f}, {165, 5}, {150, 170});
      // Placed about halfway between the picture centres at 165 and 460.
      view->arrowText = Line(b, "Arrow", {0, 0.5f}, {312, 5}, {80, 80}, 64, true, TextAnchor::MiddleCenter);
      view->arrowText->SetText(">");
      view->arrowText->SetColor(Color(0.55f, 0.36f, 0.25f));
      view->picture2 = Picture(b, "Next", {0, 0.5f}, {460, 5}, {150, 170});
      // In this kind the description is the caption under the current picture and the detail text
      // the one under the next, each centred on its picture's x.
      view->description = Line(b, "CurrentInfo", {0, 0}, {165, 42}, {290, 56}, 30, false, TextAnchor::MiddleCenter);
      view->detailText = Line(b, "NextInfo", {0, 0}, {460, 42}, {290, 56}, 30, true, TextAnchor::MiddleCenter);
      view->goldButton = PriceButton(view, b, true, {1, 0.5f}, {-150, 0}, {260, 110});
      break;
    }
    case ShopCellKind::Dress: {
      view->picture = Picture(b, "Picture", {0, 1}, {200, -220}, {340, 340});
      view->nameText = Line(b, "ElementName", {0, 1}, {600, -70}, {500, 80}, 56, true, TextAnchor::MiddleLeft);
      view->description = Line(b, "ElementDesc", {0, 1}, {600, -190}, {500, 140}, 34, false, TextAnchor::UpperLeft);
      view->description->SetBestFit(false);
      view->description->SetFontSize(34);
      view->detailText = Line(b, "CurrentReward", {0, 1}, {600, -300}, {500, 70}, 40, true, TextAnchor::MiddleLeft);
      view->detailText->SetColor(Color(0.2f, 0.6f, 0.25f));
      view->levelText = Line(b, "RewardDetail", {0, 0}, {290, 130}, {530, 200}, 30, false, TextAnchor::MiddleLeft);
      view->levelText->SetBestFit(false);
      view->levelText->SetFontSize(30);
      view->goldButton = PriceButton(view, b, true, {1, 0}, {-165, 190}, {270, 110});
      view->diamondButton = PriceButton(view, b, false, {1, 0}, {-165, 65}, {270, 110});
      // The extra button and the badge share one spot, which overlaps both price buttons (centred
      // at 190 and 65 up). The look's flags must pick one of the three, or they cover each other.
      view->extraButton = ExtraButton(view, b, "BUTTON_PRIMARY", Color(0.3f, 0.75f, 0.35f), {1, 0}, {-165, 120}, {270, 120});
      view->badgeText = Line(b, "Equipped", {1, 0}, {-165, 120}, {300, 110}, 50, true, TextAnchor::MiddleCenter);
      view->badgeText->SetColor(Color(0.2f, 0.65f, 0.25f));
      break;
    }
  }
  header->gameObject().SetActive(false);
  return &root->gameObject();
}

}  // namespace zoomix
