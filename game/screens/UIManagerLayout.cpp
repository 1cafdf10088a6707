// The main screen's layout on the 1080 x 1920 reference canvas (which the engine keeps inside the
// safe area): counters and the map at the top, the lucky-wheel and achievements buttons at the
// sides above the bottom bar, the bar's six buttons, the dimming layer and the shop panels above
// the floor, and the message banner on top of everything.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/localize/Localization.h"
#include "game/screens/CurrencyCounter.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/MapIcon.h"
#include "game/screens/UIManager.h"

namespace zoomix {
namespace K = InterfaceKit;

namespace {

constexpr int kCanvasOrder = 10;
// Other parts are placed from this height: the side buttons start at 230 + 40 = 270, the shop
// panels at 250 and the menu at 242, so changing it moves them all clear of the bar together.
constexpr float kBarHeight = 230.0f;
constexpr float kIconSize = 150.0f;
const Color kBarColor(0.30f, 0.21f, 0.36f, 0.92f);
const Color kDim(0.05f, 0.03f, 0.08f, 0.55f);
const Color kGold(1.0f, 0.86f, 0.35f, 1.0f);

// Names of the six bottom-bar slots, in bar order (the menu is the last).
struct BarSlot {
  // Used twice: with "Button" appended it names the slot's cell in the bar, and for every slot but
  // the menu it also names the panel object.
  const char* name;
  const char* picture;
  // Serves as the caption under the bar icon and, except for the menu, as the title of the slot's
  // panel, so both stay in the same words.
  const char* textId;
  Color fallback;
};
// Must equal the fixed size of barPanels_ and barToggles_ in the header, which are declared with a
// literal 6 and are indexed by slot without a bounds check.
constexpr std::size_t kSlots = 6;
// The row number is the slot number everywhere: in the buttons list of BuildBottomBar, in
// barToggles_, in barPanels_ and in the calls to OnBarToggle. Reordering rows means reordering the
// buttons list too, and the menu has to stay last because BuildShopPanels stops its panel loop one
// row early.
const BarSlot kBar[kSlots] = {
    {"AnimalShop", "ICON_ANIMALSHOP", "SHOP_ANIMAL", Color(0.36f, 0.77f, 0.35f)},
    {"PowerUpShop", "ICON_UPGRADESHOP", "SHOP_UPGRADE", Color(0.30f, 0.61f, 0.91f)},
    {"DressingRoom", "ICON_DRESSINGROOM", "SHOP_DRESS", Color(0.77f, 0.42f, 0.94f)},
    {"DiamondStore", "ICON_DIAMONDSTORE", "SHOP_DIAMOND", Color(0.48f, 0.36f, 0.84f)},
    {"WatchAdsPopUp", "ICON_ADS", "SHOP_ADS", Color(1.0f, 0.62f, 0.26f)},
    {"Menu", "ICON_MENU", "MENU", Color(0.42f, 0.48f, 0.56f)},
};

}  // namespace

// The order of the calls is also the stacking order under the canvas: the dimming layer and shop
// panels go over the counters, map and side buttons, the bar goes over the dimming layer, and the
// message banner comes last so that nothing covers it.
void UIManager::BuildScreen() {
  GameObject& self = gameObject();
  Canvas* canvas = self.AddComponent<Canvas>();
  canvas->SetSortingOrder(kCanvasOrder);
  rectTransform = canvas->rectTransform();
  popup_ = self.AddComponent<PopupEffect>();
  BuildTopBar(*rectTransform);
  BuildMap(*rectTransform);
  BuildSideButtons(*rectTransform);
  BuildShopPanels(*rectTransform);
  BuildBottomBar(*rectTransform);
  BuildMessagePanel(*rectTransform);
  // Has to follow the builders, since they create their captions and titles empty and only
  // register them in localized_; this call gives them their first text and font.
  RefreshLabels();
}

void UIManager::BuildTopBar(RectTransform& root) {
  RectTransform* gold = K::Box("GoldCounter", root.transform(), {0, 1}, {0, 1}, {0, 1}, {40, -36}, {470, 104});
  K::Picture(*gold, "COUNTER", Color(0.17f, 0.13f, 0.2f, 0.55f));
  // The coin is centred on x = 40 and is 116 wide, so it spans -18 to 98 and sticks out of the
  // frame on the left. The amount's area starts at 100, just past it, and is 470 - 120 = 350 wide.
  RectTransform* coin = K::Box("Coin", gold->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {40, 0}, {116, 116});
  K::Picture(*coin, "COIN", kGold)->SetPreserveAspect(true);
  RectTransform* goldArea = K::Box("Amount", gold->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-120, 0});
  goldText = K::Label(*goldArea, "0", 56, TextAnchor::MiddleCenter);
  goldCounter_ = goldText->gameObject().AddComponent<CurrencyCounter>();
  goldCounter_->SetLabel(goldText);

