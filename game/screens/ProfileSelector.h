// ProfileSelector: after a login finds progress saved online for the account, it shows this
// device's zoo and the saved one side by side (coins per second, diamonds, play time, the last
// animal won) and lets the player keep one. The side with the longer play time is preselected,
// the saved one on a tie. OK hands the choice to the SignInService (keep: upload; take: adopt
// the saved record and restart); closing it without a choice logs out. The online side fills the saved side with
// SetFBProfileData and then calls OpenProfileSelector.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Singleton.h"
#include "game/record/Player.h"
#include "game/screens/MenuPanel.h"

namespace zoomix {

class Image;
class Text;
class Toggle;

class ProfileSelector : public MenuPanel, public Singleton<ProfileSelector> {
 public:
  void Awake() override;
  void OnDestroy() override;

  // "{hours}:{minutes}:{seconds}" without leading zeros; whole days are left out (hours 0..23).
  static std::string FormatPlaytime(std::int64_t seconds);
  // The saved profile is preselected when it has played at least as long as this device.
  static bool PreselectCloud(std::int64_t devicePlaytime, std::int64_t cloudPlaytime);

  Toggle* deviceToggle = nullptr;
  Toggle* cloudToggle = nullptr;
  Text* deviceCoinProd = nullptr;
  Text* deviceDiamond = nullptr;
  Text* devicePlaytime = nullptr;
  Image* deviceLastAnimalImage = nullptr;
  Text* fbCoinProd = nullptr;
  Text* fbDiamond = nullptr;
  Text* fbPlaytime = nullptr;
  Image* fbLastAnimalImage = nullptr;
  std::optional<Player> fbPlayer;
  std::int64_t fbLastsync = 0;

  void SetFBProfileData(const Player& player, std::int64_t lastsync, const std::string& coinprod);
  void OpenProfileSelector();
  void BtnOK_OnClick();
  void BtnClose_OnClick();
  void OnToogleChanged();

 protected:
  const char* PanelName() const override { return "ProfileSelector"; }
  const char* TitleId() const override { return "PROFILE_TITLE"; }
  void Build(RectTransform& content) override;
  void OnClosed() override;

 private:
  struct Side {
    Toggle* toggle = nullptr;
    Text* coinProd = nullptr;
    Text* diamond = nullptr;
    Text* playtime = nullptr;
    Image* lastAnimal = nullptr;
    GameObject* fade = nullptr;
  };
  Side BuildSide(RectTransform& content, const char* name, const char* titleId, float x);
  static void ShowProfile(const Side& side, const Player& player, const std::string& coinProd);

  Side device_, cloud_;
};

}  // namespace zoomix
