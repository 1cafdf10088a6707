/*
 * Fills a menu panel with story cells and an encyclopedia button, and works out which stories may
 * be watched. Build makes the cells; OnOpened and OnLanguageChanged redraw them through
 * GalleryCell::Refresh, which asks IsUnlocked, and that reads the player's record and the
 * catalogues without changing them. A tap runs LoadScene, which clears the cell's mark and raises
 * the event. A newly reached story comes in through ShowCutSceneAndToggleNotification, which
 * writes the record, plays the story and then sets the marks.
 */
#include "game/screens/GalleryManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/localize/Localization.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/UIManager.h"
#include "game/screens/WikipediaManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace K = InterfaceKit;

namespace {

constexpr std::size_t kGalleryMenuEntry = 2;  // Settings, Achievements, Gallery
const Color kLocked(0.5f, 0.5f, 0.5f, 1.0f);
const Color kStoryColors[GalleryManager::kStoryCount] = {
    Color(1.0f, 0.72f, 0.36f), Color(0.5f, 0.78f, 0.42f), Color(0.95f, 0.75f, 0.4f), Color(0.55f, 0.78f, 0.95f)};

// Zone `zone` is complete when a golden animal of one of its species is owned: its last jail
// releases it.
bool OwnsGoldenOfZone(const PlayerManager& player, std::int32_t zone) {
  // The zone is found in steps: the owned animal's id leads to its catalogue entry, the entry to
  // its world, and the world to its zone. Animals without a catalogue entry are passed over.
  const AnimalManager* animals = AnimalManager::Instance();
  const ZoneManager* zones = ZoneManager::Instance();
  if (!animals || !zones) return false;
  for (const AccountAnimalData& owned : player.Player().AccountAnimalDatas) {
    if (owned.Level != static_cast<std::int32_t>(AnimalLevel::Golden)) continue;
    const AnimalData* data = animals->GetAnimalData(owned.AnimalId, 1);
    if (data && zones->GetZoneIndexOfWorld(data->animalType.worldIndex) == zone) return true;
  }
  return false;
}

}  // namespace

// ---- cell -----------------------------------------------------------------------------------

void GalleryCell::OnDisable() {
  if (exclamationImage) exclamationImage->SetActive(false);
}

// Leaves exclamationImage alone, so redrawing an open gallery does not wipe a fresh mark.
void GalleryCell::Refresh() {
  unlocked_ = GalleryManager::IsUnlocked(zoneIndex);
  if (picture) {
    // The intro shows the first world, a cut scene its zone, until the stories bring their own art.
    if (const ZoneManager* zones = ZoneManager::Instance()) {
      // Story numbers run one ahead of zone indices: story 1 takes the icon of zone 0, story 3
      // that of zone 2. A null sprite leaves the picture as it was.
      SpritePtr art = zoneIndex == 0 ? zones->GetWorldIconSprite(0) : zones->GetZoneIconSprite(zoneIndex - 1);
      if (art) picture->SetSprite(std::move(art));
    }
    picture->SetColor(unlocked_ ? Color::white() : kLocked);
  }
  if (lockedMark) lockedMark->SetActive(!unlocked_);
  if (button) button->SetInteractable(unlocked_);
  const Localization* texts = Localization::Instance();
  if (zoneText && texts) {
    // The font is set along with the text because another language can bring another font.
    zoneText->SetFont(texts->GetFont(false));
    zoneText->SetText(zoneIndex == 0 ? texts->GetText("STORY_INTRO")
                                     : texts->GetText("ZONE") + " " + std::to_string(zoneIndex));
  }
}

// ---- gallery --------------------------------------------------------------------------------

Event<std::int32_t>& GalleryManager::OnPlayStory() {
  // Built on the first call and not tied to an instance, so a listener can subscribe before the
  // gallery exists.
  static Event<std::int32_t> event;
  return event;
}