  RectTransform* perSecond = K::Box("GoldPerSecond", root.transform(), {0, 1}, {0, 1}, {0, 1}, {140, -146}, {400, 58});
  goldPerSecond = K::Label(*perSecond, "", 40, TextAnchor::MiddleLeft, kGold);
  goldPerSecond->SetWrap(false);

  RectTransform* diamond = K::Box("DiamondCounter", root.transform(), {1, 1}, {1, 1}, {1, 1}, {-40, -36}, {380, 104});
  diamondCounter = &diamond->gameObject();
  K::Picture(*diamond, "COUNTER", Color(0.17f, 0.13f, 0.2f, 0.55f));
  RectTransform* gem = K::Box("Diamond", diamond->transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {36, 0}, {100, 100});
  K::Picture(*gem, "DIAMOND_ICON", Color(0.6f, 0.4f, 1.0f))->SetPreserveAspect(true);
  RectTransform* diamondArea = K::Box("Amount", diamond->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {86, 0}, {-176, 0});
  diamondText = K::Label(*diamondArea, "0", 56, TextAnchor::MiddleCenter);
  diamondCounter_ = diamondText->gameObject().AddComponent<CurrencyCounter>();
  diamondCounter_->SetLabel(diamondText);
  RectTransform* plus = K::Box("DiamondCounterPlus", diamond->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {4, 0},
                               {100, 100});
  K::Picture(*plus, "BUTTON_PRIMARY", Color(0.36f, 0.77f, 0.35f));
  K::Label(*plus, "+", 64);
  // Goes through OpenShop instead of showing the panel itself, so the diamond store's toggle in
  // the bar and its panel stay in step.
  K::MakeButton(*plus)->onClick().AddListener([this] { OpenShop(ShopIcon::Bank); });
}

// Both lists are placed from the button's corner at (40, -222). The column's top centre is at x =
// 40 + 75 = 115, y = -222 - 150 - 16 = -388; the row's left middle is at x = 40 + 150 + 16 = 206,
// y = -222 - 75 = -297. With these pivots, added length makes the column grow only downwards and
// the row only to the right.
void UIManager::BuildMap(RectTransform& root) {
  mapIconButton = K::Box("MapButton", root.transform(), {0, 1}, {0, 1}, {0, 1}, {40, -222}, {kIconSize, kIconSize});
  K::Picture(*mapIconButton, "", Color(0.95f, 0.8f, 0.45f))->SetPreserveAspect(true);
  K::MakeButton(*mapIconButton)->onClick().AddListener([this] { WorldIconButtonAction(); });

  // The column of world icons hangs below the map button and unfolds downwards.
  containerWorldIcon = K::Box("WorldIcons", root.transform(), {0, 1}, {0, 1}, {0.5f, 1},
                              {40 + kIconSize / 2, -222 - kIconSize - 16}, {kIconSize + 20, 20});
  K::Plain(*containerWorldIcon, Color(0.17f, 0.13f, 0.2f, 0.45f), 36);
  auto* column = containerWorldIcon->gameObject().AddComponent<VerticalLayoutGroup>();
  // The padding accounts for the box's starting size: 150 + 20 = 170 across for one icon, and a
  // length of 20 while it holds none.
  column->SetPadding({10, 10, 10, 10});
  column->SetChildAlignment(TextAnchor::UpperCenter);
  // The row of the other zones' icons reaches out to the right of the map button.
  containerZoneIcon = K::Box("ZoneIcons", root.transform(), {0, 1}, {0, 1}, {0, 0.5f},
                             {40 + kIconSize + 16, -222 - kIconSize / 2}, {20, kIconSize + 20});
  K::Plain(*containerZoneIcon, Color(0.17f, 0.13f, 0.2f, 0.45f), 36);
  auto* row = containerZoneIcon->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->SetPadding({10, 10, 10, 10});
  row->SetChildAlignment(TextAnchor::MiddleLeft);
  worldIconHeight_ = kIconSize;
  zoneIconWidth_ = kIconSize;
  // Both lists start hidden, in agreement with the initial false of the open flag.
  containerWorldIcon->gameObject().SetActive(false);
  containerZoneIcon->gameObject().SetActive(false);
}

