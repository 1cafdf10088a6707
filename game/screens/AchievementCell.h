// AchievementCell: one row of the achievements panel: title, stars (one per level, yellow when
// claimed), the description with its number filled in, a progress bar with "step/target", the
// current level's diamond reward and its claim button, or the completed mark once every level is
// claimed. It shows the manager's record of its code, looked up afresh on every fill.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/BaseController.h"
#include "game/catalog/AchievementData.h"

namespace zoomix {

class Button;
class GameObject;
class Image;
class Text;
class Transform;

class AchievementCell : public BaseCell<std::string> {
 public:
  static constexpr std::size_t kMostStars = 10;

  void UpdateContent(const std::string& shortCode) override;
  void UpdateUI();
  void Claim();
  void UpdateStars(std::int32_t lv);
  static std::string FetchLocalizeText(const std::string& IDText);
  // The description and the progress label of a record, as the cell shows them.
  static std::string DescriptionOf(const Achievement& a);
  static std::string ProgressLabelOf(const Achievement& a);

  // The cell template for the list.
  static GameObject* Build(Transform* parent);

  Text* achievementName = nullptr;
  Image* progressBar = nullptr;  // filled horizontally from 0 to 1
  GameObject* progressHolder = nullptr;
  Text* progressLabel = nullptr;
  Button* btnClaim = nullptr;
  Text* achievementDescription = nullptr;
  Text* reward = nullptr;
  std::vector<Image*> stars;
  GameObject* markCompleted = nullptr;
  GameObject* rewardPlaceholder = nullptr;
  std::string shortCode;
};

}  // namespace zoomix
