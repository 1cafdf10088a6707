/*
 * Builds the encyclopedia panel, fills it from the animal catalogue and moves it page by page.
 * Opening the panel gathers the catalogue entries into one record per species, hands these to the
 * recycling list and places the strip at the remembered page. The cells turn a record into
 * pictures and texts according to what the player owns. Arrows and swipes take separate paths,
 * CenterItem and the snapping function, but both store their target in currentIndex, so either
 * continues where the other stopped. Build has to run before the panel opens, because opening uses
 * the list unchecked.
 */
#include "game/screens/WikipediaManager.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/catalog/AnimalManager.h"
#include "game/localize/Localization.h"
#include "game/screens/InterfaceKit.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace K = InterfaceKit;

namespace {

const Color kInk(0.3f, 0.2f, 0.32f);
// A silhouette: the picture in grey, dark and a little see-through.
const Color kSilhouette(0.18f, 0.16f, 0.2f, 0.85f);
// Shared by the swipe snapping and the arrow tween, so both settle in the same time.
constexpr float kCenterSeconds = 0.2f;

GameObject* BuildWikiPage(Transform* parent) {
  RectTransform* page = K::Box("AnimalWikiCell", *parent, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {900, 0});
  AnimalWikiCell* cell = page->gameObject().AddComponent<AnimalWikiCell>();
  // The adult large in the middle, the baby and the teen below it.
  RectTransform* hero = K::Box("Hero", page->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {460, 460});
  cell->Hero = K::Plain(*hero, Color::white());
  cell->Hero->SetPreserveAspect(true);
  RectTransform* baby = K::Box("Baby", page->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-170, -480}, {260, 260});
  cell->Baby = K::Plain(*baby, Color::white());
  cell->Baby->SetPreserveAspect(true);
  RectTransform* teen = K::Box("Teen", page->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {170, -480}, {260, 260});
  cell->Teen = K::Plain(*teen, Color::white());
  cell->Teen->SetPreserveAspect(true);
  RectTransform* name = K::Box("TypeText", page->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -760}, {-60, 100});
  cell->TypeText = K::Label(*name, "", 64);
  cell->TypeText->SetBestFit(true, 32, 64);
  cell->TypeText->SetWrap(false);
  RectTransform* des = K::Box("DesText", page->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -870}, {-100, 190});
  cell->DesText = K::Label(*des, "", 42, TextAnchor::UpperCenter, kInk, false);
  cell->DesText->SetBestFit(true, 24, 42);
  // With raycasts off, a touch on a picture passes through to the view behind it, which handles
  // the drag.
  for (Image* image : {cell->Hero, cell->Baby, cell->Teen}) image->SetRaycastTarget(false);
  return &page->gameObject();
}

}  // namespace

// ---- page -----------------------------------------------------------------------------------

void AnimalWikiCell::ShowLevel(Image* image, const SpritePtr& sprite, std::int32_t level) {
  if (!image) return;
  const PlayerManager* player = PlayerManager::Instance();
  const bool owned = player && player->HasAnimal(animalTypeID, level);
  image->SetSprite(sprite);
  image->SetMaterial(owned ? UiMaterial::Default : UiMaterial::Grey);
  image->SetColor(owned ? Color::white() : kSilhouette);
}

// Cells are recycled, so each call overwrites everything the previous species left: ids, sprites,
// materials, colours and texts. Levels 1, 2 and 3 are baby, teen and hero, matching the switch in
// CollectPages.
void AnimalWikiCell::UpdateContent(const AnimalWikiData& item) {
  animalTypeID = item.animalTypeID;
  typeLocalizeID_ = item.typeLocalizeID;
  desLocalizeID_ = item.desLocalizeID;
  ShowLevel(Baby, item.babySprite, 1);
  ShowLevel(Teen, item.teenSprite, 2);
  ShowLevel(Hero, item.heroSprite, 3);
  const PlayerManager* player = PlayerManager::Instance();
  EnableText(player && player->HasAnimal(animalTypeID, 1));
}