// The position only goes into the object's name; the column's layout group places the icon, hence
// the zero offset. The caller has to store the returned icon, as it is not added to mapIconList
// here.
WorldIcon* UIManager::MakeWorldIcon(std::int32_t position) {
  RectTransform* box = K::Box("WorldIcon" + std::to_string(position), containerWorldIcon->transform(), {0, 1}, {0, 1},
                              {0.5f, 0.5f}, {0, 0}, {kIconSize, kIconSize});
  WorldIcon* icon = box->gameObject().AddComponent<WorldIcon>();
  icon->iconImage = K::Picture(*box, "", Color(0.55f, 0.8f, 0.5f));
  icon->button = K::MakeButton(*box);
  icon->button->SetGreyWhenDisabled(false);
  RectTransform* badge = K::Box("Full", box->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 4}, {120, 44});
  K::Plain(*badge, Color(0.9f, 0.22f, 0.25f, 0.95f), 20);
  // The badge text stays empty until the next RefreshLabels. localized_ holds plain pointers and
  // RefreshLabels skips only null ones, so a registered label must live as long as its entry.
  localized_.emplace_back(K::Label(*badge, "", 28), "FULL");
  icon->full = &badge->gameObject();
  icon->full->SetActive(false);
  icon->SelectedIcon(false);
  return icon;
}

// The zone index is stored on the icon as well as in its name, so the icon itself knows which zone
// it stands for. No click listener is attached here.
ZoneIcon* UIManager::MakeZoneIcon(std::int32_t zoneIndex) {
  RectTransform* box = K::Box("ZoneIcon" + std::to_string(zoneIndex), containerZoneIcon->transform(), {0, 1}, {0, 1},
                              {0.5f, 0.5f}, {0, 0}, {kIconSize, kIconSize});
  ZoneIcon* icon = box->gameObject().AddComponent<ZoneIcon>();
  icon->zoneIndex = zoneIndex;
  icon->iconImage = K::Picture(*box, "", Color(0.95f, 0.8f, 0.45f));
  icon->button = K::MakeButton(*box);
  return icon;
}

void UIManager::BuildSideButtons(RectTransform& root) {
  RectTransform* wheel = K::Box("LuckySpinButton", root.transform(), {0, 0}, {0, 0}, {0, 0}, {36, kBarHeight + 40},
                                {kIconSize, kIconSize});
  luckySpinButton = K::Picture(*wheel, "WHEEL", Color(1.0f, 0.7f, 0.3f));
  luckySpinButton->SetPreserveAspect(true);
  K::MakeButton(*wheel);  // the wheel's panel comes with the wheel
  RectTransform* spinDot = K::Box("Noti", wheel->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-16, -16}, {60, 60});
  K::Picture(*spinDot, "NOTIFY_DOT", Color(1, 0.23f, 0.23f));
  spinNotiMark = &spinDot->gameObject();
  spinNotiMark->SetActive(false);

  RectTransform* trophy = K::Box("AchivementButton", root.transform(), {1, 0}, {1, 0}, {1, 0}, {-36, kBarHeight + 40},
                                 {kIconSize, kIconSize});
  AchivementImage = K::Picture(*trophy, "BUTTON_ROUND", Color(1.0f, 0.7f, 0.23f));
  AchivementImage->SetPreserveAspect(true);
  RectTransform* star = K::Box("Star", trophy->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {96, 96});
  AchivementStar = K::Picture(*star, "STAR_YELLOW", Color(1, 0.82f, 0.25f));
  AchivementStar->SetPreserveAspect(true);
  // The star lies over the middle of the trophy button, so it must let taps through to the button
  // beneath.
  AchivementStar->SetRaycastTarget(false);
  AchivementButton = K::MakeButton(*trophy);  // the achievements panel comes with the achievements
  AchivementButton->SetGreyWhenDisabled(false);
}

