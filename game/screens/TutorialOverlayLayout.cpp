// The tutorial overlay's layout on the 1080 x 1920 reference canvas: the footer cover, the dark
// covers with their windows, the highlights, the free gift, the diamond burst, the instruction
// panels, the hands and, on top, the lesson-5 card. Every piece starts hidden.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/tween/LoopWhileActive.h"
#include "engine/tween/Tweens.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/TutorialOverlay.h"
#include "game/screens/UIManager.h"

namespace zoomix {
namespace K = InterfaceKit;

namespace {

using O = TutorialObject;
// Shared by the footer cover, the frames' bands and the floor cover, so the dark areas match where
// they meet. The card's backdrop uses its own, darker alpha.
const Color kCover(0.04f, 0.02f, 0.08f, 0.62f);
const Color kPanel(0.17f, 0.12f, 0.24f, 0.94f);
const Color kGlow(1.0f, 0.95f, 0.6f, 0.30f);
const Vector2 kCentre(0.5f, 0.5f);
constexpr float kHandSize = 170.0f;

}  // namespace

// Records the box's object under its id and hides it. One id holds one object, so a second Add
// with the same id replaces the first. The box is returned so that the caller can go on filling
// it.
RectTransform* TutorialOverlay::Add(TutorialObject object, RectTransform* box) {
  objects_[static_cast<std::size_t>(object)] = &box->gameObject();
  box->gameObject().SetActive(false);
  return box;
}

// Creation order matters here: later children of root_ are drawn over earlier ones, so the covers
// come first, then highlights, panels and hands, and the card last, above them all.
void TutorialOverlay::Build() {
  Canvas* canvas = gameObject().AddComponent<Canvas>();
  canvas->SetSortingOrder(kCanvasOrder);
  root_ = canvas->rectTransform();

  // Anchored to both bottom corners, so a width of 0 means the full width of the canvas; the band
  // is 230 high.
  RectTransform* footer = Add(O::CoverFooter, K::Box("CoverFooter", root_->transform(), {0, 0}, {1, 0}, {0.5f, 0},
                                                     {0, 0}, {0, 230}));
  K::Plain(*footer, kCover);

  for (O frame : {O::animalShopCover1, O::animalShopCover2, O::animalShopCover3, O::upgradeShopCover1,
                  O::upgradeShopCover2, O::upgradeShopCover3, O::bankShopCover1, O::bankShopCover2, O::tut6FadeCover}) {
    MakeFrame(frame);
  }
  // Where the two boxes of lesson 1 land; the taps go through to the floor.
  MakeHighlight(O::holeObject1, false);
  MakeHighlight(O::holeObject2, false);
  // The hand becomes a child of its hole, so the hole must already be registered: Object() reads
  // the slot that MakeHighlight filled.
  MakeHand(O::handHole1, Object(O::holeObject1)->transform());
  MakeHand(O::handHole2, Object(O::holeObject2)->transform());
  // Add hid these hands as it does every piece. Switched on here, they appear and vanish with
  // their holes.
  Object(O::handHole1)->SetActive(true);
  Object(O::handHole2)->SetActive(true);
  // These highlights take the tap themselves, so each one gets a Button and a slot in
  // holeButtons_, which has room for exactly these five.
  for (O hole : {O::holeAnimalIcon, O::holeUpgradeIcon, O::holeBankIcon, O::elementalLabHole, O::elementalLabTabHole}) {
    RectTransform* box = MakeHighlight(hole, true);
    RectTransform* hand = MakeHand(hole, box->transform(), true);
    objects_[static_cast<std::size_t>(hole)] = &box->gameObject();  // the hand is part of its highlight
    hand->gameObject().SetActive(true);
  }
  MakeFreeGift();
  MakeExplosion();
  for (O panel : {O::tutorial1, O::tutorial2, O::tutorial3, O::tutorial4, O::tutorial6}) MakeInstruction(panel, false);
  for (O panel : {O::upgradeDialog2, O::upgradeDialog3, O::bankDialog}) MakeInstruction(panel, true);
  MakeHand(O::dragHand, root_->transform());
  for (O hand : {O::animalShopHand, O::animalCBHand, O::upgradeShopHand, O::upgradeCBHand, O::bankShopHand,
                 O::tut4Hand1, O::tut4Hand2}) {
    MakeHand(hand, root_->transform());
  }
  MakeCard();
}

// A low panel spans 260 to 470 above the bottom edge, which leaves 30 free over the 230-high
// footer cover. The other kind hangs from 300 to 530 below the top edge.
RectTransform* TutorialOverlay::MakeInstruction(TutorialObject object, bool low) {
  RectTransform* box = low ? K::Box("Instruction", root_->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 260}, {960, 210})
                           : K::Box("Instruction", root_->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -300}, {960, 230});
  // All the panels are built with the same box name, so the id's number is added to tell them
  // apart.
  box->gameObject().SetName(std::string("Tutorial_") + std::to_string(static_cast<int>(object)));
  Image* back = K::Plain(*box, kPanel, 40);
  // Taps pass through the panel to whatever lies under it.
  back->SetRaycastTarget(false);
  RectTransform* textBox = K::Fill("Text", box->transform(), 30);
  Text* label = K::Label(*textBox, "", 46);
  label->SetBestFit(true, 28, 46);
  // Stored under the panel's own id, so the text can be set later from the id alone.
  labels_[static_cast<std::size_t>(object)] = label;
  return Add(object, box);
}

