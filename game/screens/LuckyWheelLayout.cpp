// The lucky wheel's panel on the 1080 x 1920 reference canvas: a card with its title, the wheel
// with its eight segment icons under a pointer at the top, below it either the free-spin button or
// the video and diamond buttons with the countdown to the next free spin, and the prize block that
// covers the buttons after a spin.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localize/Localization.h"
#include "game/rewards/RewardHandler.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/LuckySpin.h"
#include "game/screens/LuckyWheelManager.h"
#include "game/screens/LuckyWheelPanel.h"

namespace zoomix {
namespace K = InterfaceKit;

namespace {

constexpr int kCanvasOrder = 15;  // above the main screen, below the offline-earnings popup
constexpr float kWheelSize = 820.0f;
// Measured from the wheel's centre to an icon's centre: 265 plus half an icon (75) is 340, inside
// the wheel's radius of 410.
constexpr float kIconRadius = 265.0f;
constexpr float kIconSize = 150.0f;
const Color kBrown(0.33f, 0.22f, 0.16f);

// Builds a button centred at an offset from the parent's centre. Its label area stretches with the
// button and is 30 narrower and 20 lower than it, so a 380 x 150 button has 350 x 130 for text,
// which shrinks to size 24 at the least. The label is handed back empty through the out pointer,
// which must not be null; the caller fills it or registers it with Localize.
Button* CardButton(RectTransform& parent, const std::string& name, Vector2 at, Vector2 size, const char* picture,
                   Color fallback, Text** label, float labelSize) {
  RectTransform* box = K::Box(name, parent.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
  K::Picture(*box, picture, fallback);
  RectTransform* area = K::Box("Label", box->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-30, -20});
  *label = K::Label(*area, "", labelSize);
  (*label)->SetBestFit(true, 24, labelSize);
  return K::MakeButton(*box);
}

Image* Icon(RectTransform& parent, const char* picture, Vector2 at, float size, Color fallback) {
  RectTransform* box = K::Box(picture, parent.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {size, size});
  Image* image = K::Picture(*box, picture, fallback);
  image->SetPreserveAspect(true);
  // The picture lets taps through, so an icon lying on a button does not block it.
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

// Only records the label with its text id; the words and the font arrive with RefreshLabels, which
// runs at the end of Build and on each language change. Returns the label so that calls can be
// chained.
Text* LuckyWheelManager::Localize(Text* label, const char* textId) {
  localized_.emplace_back(label, textId);
  return label;
}

void LuckyWheelManager::RefreshLabels() {
  const Localization* texts = Localization::Instance();
  const std::string font = K::OrdinaryFont();
  for (auto& [label, id] : localized_) {
    label->SetFont(font);
    label->SetText(texts ? texts->GetText(id) : id);
  }
  // These three get their words elsewhere (the countdown, the prize, the diamond price), so only
  // the font follows the language here.
  for (Text* label : {timer, RewardText, DiamondButtonText}) {
    if (label) label->SetFont(font);
  }
  // Forgetting the last countdown makes UpdateTimerAndMarker write it again, since it skips a text
  // equal to this one.
  timerTextValue.clear();
  // The free-spin segments carry translated captions. A hidden panel can wait: opening it
  // refreshes the icons.
  if (panelShown()) UpdateSpinWheelUI();
}

// Creates the whole panel once and leaves it hidden. The other methods rely on the pointers stored
// here, so this runs from Awake before anything can open the panel.
void LuckyWheelManager::Build() {
  GameObject& self = gameObject();
  Canvas* canvas = self.AddComponent<Canvas>();
  canvas->SetSortingOrder(kCanvasOrder);
  RectTransform& root = *canvas->rectTransform();
  popup_ = self.AddComponent<PopupEffect>();
  RectTransform* dim = K::Fill("Dim", root.transform());
  K::Plain(*dim, Color(0.05f, 0.03f, 0.08f, 0.6f));
  K::MakeButton(*dim)->SetGreyWhenDisabled(false);  // takes the taps meant for the floor below
  dim_ = &dim->gameObject();

  // The panel's pictures: coins and diamonds in four growing sizes, free spins, the spin icon.
  const SpritePtr coin = K::Sprite("COIN");
  const SpritePtr diamond = K::Sprite("DIAMOND_ICON");
  // All four entries share one picture. The index chosen for a prize still matters, because
  // UpdateSpecificIcon turns it into a scale.
  CoinSprite = {coin, coin, coin, coin};
  DiamondSprite = {diamond, diamond, diamond, diamond};
  FreeSpinIcon = K::Sprite("WHEEL_HUB");
  FreeSpin = {FreeSpinIcon, FreeSpinIcon};

  RectTransform* card = K::Box("LuckyWheel", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20},
                               {1000, 1560});
  panel = &card->gameObject();
  K::Picture(*card, "POPUP", Color(1.0f, 0.96f, 0.88f));
  RectTransform* header = K::Box("Header", card->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -10}, {720, 150});
  K::Picture(*header, "POPUP_HEADER", Color(1.0f, 0.54f, 0.23f));
  RectTransform* title = K::Box("Title", header->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-70, -36});
  Localize(K::Label(*title, "", 60), "LUCKY_WHEEL")->SetBestFit(true, 30, 60);