// Builds one slot and files its toggle under the slot number. Each cell is anchored to a sixth of
// the bar, so it follows the bar's width: slot 2 covers 2/6 to 3/6, which is 360 to 540 at a width
// of 1080, leaving 15 on each side of the 150 icon. buttonsGroup must already exist, and slot must
// be below kSlots.
Image* UIManager::BarButton(RectTransform& bar, int slot, const char* picture, const char* textId, Color fallback) {
  const float width = 1.0f / static_cast<float>(kSlots);
  RectTransform* cell = K::Box(std::string(kBar[slot].name) + "Button", bar.transform(), {width * slot, 0},
                               {width * (slot + 1), 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* iconBox = K::Box("Icon", cell->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -14},
                                  {kIconSize, kIconSize});
  Image* icon = K::Picture(*iconBox, picture, fallback);
  icon->SetPreserveAspect(true);
  Toggle* toggle = iconBox->gameObject().AddComponent<Toggle>();
  toggle->SetGroup(buttonsGroup);
  barToggles_[static_cast<std::size_t>(slot)] = toggle;
  // The slot is captured by value because the listener runs long after this call has returned.
  toggle->onValueChanged().AddListener([this, slot](bool on) { OnBarToggle(static_cast<std::size_t>(slot), on); });
  // The caption is 150 + 26 = 176 wide, just inside the 180 of its cell at the reference width. It
  // hangs from the icon's lower edge, overlapping it by 4.
  RectTransform* caption = K::Box("Caption", iconBox->transform(), {0, 0}, {1, 0}, {0.5f, 1}, {0, 4}, {26, 52});
  Text* label = K::Label(*caption, "", 32);
  // A long translation shrinks from 32 down to 20 on a single line instead of wrapping out of the
  // bar.
  label->SetBestFit(true, 20, 32);
  label->SetWrap(false);
  localized_.emplace_back(label, textId);
  return icon;
}

void UIManager::BuildBottomBar(RectTransform& root) {
  RectTransform* bar = K::Box("BottomBar", root.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBarHeight});
  RectTransform* back = K::Fill("Back", bar->transform());
  back->SetOffsetMin({12, 8});
  back->SetOffsetMax({-12, -8});
  K::Plain(*back, kBarColor, 44);
  buttonsGroup = bar->gameObject().AddComponent<ToggleGroup>();
  // Lets every toggle be off at once, the state in which no panel is open; otherwise the group
  // would hold one of them on.
  buttonsGroup->SetAllowSwitchOff(true);
  // Addresses of the members that BarButton's results are written to, in the same order as kBar.
  Image** buttons[kSlots] = {&animalShopButton, &upgradeShopButton, &elementalLabButton,
                             &bankShopButton,   &adButton,          &menuButton};
  for (std::size_t i = 0; i < kSlots; ++i) {
    *buttons[i] = BarButton(*bar, static_cast<int>(i), kBar[i].picture, kBar[i].textId, kBar[i].fallback);
  }
  // Adds a hidden notification dot to a button's top right corner. It needs the finished button
  // image, so it is used only after the loop. To show a dot, its game object has to be activated,
  // not just the returned image.
  auto dot = [](Image* button) {
    RectTransform* box = K::Box("Noti", button->rectTransform()->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f},
                                {-14, -14}, {56, 56});
    Image* image = K::Picture(*box, "NOTIFY_DOT", Color(1, 0.23f, 0.23f));
    image->SetRaycastTarget(false);
    box->gameObject().SetActive(false);
    return image;
  };
  adsIconNoti = dot(adButton);
  menuIconNoti = dot(menuButton);
}

// Makes the empty, hidden frame that a shop fills later. The insets leave 1080 - 72 = 1008 by 1920
// - 250 - 250 = 1420 on the reference canvas, below the counters and above the bar. The title is
// registered for RefreshLabels.
GameObject* UIManager::PanelFrame(RectTransform& root, const std::string& name, const char* titleId) {
  RectTransform* panel = K::Box(name, root.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel->SetOffsetMin({36, kBarHeight + 20});
  panel->SetOffsetMax({-36, -250});
  K::Picture(*panel, "POPUP", Color(1.0f, 0.96f, 0.88f));
  RectTransform* header = K::Box("Header", panel->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -10}, {700, 140});
  K::Picture(*header, "POPUP_HEADER", Color(1.0f, 0.54f, 0.23f));
  RectTransform* title = K::Box("Title", header->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-60, -30});
  Text* titleLabel = K::Label(*title, "", 56);
  titleLabel->SetBestFit(true, 30, 56);
  localized_.emplace_back(titleLabel, titleId);
  RectTransform* close = K::Box("Close", panel->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {120, 120});
  K::Picture(*close, "BUTTON_CLOSE", Color(1, 0.35f, 0.35f));
  // Closing works by switching the toggles off, so the bar button does not stay lit for a panel
  // that is gone.
  K::MakeButton(*close)->onClick().AddListener([this] { CloseShops(); });
  // Where the shop puts its list.
  RectTransform* content = K::Fill("Content", panel->transform());
  content->SetOffsetMin({40, 40});
  content->SetOffsetMax({-40, -120});
  panel->gameObject().SetActive(false);
  return &panel->gameObject();
}

