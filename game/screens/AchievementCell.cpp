/*
 * Turns one achievement record into the texts, stars, bar and button of a list row. Build makes an
 * empty row; UpdateContent gives it a code, and UpdateUI looks the record up and sets each part.
 * Claim changes nothing in the row itself and leaves that to the refill that follows. A row can be
 * filled again for another code, so each part that one state switches off is set again in the
 * others.
 */
#include "game/screens/AchievementCell.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/localize/Localization.h"
#include "game/progress/AchievementManager.h"
#include "game/screens/InterfaceKit.h"
#include "game/state/Helper.h"

namespace zoomix {

namespace K = InterfaceKit;

namespace {

// Whole number with thousands separators ("12,345").
std::string Grouped(std::uint64_t value) {
  std::string digits = std::to_string(value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits left are a multiple of three: in 12345, i = 2
    // leaves 3 and gives 12,345. The i > 0 test keeps 123 from becoming ,123.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Each capital X is replaced, not just the first, so a description cannot use that letter for
// anything but its number.
std::string ReplaceX(const std::string& text, const std::string& value) {
  std::string out;
  for (char ch : text) {
    if (ch == 'X') {
      out += value;
    } else {
      out += ch;
    }
  }
  return out;
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

bool SameNoCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal takes no end for b and would read past a
  // shorter one. The casts are needed because std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The delivery time of a zone at a spawn-time level, clamped to the levels the table has.
std::string SpawnTimeAt(std::size_t zone, std::uint64_t level) {
  const ItemManager* items = ItemManager::Instance();
  // Without a table for the zone the bare level number is shown, so the description still has a
  // value in it.
  if (!items || zone >= items->powerUpData().spawnTime.size()) return std::to_string(level);
  const std::vector<float>& times = items->powerUpData().spawnTime[zone];
  if (times.empty()) return std::to_string(level);
  // The table is known not to be empty, so size() - 1 cannot wrap. Level 12 in a table of 10 reads
  // entry 9.
  const std::size_t at = static_cast<std::size_t>(std::min<std::uint64_t>(level, times.size() - 1));
  // Adding a half before the cut to a whole number rounds to the nearest: 4.6 gives 5 and 4.4
  // gives 4. Negative times become 0 first, as converting them to unsigned would be undefined.
  return Grouped(static_cast<std::uint64_t>(std::max(0.0f, times[at]) + 0.5f));
}

// Finds the animal by name, ignoring case, and returns its id as text. A name the catalog does not
// have comes back unchanged.
std::string SpeciesIdOf(const std::string& name) {
  if (const AnimalManager* animals = AnimalManager::Instance()) {
    for (const AnimalData& a : animals->AnimalDatas()) {
      if (SameNoCase(a.animalType.name, name)) return std::to_string(a.animalType.id);
    }
  }
  return name;
}

}  // namespace

std::string AchievementCell::FetchLocalizeText(const std::string& IDText) {
  if (IDText.empty()) return IDText;
  const Localization* texts = Localization::Instance();
  // Without a Localization the key itself is shown.
  return texts ? texts->GetText(IDText) : IDText;
}

std::string AchievementCell::DescriptionOf(const Achievement& a) {
  // A completed record has no current level to describe, so it leaves before the target and the
  // level list are read.
  if (a.IsCompleted()) return "";
  const std::uint64_t target = a.CurrentTarget();
  const std::string text = FetchLocalizeText(a.description);
  const std::string& code = a.ShortCode;
  if (Contains(code, "AC22") || Contains(code, "AC23")) return ReplaceX(text, Helper::ShortString(target, 2));
  if (code == "AC26" || code == "AC27" || code == "AC28") {
    // The fourth character of the code picks the zone: '6' - '6' is 0 for AC26, then 1 for AC27
    // and 2 for AC28. The exact comparison above keeps the index within 0..2.
    return ReplaceX(text, SpawnTimeAt(static_cast<std::size_t>(code[3] - '6'), target));
  }
  if (code == "AC16" || code == "AC18") {
    // These two codes fill in the level's own step instead of CurrentTarget().
    return ReplaceX(text, std::to_string(a.achievementLevel[static_cast<std::size_t>(a.GetCurrentLevel())].step));
  }
  const std::string animal = a.GetCurrentAnimalName();
  // A level that names an animal shows that animal's id in place of the X; the others show the
  // target number.
  return ReplaceX(text, animal.empty() ? std::to_string(target) : SpeciesIdOf(animal));
}

std::string AchievementCell::ProgressLabelOf(const Achievement& a) {
  // Both sides are the claimed sum, so a finished record reads as full, such as 50/50.
  if (a.IsCompleted()) return std::to_string(a.ClaimedSum()) + "/" + std::to_string(a.ClaimedSum());
  const std::uint64_t target = a.CurrentTarget();
  if (Contains(a.ShortCode, "AC22") || Contains(a.ShortCode, "AC23")) {
    return Helper::ShortString(a.currentStep, 0) + "/" + Helper::ShortString(target, 0);
  }
  return Grouped(a.currentStep) + "/" + std::to_string(target);
}

void AchievementCell::UpdateContent(const std::string& code) {
  shortCode = code;
  UpdateUI();
}

void AchievementCell::UpdateStars(std::int32_t lv) {
  const AchievementManager* manager = AchievementManager::Instance();
  const Achievement* a = manager ? manager->Find(shortCode) : nullptr;
  // A missing record counts as zero levels, which hides every star.
  const std::int32_t levels = a ? a->LevelCount() : 0;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    const bool shown = static_cast<std::int32_t>(i) < levels;
    stars[i]->gameObject().SetActive(shown);
    if (!shown) continue;
    // With 5 levels and lv 2, stars 0 and 1 are yellow, 2 to 4 grey, and the rest hidden.
    const bool claimed = static_cast<std::int32_t>(i) < lv;
    stars[i]->SetSprite(K::Sprite(claimed ? "STAR_YELLOW" : "STAR_GREY"));
    stars[i]->SetColor(claimed ? Color(1, 0.82f, 0.25f) : Color(0.6f, 0.6f, 0.6f));
  }
}

void AchievementCell::UpdateUI() {
  const AchievementManager* manager = AchievementManager::Instance();
  const Achievement* a = manager ? manager->Find(shortCode) : nullptr;
  // With no record for the code, the row keeps whatever it showed before.
  if (!a) return;
  const std::string font = K::OrdinaryFont();
  achievementName->SetFont(font);
  achievementName->SetText(FetchLocalizeText(a->aName));
  reward->SetText(std::to_string(a->GetCurrentReward()));
  UpdateStars(a->GetCurrentLevel());
  achievementDescription->SetFont(font);
  achievementDescription->SetText(DescriptionOf(*a));
  progressLabel->SetText(ProgressLabelOf(*a));
  if (a->IsCompleted()) {
    progressBar->SetFillAmount(1.0f);
    btnClaim->gameObject().SetActive(false);
    progressHolder->SetActive(true);
    markCompleted->SetActive(true);
    rewardPlaceholder->SetActive(false);
    return;
  }
  rewardPlaceholder->SetActive(true);
  markCompleted->SetActive(false);
  const std::uint64_t target = a->CurrentTarget();
  // The division is done in double because float cannot hold large 64-bit counts exactly. The step
  // may pass the target, so 150 of 100 gives 1.5 and is clamped to a full bar.
  progressBar->SetFillAmount(std::clamp(static_cast<float>(static_cast<double>(a->currentStep) / static_cast<double>(target)), 0.0f, 1.0f));
  // This test and the next are exact opposites, so either the claim button or the bar is shown,
  // not both.
  btnClaim->gameObject().SetActive(a->currentStep >= target);
  progressHolder->SetActive(a->currentStep < target);
}

void AchievementCell::Claim() {
  AchievementManager* manager = AchievementManager::Instance();
  if (!manager) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(MYSFX::ACHIVEMENTREWARD);
  // The manager pays, marks the level and saves; its change event rebuilds and resorts the list.
  manager->Claim(shortCode);
}

GameObject* AchievementCell::Build(Transform* parent) {
  RectTransform* root = RectTransform::Create("AchievementCell", parent);
  root->SetSizeDelta({0, 280});  // the list stretches it across its content
  K::Picture(*root, "PANEL", Color(1.0f, 0.93f, 0.8f));
  auto* cell = root->gameObject().AddComponent<AchievementCell>();

  // The box stretches with the row, so -320 is taken off the row's width. Starting at 30, it ends
  // 290 short of the right edge, which leaves room for the reward and claim boxes that reach 270
  // in from there.
  RectTransform* title = K::Box("Title", root->transform(), {0, 1}, {1, 1}, {0, 1}, {30, -18}, {-320, 60});
  cell->achievementName = K::Label(*title, "", 44, TextAnchor::MiddleLeft);
  cell->achievementName->SetBestFit(true, 26, 44);
  RectTransform* starRow = K::Box("Stars", root->transform(), {0, 1}, {0, 1}, {0, 1}, {30, -82}, {460, 40});
  // All stars are made up front and UpdateStars hides the spare ones. At 44 apart the tenth starts
  // at 396 and ends at 436, inside the 460-wide strip.
  for (std::size_t i = 0; i < kMostStars; ++i) {
    RectTransform* star = K::Box("Star", starRow->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                 {static_cast<float>(i) * 44.0f, 0}, {40, 40});
    Image* image = K::Picture(*star, "STAR_GREY", Color(0.6f, 0.6f, 0.6f));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    cell->stars.push_back(image);
  }
  RectTransform* desc = K::Box("Description", root->transform(), {0, 1}, {1, 1}, {0, 1}, {30, -128}, {-320, 60});
  cell->achievementDescription = K::Label(*desc, "", 34, TextAnchor::MiddleLeft, Color(0.3f, 0.2f, 0.15f), false);
  cell->achievementDescription->SetBestFit(true, 20, 34);

  RectTransform* bar = K::Box("ProgressBar", root->transform(), {0, 0}, {1, 0}, {0, 0}, {30, 26}, {-320, 56});
  K::Picture(*bar, "PROGRESS_BG", Color(0.35f, 0.25f, 0.2f));
  // The fill is a child of this bar, so switching the holder off hides both.
  cell->progressHolder = &bar->gameObject();
  RectTransform* fill = K::Fill("Fill", bar->transform(), 6);
  cell->progressBar = K::Picture(*fill, "PROGRESS_FILL", Color(0.45f, 0.85f, 0.3f));
  // The Filled type lets SetFillAmount cut the picture off at a fraction of its width, with no
  // resizing.
  cell->progressBar->SetType(Image::Type::Filled);
  cell->progressBar->SetFillMethod(Image::FillMethod::Horizontal);
  cell->progressBar->SetRaycastTarget(false);
  // A child of the row and not of the bar, so it stays visible when progressHolder is switched
  // off. Being created after the bar, it draws on top of it.
  RectTransform* label = K::Box("Label", root->transform(), {0, 0}, {1, 0}, {0, 0}, {30, 26}, {-320, 56});
  cell->progressLabel = K::Label(*label, "", 34);

  RectTransform* rewardBox = K::Box("Reward", root->transform(), {1, 1}, {1, 1}, {1, 1}, {-30, -24}, {240, 90});
  cell->rewardPlaceholder = &rewardBox->gameObject();
  RectTransform* icon = K::Box("Diamond", rewardBox->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {80, 80});
  K::Picture(*icon, "DIAMOND_ICON", Color(0.4f, 0.8f, 1.0f))->SetPreserveAspect(true);
  RectTransform* amount = K::Box("Amount", rewardBox->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {90, 0}, {-90, 0});
  cell->reward = K::Label(*amount, "", 48, TextAnchor::MiddleLeft);

  RectTransform* claim = K::Box("Claim", root->transform(), {1, 0}, {1, 0}, {1, 0}, {-30, 20}, {240, 110});
  K::Picture(*claim, "BUTTON_PRIMARY", Color(0.3f, 0.75f, 0.3f));
  Text* claimText = K::Label(*claim, FetchLocalizeText("ACH_CLAIM"), 42);
  claimText->SetBestFit(true, 24, 42);
  cell->btnClaim = K::MakeButton(*claim);
  // The button belongs to the row, so the plain cell pointer is captured on the understanding that
  // both go together.
  cell->btnClaim->onClick().AddListener([cell] { cell->Claim(); });

  RectTransform* done = K::Box("Completed", root->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {260, 120});
  Text* doneText = K::Label(*done, FetchLocalizeText("ACH_DONE"), 44, TextAnchor::MiddleCenter, Color(0.3f, 0.65f, 0.2f), false);
  doneText->SetBestFit(true, 24, 44);
  cell->markCompleted = &done->gameObject();
  cell->markCompleted->SetActive(false);
  return &root->gameObject();
}

}  // namespace zoomix
