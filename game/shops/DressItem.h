// DressItem: the dressing room's cell: the selected species' adult in one element, the element's
// name and description, the species' current production bonus and the bonus table by elements
// owned, and either the prices (not owned), an equip button (owned) or the equipped label.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/shops/AbstractItem.h"

namespace zoomix {

class DressItem : public AbstractItem {
 public:
  enum class DressState : std::int32_t { NotOwn = 0, Owned = 1, Equipped = 2 };

  static constexpr const char* cpsId = "COIN_SECOND";
  static constexpr const char* elementId = "ELEMENT";
  static constexpr const char* elementsId = "ELEMENTS";
  // One colour per bonus row, as six hex digits RGB.
  static const std::vector<std::string>& rewardDetailColors();

  void InitItem() override;
  void DisplayItem() override;
  void GoldClickAction() override;
  void DiamondClickAction() override;
  void OnClickExtra() override { OnClickEquip(); }

  DressState CheckState() const;
  void DisplayButton();
  float GetCurrentPercentage() const;
  void SetCurrentReward();
  void SetRewardDetail();
  void OnClickEquip();

  DressState state = DressState::NotOwn;
  std::string elementNameId;
  std::string elementDescId;
  std::string currentReward;
  std::string rewardDetail;

 private:
  void BuyWith(PaymentType paymentType);
};

// A percentage as the bonus texts write it: no trailing zeros ("2", "2.5").
std::string PercentText(float value);

}  // namespace zoomix