void GalleryManager::Awake() {
  if (!ClaimInstance()) return;
  MenuPanel::Awake();
  if (UIManager* ui = UIManager::Instance()) {
    if (ui->menuChildrenNoti.size() > kGalleryMenuEntry) exclamationMark = ui->menuChildrenNoti[kGalleryMenuEntry];
  }
}

void GalleryManager::OnDestroy() {
  // An object that failed to claim the instance in Awake skipped the panel's set-up, so it must
  // skip the teardown too and leave the real instance registered.
  if (Instance() != this) return;
  MenuPanel::OnDestroy();
  ReleaseInstance();
}

bool GalleryManager::IsUnlocked(std::int32_t index) {
  if (index == 0) return true;
  if (index < 0 || index >= kStoryCount) return false;
  const PlayerManager* player = PlayerManager::Instance();
  if (!player) return false;
  const Player& record = player->Player();
  const AnimalManager* animals = AnimalManager::Instance();
  // The empty test matters: with an empty catalogue, 0 >= 0 would open every story. Ownership is
  // compared by count alone, not entry by entry.
  if (animals && !animals->AnimalDatas().empty() && record.AccountAnimalDatas.size() >= animals->AnimalDatas().size()) {
    return true;
  }
  const auto k = static_cast<std::size_t>(index);
  if (k < record.galleryStatus.size() && record.galleryStatus[k]) return true;
  // For k = 2 this needs three entries in PlayerZones; failing that, the last test looks for a
  // golden animal of zone 1.
  if (record.PlayerZones.size() > k) return true;
  return OwnsGoldenOfZone(*player, index - 1);
}

void GalleryManager::Build(RectTransform& content) {
  constexpr float kCellWidth = 430.0f;
  constexpr float kCellHeight = 470.0f;
  for (std::int32_t i = 0; i < kStoryCount; ++i) {
    // Two columns, filled left to right: x is -229 for even stories and 229 for odd ones (430 / 2
    // + 14), which leaves 28 between them. Stories 0 and 1 sit at y = -10, stories 2 and 3 at
    // -504, one cell height plus a gap of 24 lower.
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (kCellWidth / 2 + 14);
    const float y = -10.0f - static_cast<float>(i / 2) * (kCellHeight + 24);
    RectTransform* box = K::Box("Story" + std::to_string(i), content.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                {x, y}, {kCellWidth, kCellHeight});
    K::Picture(*box, "PANEL", Color(0.98f, 0.9f, 0.78f));
    GalleryCell* cellPart = box->gameObject().AddComponent<GalleryCell>();
    cellPart->zoneIndex = i;
    RectTransform* frame = K::Box("Picture", box->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20},
                                  {kCellWidth - 40, 330});
    K::Plain(*frame, kStoryColors[i], 28);
    RectTransform* art = K::Fill("Art", frame->transform(), 24);
    cellPart->picture = K::Plain(*art, Color::white());
    cellPart->picture->SetPreserveAspect(true);
    // The art and the question mark lie over the frame that carries the button, so neither may
    // catch the pointer.
    cellPart->picture->SetRaycastTarget(false);
    RectTransform* lock = K::Box("Locked", frame->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                 {160, 160});
    Image* question = K::Picture(*lock, "QUESTION", Color(0.3f, 0.3f, 0.3f));
    question->SetPreserveAspect(true);
    question->SetRaycastTarget(false);
    cellPart->lockedMark = &lock->gameObject();
    cellPart->button = K::MakeButton(*frame);
    // The story number is captured by value, since the loop variable is gone by the time of a tap.
    cellPart->button->onClick().AddListener([this, i] { LoadScene(i); });
    RectTransform* caption = K::Box("Caption", box->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 90});
    cellPart->zoneText = K::Label(*caption, "", 48);
    cellPart->zoneText->SetBestFit(true, 26, 48);
    cellPart->zoneText->SetWrap(false);
    RectTransform* mark = K::Box("Noti", box->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {70, 70});
    K::Picture(*mark, "NOTIFY_DOT", Color(1, 0.23f, 0.23f))->SetRaycastTarget(false);
    cellPart->exclamationImage = &mark->gameObject();
    cellPart->exclamationImage->SetActive(false);
    // Appended in story order, which is what lets LoadScene and the marks use the story number as
    // an index.
    cell.push_back(cellPart);
  }
  RectTransform* animals = K::Box("Encyclopedia", content.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20},
                                  {560, 120});
  K::Picture(*animals, "BUTTON_PRIMARY", Color(0.36f, 0.77f, 0.35f));
  Text* label = LocalizedLabel(*animals, "ENCYCLOPEDIA", 46);
  label->SetBestFit(true, 24, 46);
  label->SetWrap(false);
  K::MakeButton(*animals)->onClick().AddListener([this] { OpenEncyclopedia(); });
}