// Works from the ids saved by UpdateContent, so it can be called again without the item. Fonts are
// fetched anew each time along with the texts, since both come from Localization.
void AnimalWikiCell::EnableText(bool value) {
  textsEnabled_ = value;
  const Localization* texts = Localization::Instance();
  if (TypeText && DesText && texts) {
    TypeText->SetFont(texts->GetFont(false));
    DesText->SetFont(texts->GetFont(true));
    TypeText->SetText(value ? texts->GetText(typeLocalizeID_) : " ??? ");
    DesText->SetText(value ? texts->GetText(desLocalizeID_) : " ?????? ");
  }
}

// ---- encyclopedia ---------------------------------------------------------------------------

AnimalWikiData WikipediaManager::MakeData(std::int32_t animalTypeID, const std::string& typeName) {
  AnimalWikiData data;
  data.animalTypeID = animalTypeID;
  std::string joined = typeName;
  // Only the space character is dropped and letter case stays: "Red Panda" gives
  // "TYPEANIMALID_RedPanda".
  joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
  data.typeLocalizeID = std::string(AnimalWikiCell::LsTypeID) + joined;
  data.desLocalizeID = std::string(AnimalWikiCell::LsDesID) + joined;
  return data;
}

void WikipediaManager::Awake() {
  // An instance that fails to claim the singleton skips the panel setup, and OnDestroy skips the
  // matching teardown for it, so the claimed instance stays registered.
  if (!ClaimInstance()) return;
  MenuPanel::Awake();
}

void WikipediaManager::OnDestroy() {
  if (Instance() != this) return;
  MenuPanel::OnDestroy();
  ReleaseInstance();
}

