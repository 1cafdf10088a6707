// AssetArrival: whether every baked asset is there to be read. A desktop build reads them from disk,
// so they always are; the browser page starts with the few the first screens need and fetches the
// larger pictures (atlas pages, world backgrounds) while the game runs (engine/web). A scene that
// reads the whole atlas folder waits for this first.
#pragma once

namespace zoomix::asset_arrival {

bool AllPresent();

}  // namespace zoomix::asset_arrival
