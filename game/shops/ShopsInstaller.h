// ShopsInstaller: puts the shops into the gameplay scene: ShopConfig, the animal shop, the upgrade
// shop with its tree page and the dressing room. The main screen's bottom bar opens them.
#pragma once

namespace zoomix {

// Adds the shop managers.
void InstallShops();

}  // namespace zoomix