  // The wheel; icons sit on their segments (segment 0 at the top, the others clockwise) and turn
  // with it.
  RectTransform* wheel = K::Box("Wheel", card->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 190},
                                {kWheelSize, kWheelSize});
  Image* wheelImage = K::Picture(*wheel, "WHEEL", Color(1.0f, 0.7f, 0.3f));
  wheelImage->SetPreserveAspect(true);
  wheelImage->SetRaycastTarget(false);
  // The spinner sits on the wheel's own object, so turning it carries the icons along. It needs
  // the manager to pay the prize and to report the stop.
  luckySpin = wheel->gameObject().AddComponent<LuckySpin>();
  luckySpin->manager = this;
  for (int i = 0; i < 8; ++i) {
    // Sine for x and cosine for y start at the top and go clockwise: segment 1 lies at about (187,
    // 187), segment 2 at (265, 0) on the right.
    const float radians = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
    RectTransform* slot = K::Box("Segment" + std::to_string(i), wheel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {kIconRadius * std::sin(radians), kIconRadius * std::cos(radians)},
                                 {kIconSize, kIconSize});
    // Each icon leans with its segment so that it stands upright under the pointer: segment 2 is
    // turned by -90, and the wheel stops at +90 for it.
    slot->transform().SetLocalEulerAngles(Vector3(0, 0, -45.0f * static_cast<float>(i)));
    RewardHandler* handler = slot->gameObject().AddComponent<RewardHandler>();
    // Segments 3 and 7 give animals and start with a question mark; FetchAnimalToSpawn puts the
    // animal's picture there when it finds one.
    handler->image = K::Picture(*slot, i == 3 || i == 7 ? "QUESTION" : "COIN", Color(1.0f, 0.86f, 0.35f));
    handler->image->SetPreserveAspect(true);
    handler->image->SetRaycastTarget(false);
    RectTransform* caption = K::Box("Text", slot->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, 4}, {230, 60});
    handler->text = K::Label(*caption, "", 30);
    handler->text->SetBestFit(true, 18, 30);
    handler->text->gameObject().SetActive(false);
    iconRewardList[static_cast<std::size_t>(i)] = handler;
  }
  // The hub and the pointer are children of the card, not of the wheel, so they stay still while
  // it turns.
  Icon(*card, "WHEEL_HUB", {0, 190}, 170, Color(1.0f, 0.84f, 0.3f));
  // The height is 190 + 410 - 20 = 580, which puts the pointer's centre 20 units inside the
  // wheel's top edge.
  Icon(*card, "WHEEL_POINTER", {0, 190 + kWheelSize / 2 - 20}, 130, Color(0.9f, 0.2f, 0.2f));

  BuildSpinButtons(*card);
  BuildRewardBlock(*card);

  RectTransform* close = K::Box("Close", card->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {120, 120});
  K::Picture(*close, "BUTTON_CLOSE", Color(1, 0.35f, 0.35f));
  K::MakeButton(*close)->onClick().AddListener([this] { Close(); });
  closeButton = &close->gameObject();

  // PlayEffect puts its particles in this layer, which keeps them apart from the turning wheel.
  effectLayer_ = K::Fill("Effects", card->transform());
  card->gameObject().AddComponent<LuckyWheelPanel>();
  // Hidden before RefreshLabels, so that panelShown() is false there and the icons are left for
  // the first opening.
  panel->SetActive(false);
  dim_->SetActive(false);
  RefreshLabels();
}

