/*
 * Builds the shop objects, one game object with one component each, starting with the
 * configuration. Call it once per scene: each call creates a new set of five objects.
 */
#include "game/shops/ShopsInstaller.h"

#include "engine/core/GameObject.h"
#include "game/shops/AnimalShopController.h"
#include "game/shops/DressManager.h"
#include "game/shops/PowerUpShopController.h"
#include "game/shops/ShopConfig.h"
#include "game/shops/UpgradeShopController.h"

namespace zoomix {

void InstallShops() {
  // ShopConfig is created first, ahead of the shop controllers and the dressing room.
  GameObject::Create("ShopConfig")->AddComponent<ShopConfig>();
  GameObject::Create("AnimalShopController")->AddComponent<AnimalShopController>();
  // The tree list first: the power-up shop's panel hosts it.
  GameObject::Create("UpgradeShopController")->AddComponent<UpgradeShopController>();
  GameObject::Create("PowerUpShopController")->AddComponent<PowerUpShopController>();
  GameObject::Create("DressManager")->AddComponent<DressManager>();
}

}  // namespace zoomix