void GalleryManager::OnOpened() {
  for (GalleryCell* c : cell) c->Refresh();
  // Seen: the menu's mark goes; the cells keep theirs while the gallery is open.
  ToggleExclamationMarks(false);
}

void GalleryManager::OnClosed() {
  for (GalleryCell* c : cell) {
    if (c->exclamationImage) c->exclamationImage->SetActive(false);
  }
}

void GalleryManager::OnLanguageChanged() {
  for (GalleryCell* c : cell) c->Refresh();
}

// Does not ask IsUnlocked: for taps the lock is the cell button's interactable state, set in
// Refresh. While no cells are built the mark step is skipped and the event is still raised.
void GalleryManager::LoadScene(std::int32_t index) {
  if (index < 0 || index >= kStoryCount) return;
  GalleryCell* target = static_cast<std::size_t>(index) < cell.size() ? cell[static_cast<std::size_t>(index)] : nullptr;
  if (target && target->exclamationImage) target->exclamationImage->SetActive(false);
  OnPlayStory().Invoke(index);
}

// The overloads differ only in argument type: an integer, even 0, picks this one and turns marks
// on, while a bool picks the one below, which touches the menu's mark only.
void GalleryManager::ToggleExclamationMarks(std::int32_t zoneIndex) {
  ToggleExclamationMarks(true);
  if (zoneIndex >= 0 && static_cast<std::size_t>(zoneIndex) < cell.size()) {
    if (GameObject* mark = cell[static_cast<std::size_t>(zoneIndex)]->exclamationImage) mark->SetActive(true);
  }
}

void GalleryManager::ToggleExclamationMarks(bool isOn) {
  if (exclamationMark && exclamationMark->gameObject().activeSelf() != isOn) exclamationMark->gameObject().SetActive(isOn);
  // Called even when the mark did not change, after the mark has its new state.
  if (UIManager* ui = UIManager::Instance()) ui->ToggleMenuIconNoti();
}

// The argument is used as a story number, not a zero-based zone: the same value indexes
// galleryStatus, the event and the cells. The record is written before the redraw below so that
// IsUnlocked already sees the story as reached.
void GalleryManager::ShowCutSceneAndToggleNotification(std::int32_t zoneIndex) {
  if (PlayerManager* player = PlayerManager::Instance()) {
    std::vector<bool>& reached = player->galleryStatus();
    if (zoneIndex >= 0 && static_cast<std::size_t>(zoneIndex) < reached.size()) {
      reached[static_cast<std::size_t>(zoneIndex)] = true;
    }
  }
  LoadScene(zoneIndex);
  // Must follow LoadScene, which switches the cell's mark off; the other way round the new mark
  // would vanish at once.
  ToggleExclamationMarks(zoneIndex);
  if (isOpen()) {
    for (GalleryCell* c : cell) c->Refresh();
  }
}

void GalleryManager::OpenEncyclopedia() {
  if (WikipediaManager* wiki = WikipediaManager::Instance()) wiki->Open();
}

}  // namespace zoomix