// catchesTouches picks between two kinds: a 220 x 220 button centred on a control, or a 250 x 270
// glow over the floor that lets taps through. For the floor kind 100 / 270 is about 0.37, so the
// pivot is at about 0.87 of the height.
RectTransform* TutorialOverlay::MakeHighlight(TutorialObject object, bool catchesTouches) {
  // A floor hole is placed at its box's canvas position raised by the tutorial's pivot offset (100):
  // its pivot sits that far above its middle, so the glow is centred on the box.
  const Vector2 pivot = catchesTouches ? kCentre : Vector2(0.5f, 0.5f + 100.0f / 270.0f);
  RectTransform* box = K::Box("Highlight", root_->transform(), kCentre, kCentre, pivot, {0, 0},
                              catchesTouches ? Vector2(220, 220) : Vector2(250, 270));
  Image* glow = K::Plain(*box, kGlow, 60);
  glow->SetRaycastTarget(catchesTouches);
  if (catchesTouches) {
    Button* button = K::MakeButton(*box);
    // Without this the glow would change its look whenever its button is not interactable.
    button->SetGreyWhenDisabled(false);
    holeButtons_[HoleSlot(object)] = button;
  }
  // A soft pulse draws the eye to it while it is shown.
  box->gameObject().AddComponent<LoopWhileActive>()->SetLoop([](Transform& t) {
    // One pulse takes 1.2 seconds, 0.6 up to 1.08 and 0.6 back, and the loop has no end of its
    // own.
    return Tweens::Scale(t, 1.08f, 0.6f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  });
  return Add(object, box);
}

// The pivot is the fingertip: on a 170 picture it lies about 31 from the left edge and 14 below
// the top. pointsUp only shifts the hand by (10, -20); the picture is not turned.
RectTransform* TutorialOverlay::MakeHand(TutorialObject object, Transform& parent, bool pointsUp) {
  // The hand's fingertip (the picture's upper left) rests on the middle of its parent or target.
  RectTransform* box = K::Box("Hand", parent, kCentre, kCentre, {0.18f, 0.92f}, pointsUp ? Vector2(10, -20) : Vector2(0, 0),
                              {kHandSize, kHandSize});
  RectTransform* picture = K::Fill("Picture", box->transform());
  Image* hand = K::Picture(*picture, "TUTORIAL_HAND", Color(1.0f, 0.85f, 0.7f));
  hand->SetPreserveAspect(true);
  hand->SetRaycastTarget(false);
  // The swing is on the inner picture, not on the box, so the box can be moved onto its target
  // every frame without fighting the tween.
  picture->gameObject().AddComponent<LoopWhileActive>()->SetLoop([](Transform& t) {
    return Tweens::LocalMove(t, Vector3(22, -22, 0), 0.45f).SetRelative().SetLoops(-1, LoopType::Yoyo);
  });
  // These ids belong to the highlights. Going through Add would put the hand in the highlight's
  // slot and hide it.
  if (object == O::holeAnimalIcon || object == O::holeUpgradeIcon || object == O::holeBankIcon ||
      object == O::elementalLabHole || object == O::elementalLabTabHole) {
    return box;  // a highlight's own hand, shown with it
  }
  return Add(object, box);
}

// Frame and bands start with no size, so a frame shows nothing until PlaceFrame has run. The
// window is simply the gap left between the bands.
RectTransform* TutorialOverlay::MakeFrame(TutorialObject object) {
  // Four dark bands around a window; PlaceFrame sizes them every frame.
  RectTransform* frame = K::Box("Cover", root_->transform(), kCentre, kCentre, kCentre, {0, 0}, {0, 0});
  for (int k = 0; k < 4; ++k) {
    RectTransform* band = K::Box("Band", frame->transform(), kCentre, kCentre, kCentre, {0, 0}, {0, 0});
    K::Plain(*band, kCover);
  }
  return Add(object, frame);
}

void TutorialOverlay::MakeFreeGift() {
  RectTransform* card = Add(O::freeBankItems, K::Box("FreeGift", root_->transform(), kCentre, kCentre, kCentre, {0, 60},
                                                     {640, 560}));
  K::Picture(*card, "POPUP", Color(1.0f, 0.96f, 0.88f));
  RectTransform* gem = K::Box("Diamond", card->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -150}, {200, 200});
  K::Picture(*gem, "DIAMOND_ICON", Color(0.6f, 0.4f, 1.0f))->SetPreserveAspect(true);
  RectTransform* amount = K::Box("Amount", card->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {560, 90});
  labels_[static_cast<std::size_t>(O::freeBankItems)] = K::Label(*amount, "", 64);
  RectTransform* free = K::Box("FreeButton", card->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {380, 130});
  K::Picture(*free, "BUTTON_PRIMARY", Color(0.36f, 0.77f, 0.35f));
  Text* label = K::Label(*free, "", 54);
  label->SetBestFit(true, 30, 54);
  // A slot holds one label and the gift needs two. The amount uses the gift's own slot; the
  // button's word borrows the slot of bankShopCover2, a cover that has no text.
  texts_[static_cast<std::size_t>(O::bankShopCover2)] = "TUT_FREE";
  labels_[static_cast<std::size_t>(O::bankShopCover2)] = label;
  giftButton_ = K::MakeButton(*free);
}