void WikipediaManager::Build(RectTransform& content) {
  view_ = K::Box("View", content.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Insets the view by 70 on both sides, so a page is 140 narrower than the content area.
  view_->SetOffsetMin({70, 0});
  view_->SetOffsetMax({-70, 0});
  view_->gameObject().AddComponent<RectMask2D>();
  Image* catcher = K::Plain(*view_, Color(1, 1, 1, 0));  // takes the drags between pictures
  catcher->SetRaycastTarget(true);
  ScrollRect* scroll = view_->gameObject().AddComponent<ScrollRect>();
  scroll->SetContent(RectTransform::Create("Container", &view_->transform()));
  scroll->SetMovementType(ScrollRect::MovementType::Elastic);
  // A swipe settles on the next page in its direction; a drag without speed on the nearest.
  scroll->SetSnapping(
      [this](Vector2 position, Vector2 velocity) -> std::optional<Vector2> {
        const float width = PageWidth();
        // A zero width would divide by zero below, and an empty list would give clamp an upper
        // bound of -1.
        if (width <= 0.0f || pages().empty()) return std::nullopt;
        // The strip moves left as the index grows, hence the minus. With width 800 and x = -1000,
        // exact is 1.25: a slow release settles on page 1, a leftward swipe on 2, a rightward one
        // on 1.
        const float exact = -position.x / width;
        std::int32_t index = static_cast<std::int32_t>(std::lround(exact));
        if (velocity.x < -50.0f) index = static_cast<std::int32_t>(std::ceil(exact));
        if (velocity.x > 50.0f) index = static_cast<std::int32_t>(std::floor(exact));
        // An elastic pull past either end can give an index outside the list, such as -1 from
        // exact = -0.3.
        index = std::clamp(index, 0, static_cast<std::int32_t>(pages().size()) - 1);
        currentIndex = index;
        return Vector2{-width * static_cast<float>(index), position.y};
      },
      kCenterSeconds);
  list_ = view_->gameObject().AddComponent<BaseController<AnimalWikiData>>();
  list_->SetScrollDirection(RecyclingListView::Direction::Horizontal);
  list_->SetCellObject(BuildWikiPage);
  // Page i must start at exactly i * PageWidth(), which the snapping, OnOpened and CenterItem all
  // assume; a gap would shift later pages further and further.
  list_->SetSpacing(0);
  list_->SetActivePadding(10);

  // `side` is both anchor and pivot: 0 puts the button against the left edge, 1 against the right.
  auto arrow = [&](const char* name, float side, const char* label) {
    RectTransform* box = K::Box(name, content.transform(), {side, 0.5f}, {side, 0.5f}, {side, 0.5f}, {0, 120},
                                {100, 160});
    K::Picture(*box, "BUTTON_SECONDARY", Color(0.3f, 0.6f, 0.9f));
    K::Label(*box, label, 72);
    return K::MakeButton(*box);
  };
  arrow("LeftArrow", 0, "<")->onClick().AddListener([this] { LeftButtonAction(); });
  arrow("RightArrow", 1, ">")->onClick().AddListener([this] { RightButtonAction(); });
}

std::vector<AnimalWikiData> WikipediaManager::CollectPages() const {
  std::vector<AnimalWikiData> result;
  const AnimalManager* animals = AnimalManager::Instance();
  if (!animals) return result;
  // The map sorts by species id, so pages come in ascending id order whatever order the entries
  // have.
  std::map<std::int32_t, AnimalWikiData> bySpecies;
  for (const AnimalData& entry : animals->AnimalDatas()) {
    const std::int32_t id = entry.animalType.id;
    // The first entry of a species creates its record and supplies the name; later ones only add
    // their picture. A species without entries of levels 1 to 3 still gets a page, with empty
    // sprites.
    auto [it, added] = bySpecies.try_emplace(id, MakeData(id, entry.animalType.name));
    AnimalWikiData& data = it->second;
    switch (entry.level) {
      case 1: data.babySprite = animals->GetAnimalSprite(entry); break;
      case 2: data.teenSprite = animals->GetAnimalSprite(entry); break;
      case 3: data.heroSprite = animals->GetAnimalSprite(entry); break;
      default: break;  // heroes and golden animals have no page picture
    }
  }
  for (auto& [id, data] : bySpecies) result.push_back(std::move(data));
  return result;
}

// The reference is to the list's own data, which OnOpened replaces, so don't keep it across
// openings.
const std::vector<AnimalWikiData>& WikipediaManager::pages() const { return list_->CellData(); }

float WikipediaManager::PageWidth() const { return view_ ? view_->rect().width : 0.0f; }

void WikipediaManager::OnOpened() {
  std::vector<AnimalWikiData> fresh = CollectPages();
  NumberOfSpecies = static_cast<std::int32_t>(fresh.size());
  list_->SetDefaultCellSize(PageWidth());
  list_->SetCellData(std::move(fresh));
  // currentIndex survives closing, so it is fitted to the new page count; the inner max keeps the
  // upper bound at 0 when there are no species.
  currentIndex = std::clamp(currentIndex, 0, std::max(0, NumberOfSpecies - 1));
  if (RectTransform* box = list_->scrollRect()->content()) {
    box->SetAnchoredPosition({-PageWidth() * static_cast<float>(currentIndex), 0});
  }
  list_->ReloadData(false);
}

void WikipediaManager::OnLanguageChanged() {
  // Before the first opening there is nothing to refresh; OnOpened loads the pages itself.
  if (list_ && !list_->CellData().empty()) list_->ReloadData(false);
}

void WikipediaManager::LeftButtonAction() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("BUTTON");
  CenterItem(std::max(0, currentIndex - 1));
}

void WikipediaManager::RightButtonAction() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("BUTTON");
  // On the last page this centres the same page again, and with no pages the index stays 0.
  CenterItem(std::min(currentIndex + 1, std::max(0, static_cast<std::int32_t>(pages().size()) - 1)));
}

// Does not clamp: the caller passes a valid index, as both arrow handlers do.
void WikipediaManager::CenterItem(std::int32_t index) {
  // Stored before the tween ends, so two quick taps from page 1 lead to page 3 even while the
  // strip is still moving.
  currentIndex = index;
  ScrollRect* scroll = list_->scrollRect();
  RectTransform* box = scroll ? scroll->content() : nullptr;
  if (!box) return;
  // Leftover scroll speed and an earlier tween would both keep moving the same box, so they are
  // ended before the new tween starts.
  scroll->StopMovement();
  Tweens::Kill(box);
  Tweens::AnchorPos(*box, Vector2{-PageWidth() * static_cast<float>(index), box->anchoredPosition().y}, kCenterSeconds);
}

}  // namespace zoomix