// The dimming layer is created before the panels so that it lies behind them, and a tap on it
// beside a panel closes that panel.
void UIManager::BuildShopPanels(RectTransform& root) {
  RectTransform* dim = K::Fill("FadedPanel", root.transform());
  K::Plain(*dim, kDim);
  K::MakeButton(*dim)->onClick().AddListener([this] { CloseShops(); });
  fadedPanel = &dim->gameObject();
  fadedPanel->SetActive(false);
  for (std::size_t i = 0; i + 1 < kSlots; ++i) barPanels_[i] = PanelFrame(root, kBar[i].name, kBar[i].textId);

  // The menu: a short list above its button, each entry with its own notification mark.
  RectTransform* menu = K::Box("Menu", root.transform(), {1, 0}, {1, 0}, {1, 0}, {-24, kBarHeight + 12}, {440, 420});
  K::Picture(*menu, "PANEL", Color(1.0f, 0.96f, 0.88f));
  auto* list = menu->gameObject().AddComponent<VerticalLayoutGroup>();
  list->SetPadding({30, 30, 34, 34});
  list->SetSpacing(16);
  list->SetStretchWidth(true);
  // Each id is both the entry's object name and its text id, and the order here is the order of
  // the marks in menuChildrenNoti: index 0 is SETTINGS, index 2 is GALLERY.
  for (const char* id : {"SETTINGS", "ACHIEVEMENTS", "GALLERY"}) {
    RectTransform* entry = K::Box(id, menu->transform(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {380, 104});
    K::Picture(*entry, "BUTTON_SECONDARY", Color(0.3f, 0.6f, 0.9f));
    Text* label = K::Label(*entry, "", 40);
    label->SetBestFit(true, 24, 40);
    localized_.emplace_back(label, id);
    K::MakeButton(*entry);  // each opens its panel once that panel exists
    RectTransform* mark = K::Box("Noti", entry->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-12, -12}, {52, 52});
    Image* dot = K::Picture(*mark, "NOTIFY_DOT", Color(1, 0.23f, 0.23f));
    dot->SetRaycastTarget(false);
    mark->gameObject().SetActive(false);
    menuChildrenNoti.push_back(dot);
  }
  menuPanel_ = &menu->gameObject();
  menuPanel_->SetActive(false);
  // Filing the menu under the last slot lets the bar's sixth toggle find its panel by the same
  // index as the others.
  barPanels_[kSlots - 1] = menuPanel_;
}

// The toggle sits on the holder, which stays active, while only the banner inside is switched on
// and off. The toggle can therefore still be turned on when the message is hidden.
void UIManager::BuildMessagePanel(RectTransform& root) {
  RectTransform* holder = K::Box("PopUpPanel", root.transform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 260}, {-80, 150});
  popUpPanel = holder->gameObject().AddComponent<Toggle>();
  RectTransform* banner = K::Fill("Banner", holder->transform());
  Image* back = K::Plain(*banner, Color(0.14f, 0.1f, 0.18f, 0.9f), 40);
  popUpPanel->SetTargetGraphic(back);
  RectTransform* textBox = K::Fill("Text", banner->transform(), 24);
  popUpText = K::Label(*textBox, "", 44);
  popUpText->SetBestFit(true, 26, 44);
  // Set before the listener is added and without notifying, so the banner is not hidden by this
  // line; that is why it is deactivated explicitly below.
  popUpPanel->SetIsOnWithoutNotify(false);
  popUpPanel->onValueChanged().AddListener([banner](bool on) { banner->gameObject().SetActive(on); });
  banner->gameObject().SetActive(false);
  popUpBanner_ = &banner->gameObject();
}

// Can be run again at any time, for instance after new labels were registered, since it rewrites
// every entry from its id. Without a Localization instance the raw id is shown, such as
// SHOP_ANIMAL.
void UIManager::RefreshLabels() {
  const Localization* texts = Localization::Instance();
  const std::string font = K::OrdinaryFont();
  for (auto& [label, id] : localized_) {
    if (!label) continue;
    label->SetFont(font);
    label->SetText(texts ? texts->GetText(id) : id);
  }
  // The two amounts get only the font, because their text is a running number and not a translated
  // string.
  if (goldText) goldText->SetFont(font);
  if (diamondText) diamondText->SetFont(font);
}

}  // namespace zoomix
