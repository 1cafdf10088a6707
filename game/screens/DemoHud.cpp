/*
 * Builds its whole object tree in code, once, from Start: the canvas, the top bar, the zone button
 * and last the panel with its list, which stays hidden until it is opened. The builders leave
 * Handles to the parts needed later, and the other methods reach those parts through them, so one
 * that has been destroyed is skipped. The list is filled during the build, which means opening the
 * panel only shows it, scrolls it and plays the popup effect. OpenPanel and ClosePanel share
 * closing_, which marks a closing animation in progress.
 */
#include "game/screens/DemoHud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/catalog/AnimalManager.h"
#include "game/localize/Localization.h"
#include "game/floor/DemoArt.h"
#include "game/screens/UIManager.h"

namespace zoomix {
namespace {

constexpr int kCanvasOrder = 10;
constexpr float kRowHeight = 150.0f;
constexpr float kRowSpacing = 16.0f;
constexpr float kListPadding = 18.0f;

const Color kInk(0.22f, 0.20f, 0.24f);
const Color kOutline(0.10f, 0.16f, 0.20f, 0.9f);

// Both anchors are set to one point, so the size delta is the real size of the box. Callers that
// spread the anchors afterwards turn that delta into an amount added to the parent's size.
RectTransform* Box(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 at, Vector2 size) {
  RectTransform* r = RectTransform::Create(name, &parent);
  r->SetAnchors(anchor, anchor);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  return r;
}

// A box filling its parent, less the given margins (left, bottom, right, top).
RectTransform* Fill(const std::string& name, Transform& parent, float left = 0, float bottom = 0, float right = 0,
                    float top = 0) {
  RectTransform* r = RectTransform::Create(name, &parent);
  r->SetAnchors({0, 0}, {1, 1});
  r->SetOffsetMin({left, bottom});
  // Offsets run from the anchored corner towards the right and top, so margins on these two sides
  // are negated: a right margin of 20 becomes -20, which is 20 units inside the parent.
  r->SetOffsetMax({-right, -top});
  return r;
}

// Touches are off by default, so decoration such as an edge or a shine never catches a tap meant
// for something else. Pass true for shapes that act as buttons or must block what lies behind
// them.
Image* Paint(RectTransform* r, Color color, float radius = 0, bool takesTouches = false) {
  Image* image = r->gameObject().AddComponent<Image>();
  image->SetColor(color);
  image->SetCornerRadius(radius);
  image->SetRaycastTarget(takesTouches);
  return image;
}

Image* Picture(RectTransform* r, SpritePtr sprite) {
  Image* image = r->gameObject().AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

void DemoHud::Start() {
  // This must come before the builders, because Label copies font_ into each text it makes.
  // Without a Localization the font name stays empty.
  if (Localization* loc = Localization::Instance()) font_ = loc->SelectedLangFont();
  Canvas* canvas = gameObject().AddComponent<Canvas>();
  canvas->SetSortingOrder(kCanvasOrder);
  canvas_ = canvas;
  popup_ = gameObject().AddComponent<PopupEffect>();
  Transform& root = transform();
  BuildTopBar(root);
  BuildZoneButton(root);
  BuildPanel(root);
}

void DemoHud::Update() {
  // The counters follow the texts the player manager writes into UIManager.
  const UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // The comparison keeps SetText from being called on frames where the balance text has not
  // changed.
  if (Text* gold = goldLabel_.Get(); gold && gold->text() != ui->GoldText()) gold->SetText(ui->GoldText());
  if (Text* diamond = diamondLabel_.Get(); diamond && diamond->text() != ui->DiamondText())
    diamond->SetText(ui->DiamondText());
}

Text* DemoHud::Label(Transform& parent, const std::string& text, float size, Color color, bool bold, int alignment) {
  RectTransform* r = Fill("Label", parent);
  Text* t = r->gameObject().AddComponent<Text>();
  t->SetFont(font_);
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetBold(bold);
  // The alignment travels as an int because the header only forward-declares the UI classes and
  // does not know TextAnchor.
  t->SetAlignment(static_cast<TextAnchor>(alignment));
  t->SetRaycastTarget(false);
  return t;
}

void DemoHud::BuildTopBar(Transform& root) {
  RectTransform* bar = Box("TopBar", root, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 190});
  // With the anchors spread along the top edge, the width delta of 0 means the full width of the
  // parent, while the height stays 190 because both anchors share the same y.
  bar->SetAnchors({0, 1}, {1, 1});
  // The bar takes touches so a tap on it never reaches the animals under it.
  Paint(bar, Color(0.10f, 0.33f, 0.40f, 0.80f), 0, true);
  RectTransform* edge = Box("Edge", bar->transform(), {0.5f, 0}, {0.5f, 1}, {0, 0}, {0, 8});
  edge->SetAnchors({0, 0}, {1, 0});
  Paint(edge, Color(0.05f, 0.18f, 0.22f, 0.35f));

  // One row of the table for each counter. `label` points at the member Handle that the loop fills
  // and that Update later writes through.
  struct Counter {
    const char* name;
    Vector2 anchor;
    Vector2 pivot;
    float x;
    float width;
    SpritePtr icon;
    Handle<Text>* label;
  };
  const Counter counters[] = {
      {"GoldCounter", {0, 0.5f}, {0, 0.5f}, 70, 400, DemoArt::CoinIcon(), &goldLabel_},
      {"DiamondCounter", {1, 0.5f}, {1, 0.5f}, -50, 320, DemoArt::DiamondIcon(), &diamondLabel_},
  };
  for (const Counter& c : counters) {
    // The corner radius of 52 is half the height of 104, which makes the ends fully round. The
    // second counter is anchored at the right, so its x of -50 moves it inwards.
    RectTransform* pill = Box(c.name, bar->transform(), c.anchor, c.pivot, {c.x, 0}, {c.width, 104});
    Paint(pill, Color(0.02f, 0.12f, 0.16f, 0.45f), 52);
    RectTransform* icon = Box("Icon", pill->transform(), {0, 0.5f}, {0.5f, 0.5f}, {10, 0}, {124, 124});
    Picture(icon, c.icon);
    // The icon is 124 wide and centred 10 units from the left edge, so it reaches to 72; the left
    // margin of 80 keeps the number clear of it.
    RectTransform* textBox = Fill("Value", pill->transform(), 80, 0, 20, 0);
    Text* label = Label(textBox->transform(), "", 62, Color::white(), true, static_cast<int>(TextAnchor::MiddleCenter));
    label->SetOutline(true, kOutline, 3);
    *c.label = label;
  }
  // Fills the new labels at once instead of leaving them empty until the next frame.
  Update();
}

void DemoHud::BuildZoneButton(Transform& root) {
  // The shade has the same size as the button but sits 12 units lower (64 against 76), so it shows
  // as a darker rim below it.
  RectTransform* shade = Box("ZoneButtonShade", root, {0.5f, 0}, {0.5f, 0}, {0, 64}, {440, 150});
  Paint(shade, Color(0.62f, 0.30f, 0.08f, 0.9f), 75);
  RectTransform* r = Box("ZoneButton", root, {0.5f, 0}, {0.5f, 0}, {0, 76}, {440, 150});
  Image* face = Paint(r, Color(1.0f, 0.63f, 0.24f), 75, true);
  RectTransform* shine = Box("Shine", r->transform(), {0.5f, 1}, {0.5f, 1}, {0, -12}, {360, 44});
  Paint(shine, Color(1, 1, 1, 0.22f), 22);
  Button* button = r->gameObject().AddComponent<Button>();
  button->SetTargetGraphic(face);
  Text* caption = Label(r->transform(), ZoneTitle(), 64, Color::white(), true, static_cast<int>(TextAnchor::MiddleCenter));
  caption->SetOutline(true, Color(0.55f, 0.25f, 0.05f, 0.9f), 3);
  button->onClick().AddListener([this] { OpenPanel(); });
  zoneButton_ = button;
}

void DemoHud::BuildPanel(Transform& root) {
  RectTransform* panel = Fill("ZonePanel", root);
  panel_ = &panel->gameObject();
  RectTransform* backdrop = Fill("Backdrop", panel->transform());
  Paint(backdrop, Color(0.03f, 0.06f, 0.10f, 0.55f), 0, true);
  Button* outside = backdrop->gameObject().AddComponent<Button>();
  outside->SetGreyWhenDisabled(false);
  // All four colours are white, so the backdrop keeps its own colour whatever state its button is
  // in.
  outside->SetColors(ColorBlock{Color::white(), Color::white(), Color::white(), Color::white()});
  outside->onClick().AddListener([this] { ClosePanel(); });

  RectTransform* card = Box("Card", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {920, 1300});
  card_ = &card->gameObject();
  // The card takes touches itself; otherwise a tap on an empty part of it would fall through to
  // the backdrop and close the panel.
  Paint(card, Color(0.99f, 0.96f, 0.88f), 64, true);
  RectTransform* title = Box("Title", card->transform(), {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {560, 130});
  Paint(title, Color(0.16f, 0.55f, 0.60f), 65);
  Label(title->transform(), ZoneTitle(), 66, Color::white(), true, static_cast<int>(TextAnchor::MiddleCenter))
      ->SetOutline(true, kOutline, 3);

  RectTransform* close = Box("Close", card->transform(), {1, 1}, {0.5f, 0.5f}, {-40, -40}, {120, 120});
  Image* closeFace = Paint(close, Color(0.93f, 0.40f, 0.36f), 60, true);
  Button* closeButton = close->gameObject().AddComponent<Button>();
  closeButton->SetTargetGraphic(closeFace);
  Label(close->transform(), "X", 64, Color::white(), true, static_cast<int>(TextAnchor::MiddleCenter));
  closeButton->onClick().AddListener([this] { ClosePanel(); });
  closeButton_ = closeButton;

  RectTransform* viewport = Fill("List", card->transform(), 40, 44, 40, 110);
  Paint(viewport, Color(0.93f, 0.88f, 0.78f), 36, true);
  viewport->gameObject().AddComponent<RectMask2D>();
  BuildList(*viewport);
  // Hidden only after everything in it is built. ClosePanel also relies on this active flag to
  // tell whether there is anything to close.
  panel->gameObject().SetActive(false);
}

void DemoHud::BuildList(RectTransform& viewport) {
  RectTransform* content = RectTransform::Create("Content", &viewport.transform());
  content->SetAnchors({0, 1}, {1, 1});
  // Pinned to the top edge with its pivot there, the content grows downwards as the fitter sets
  // its height from the rows.
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  auto* layout = content->gameObject().AddComponent<VerticalLayoutGroup>();
  const int pad = static_cast<int>(kListPadding);
  layout->SetPadding({pad, pad, pad, pad});
  layout->SetSpacing(kRowSpacing);
  // Rows are created with a width of 0 and get their real width from this stretching.
  layout->SetStretchWidth(true);
  auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = viewport.gameObject().AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetVertical(true);
  scroll->SetHorizontal(false);
  list_ = scroll;

  const AnimalManager* catalogue = AnimalManager::Instance();
  // Without species the list stays empty, but the scroll view is already set up, so the panel
  // still opens.
  if (!catalogue || catalogue->animalOrder().empty()) return;
  const Localization* loc = Localization::Instance();
  for (std::int32_t id : catalogue->animalOrder().front()) {
    // The Baby record supplies the text key, the fallback description and the picture, so a
    // species without one gets no row.
    const AnimalData* baby = catalogue->GetAnimalData(id, static_cast<int>(AnimalLevel::Baby));
    if (!baby) continue;
    const std::string key = baby->animalType.name;
    std::string name = loc ? loc->GetText("TYPEANIMALID_" + key) : std::string();
    // An empty translation falls back to the type's own name, so a row is never built from an
    // empty lookup alone.
    if (name.empty()) name = key;
    std::string about = loc ? loc->GetText("DESANIMALID_" + key) : std::string();
    if (about.empty()) about = baby->animalType.description;

    RectTransform* row = Box("Row " + key, content->transform(), {0, 1}, {0, 1}, {0, 0}, {0, kRowHeight});
    Paint(row, Color(1, 1, 1, 0.95f), 30, true);
    RectTransform* disc = Box("Disc", row->transform(), {0, 0.5f}, {0, 0.5f}, {16, 0}, {118, 118});
    Color tint = DemoArt::SpeciesColor(id);
    tint.a = 0.45f;
    Paint(disc, tint, 59);
    RectTransform* icon = Box("Icon", row->transform(), {0, 0.5f}, {0, 0.5f}, {20, 0}, {110, 110});
    Picture(icon, DemoArt::AnimalPicture(*baby));
    // In a row 150 high the name spans 70 to 138 from the bottom and the description below spans
    // 10 to 74, a slight overlap of the boxes only. Both begin at 160, to the right of the disc,
    // which ends at 134.
    RectTransform* nameBox = Fill("Name", row->transform(), 160, 70, 20, 12);
    Text* nameLabel = Label(nameBox->transform(), name, 50, kInk, true, static_cast<int>(TextAnchor::MiddleLeft));
    names_.emplace_back(nameLabel);
    RectTransform* aboutBox = Fill("About", row->transform(), 160, 10, 20, 76);
    Text* aboutLabel = Label(aboutBox->transform(), about, 32, Color(0.42f, 0.40f, 0.42f), false,
                             static_cast<int>(TextAnchor::MiddleLeft));
    // Long descriptions shrink from 32 down to 22 to fit their box.
    aboutLabel->SetBestFit(true, 22, 32);
  }
}

std::string DemoHud::ZoneTitle() const {
  const Localization* loc = Localization::Instance();
  std::string zone = loc ? loc->GetText("ZONE") : std::string();
  if (zone.empty()) zone = "Zone";
  return zone + " 1";
}

void DemoHud::OpenPanel() {
  GameObject* panel = panel_.Get();
  GameObject* card = card_.Get();
  if (!panel || !card || !popup_) return;
  closing_ = false;
  panel->SetActive(true);
  // A normalized position of 1 is the top, so each opening starts at the first species wherever
  // the list was left.
  if (ScrollRect* scroll = list_.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  popup_->EnablePopupEffect(card);
}

void DemoHud::ClosePanel() {
  GameObject* panel = panel_.Get();
  GameObject* card = card_.Get();
  // The closing_ check makes further taps during the animation do nothing, so the effect is not
  // started twice.
  if (!panel || !card || !popup_ || !panel->activeSelf() || closing_) return;
  closing_ = true;
  Handle<GameObject> hide(panel);
  // The panel is deactivated only when the effect has finished, so the animation can be seen. The
  // Handle covers a panel destroyed in the meantime.
  popup_->DisablePopupEffect(card, [this, hide] {
    closing_ = false;
    if (GameObject* p = hide.Get()) p->SetActive(false);
  });
}

Text* DemoHud::goldLabel() const { return goldLabel_.Get(); }
Text* DemoHud::diamondLabel() const { return diamondLabel_.Get(); }
Button* DemoHud::zoneButton() const { return zoneButton_.Get(); }
Button* DemoHud::closeButton() const { return closeButton_.Get(); }
ScrollRect* DemoHud::list() const { return list_.Get(); }

std::vector<std::string> DemoHud::listedNames() const {
  std::vector<std::string> out;
  for (const Handle<Text>& h : names_) {
    // Labels that no longer exist are left out, so the result can be shorter than names_.
    if (const Text* t = h.Get()) out.push_back(t->text());
  }
  return out;
}

}  // namespace zoomix
