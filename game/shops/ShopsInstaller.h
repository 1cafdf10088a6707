// ShopsInstaller: puts the shops into the gameplay scene: ShopConfig, the animal shop, the upgrade
// shop with its tree page, the dressing room, and (until the main screen's bottom bar opens them)
// ShopBar, a small bar of three shop buttons with their new-item marks.
#pragma once

namespace zoomix {

// Adds the shop managers; `withBar` adds the temporary ShopBar as well.
void InstallShops(bool withBar);

}  // namespace zoomix