// Centred at the same (0, 60) as the free gift, so the burst starts from the middle of that card.
// The sparks lie stacked there and are kept in sparks_ to be moved later.
void TutorialOverlay::MakeExplosion() {
  RectTransform* burst = Add(O::diamondExplosion, K::Box("DiamondExplosion", root_->transform(), kCentre, kCentre, kCentre,
                                                         {0, 60}, {10, 10}));
  for (int k = 0; k < 12; ++k) {
    RectTransform* spark = K::Box("Spark", burst->transform(), kCentre, kCentre, kCentre, {0, 0}, {90, 90});
    Image* gem = K::Picture(*spark, "DIAMOND_ICON", Color(0.6f, 0.4f, 1.0f));
    gem->SetPreserveAspect(true);
    gem->SetRaycastTarget(false);
    sparks_.push_back(spark);
  }
}

void TutorialOverlay::MakeCard() {
  RectTransform* back = Add(O::tutorial5, K::Fill("PictureCard", root_->transform()));
  K::Plain(*back, Color(0.04f, 0.02f, 0.08f, 0.72f));
  // The button is the full-screen backdrop, so a tap beside the card counts as well as one on it.
  cardButton_ = K::MakeButton(*back);
  cardButton_->SetGreyWhenDisabled(false);
  RectTransform* card = Add(O::tut5Image, K::Box("Card", back->transform(), kCentre, kCentre, kCentre, {0, 80}, {860, 1160}));
  // The card picture ignores touches and leaves them to the backdrop's button.
  K::Picture(*card, "POPUP", Color(1.0f, 0.96f, 0.88f))->SetRaycastTarget(false);
  RectTransform* picture = K::Box("Picture", card->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {760, 640});
  Image* image = K::Picture(*picture, "STORY_HAPPY_ZOO", Color(0.55f, 0.8f, 0.5f));
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  // The words fill 150 to 450 from the card's bottom. The picture ends 690 below the top of the
  // 1160-high card, that is 470 from the bottom, so 20 stays free between them.
  RectTransform* words = K::Box("Text", card->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {-100, 300});
  Text* label = K::Label(*words, "", 46, TextAnchor::MiddleCenter, Color(0.3f, 0.2f, 0.35f), false);
  label->SetBestFit(true, 28, 46);
  labels_[static_cast<std::size_t>(O::tutorial5)] = label;
  RectTransform* hint = K::Box("Hint", card->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-100, 90});
  Text* tap = K::Label(*hint, "", 38, TextAnchor::MiddleCenter, Color(0.55f, 0.4f, 0.6f), false);
  // The hint takes the slot of tut5Image because the slot of tutorial5 already holds the main
  // words.
  texts_[static_cast<std::size_t>(O::tut5Image)] = "TUT_TAP_ON";
  labels_[static_cast<std::size_t>(O::tut5Image)] = tap;
  // Add hid the card inside its backdrop; switched on here, it shows as soon as the backdrop does.
  Object(O::tut5Image)->SetActive(true);
}

void TutorialOverlay::MakeFloorCover() {
  // At the back of the main screen: over the floor, under the map and the bars.
  UIManager* ui = UIManager::Instance();
  // With no main screen yet, floorCover_ and the cover's slot stay null, so code that uses them
  // has to allow for that.
  if (!ui || !ui->rectTransform) return;
  RectTransform* cover = K::Fill("CoverGamePlayZone", ui->rectTransform->transform());
  // The first sibling is drawn first, which puts the cover under everything else on the main
  // screen.
  cover->transform().SetAsFirstSibling();
  floorCover_ = K::Plain(*cover, kCover);
  Add(O::CoverGamePlayZone, cover);
}

}  // namespace zoomix