// The free block and the paid block take the same place on the card; CheckFreeSpin shows one of
// them by the number of free spins left.
void LuckyWheelManager::BuildSpinButtons(RectTransform& card) {
  RectTransform* free = K::Box("FreeSpinPanel", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0, -420}, {900, 200});
  FreeSpinPanel = &free->gameObject();
  FreeSpinNoRecordButton = CardButton(*free, "FreeSpinButton", {0, 0}, {560, 160}, "BUTTON_PRIMARY",
                                      Color(0.36f, 0.77f, 0.35f), &FreeSpinButtonText, 60);
  Localize(FreeSpinButtonText, "WHEEL_FREE");
  FreeSpinNoRecordButton->onClick().AddListener([this] { SpinFree(); });

  RectTransform* normal = K::Box("NormalSpinPanel", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0, -420}, {900, 200});
  NormalSpinPanel = &normal->gameObject();
  Text* adLabel = nullptr;
  AdSpinButton = CardButton(*normal, "AdSpinButton", {-210, 0}, {380, 150}, "BUTTON_SECONDARY",
                            Color(0.3f, 0.6f, 0.9f), &adLabel, 52);
  // Moves the label's left edge 100 units in from the button's, making room for the icon on that
  // side.
  adLabel->rectTransform()->SetOffsetMin({100, 0});
  Localize(adLabel, "WHEEL_SPIN");
  AdButtonIcon = Icon(*AdSpinButton->gameObject().GetComponent<RectTransform>(), "ICON_ADS", {-110, 6}, 100,
                      Color(1.0f, 0.62f, 0.26f));
  AdSpinButton->SetGreyWhenDisabled(false);  // drawn faded instead
  AdSpinButton->onClick().AddListener([this] { SpinAd(); });
  DiamondSpinButton = CardButton(*normal, "DiamondSpinButton", {210, 0}, {380, 150}, "BUTTON_DIAMOND",
                                 Color(0.77f, 0.42f, 0.94f), &DiamondButtonText, 56);
  // This label shows the price, written by FetchData, so it has no text id to register.
  DiamondButtonText->rectTransform()->SetOffsetMin({100, 0});
  Icon(*DiamondSpinButton->gameObject().GetComponent<RectTransform>(), "DIAMOND_ICON", {-110, 6}, 90,
       Color(0.6f, 0.4f, 1.0f));
  DiamondSpinButton->SetGreyWhenDisabled(false);  // its price turns red instead
  DiamondSpinButton->onClick().AddListener([this] { SpinDiamond(); });

  // The countdown lies just under the spin blocks: they end at -420 - 100 = -520 and this box
  // starts at -560 + 35 = -525.
  RectTransform* timerBox = K::Box("Timer", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -560},
                                   {880, 70});
  timer = K::Label(*timerBox, "", 40, TextAnchor::MiddleCenter, kBrown, false);
  timer->SetBestFit(true, 24, 40);
}

// The block reaches from -590 to -290, over the spin blocks' -520 to -320. GetPrice fills in its
// picture and text while the wheel still has to turn, and ShowRewardPanel makes it visible at the
// stop.
void LuckyWheelManager::BuildRewardBlock(RectTransform& card) {
  RectTransform* block = K::Box("RewardSpinPanel", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0, -440}, {900, 300});
  RewardSpinPanel = &block->gameObject();
  K::Plain(*block, Color(1.0f, 0.9f, 0.7f, 1.0f), 40);
  RewardImage = Icon(*block, "COIN", {-300, 40}, 170, Color(1.0f, 0.86f, 0.35f));
  RectTransform* amount = K::Box("RewardText", block->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {110, 50}, {600, 140});
  RewardText = K::Label(*amount, "", 64, TextAnchor::MiddleCenter, Color(1.0f, 0.84f, 0.3f));
  RewardText->SetSupportRichText(true);
  RewardText->SetBestFit(true, 30, 64);
  Text* continueLabel = nullptr;
  continueButton = CardButton(*block, "ContinueButton", {0, -90}, {460, 120}, "BUTTON_PRIMARY",
                              Color(0.36f, 0.77f, 0.35f), &continueLabel, 50);
  Localize(continueLabel, "WHEEL_CONTINUE");
  continueButton->onClick().AddListener([this] { ContinueButtonEffects(); });
  RewardSpinPanel->SetActive(false);
}

}  // namespace zoomix
