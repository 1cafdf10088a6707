// The scripted player's rewards: it claims every achievement that has a reward waiting once the
// achievements button is usable, and spins the lucky wheel's free spin once a day once the wheel's
// button is on the main screen, through the wheel panel as a player does (open, spin, wait for the
// wheel to stop, continue, close).
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/AutoPlayer.h"
#include "game/progress/AchievementManager.h"
#include "game/screens/LuckyWheelManager.h"
#include "game/screens/UIManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

// Game seconds the wheel panel gets to shut before the player taps its close button again.
constexpr double kWheelCloseWait = 3.0;

}  // namespace

bool AutoPlayer::ClaimAchievement() {
  AchievementManager* achievements = AchievementManager::Instance();
  const UIManager* ui = UIManager::Instance();
  if (!achievements || !ui || !ui->AchivementButton || !ui->AchivementButton->IsInteractable()) return false;
  if (!achievements->HasAnyUnclaimed()) return false;
  // The panel's list, as the player sees it: claimable records come first.
  for (const Achievement* a : achievements->LoadData()) {
    if (!a || !a->HasUnclaimedReward()) continue;
    const std::string code = a->ShortCode;
    const std::int32_t level = a->GetCurrentLevel();
    const std::int32_t reward = a->GetCurrentReward();
    if (!achievements->Claim(code)) continue;
    ++achievementsClaimed;
    achievementDiamonds += reward;
    Milestone("achievement " + code + " level " + std::to_string(level + 1) + " claimed, " + std::to_string(reward) +
              " diamonds");
    return true;
  }
  return false;
}

bool AutoPlayer::SpinFreeWheel() {
  LuckyWheelManager* wheel = LuckyWheelManager::Instance();
  const UIManager* ui = UIManager::Instance();
  PlayerManager* player = PlayerManager::Instance();
  if (!wheel || !ui || !player) return false;
  if (wheel->panelShown()) {
    // One step of the panel per look: wait while it turns or its prize effect plays.
    if (wheel->spinning || wheel->effectRunning()) return true;
    if (wheel->RewardSpinPanel && wheel->RewardSpinPanel->activeSelf()) {
      if (!wheelPrizeNoted_) {
        wheelPrizeNoted_ = true;
        Milestone("free wheel spin won " + wheel->rewardShownText);
      }
      wheel->ContinueButtonEffects();
      return true;
    }
    // The panel shrinks away in its closing effect; asking again would start the effect over.
    if (Time::timeAsDouble() >= wheelCloseAsked_ + kWheelCloseWait) {
      wheelCloseAsked_ = Time::timeAsDouble();
      wheel->Close();
    }
    return true;
  }
  const Image* button = ui->luckySpinButton;
  const bool shown = button && button->gameObject().activeInHierarchy();
  if (!shown || player->LuckySpinSaveData().FREE_SPIN <= 0) return false;
  wheel->Open();
  wheel->SpinFree();
  if (!wheel->spinning) return true;  // the panel is up; it closes at the next look
  ++wheelSpins;
  wheelPrizeNoted_ = false;
  return true;
}

}  // namespace zoomix
