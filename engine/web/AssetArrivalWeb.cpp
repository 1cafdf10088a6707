// The browser page's assets: the page asks zoomix-pre.js whether the package fetched after the start
// (zoomix-later.data) is unpacked into the file system. A page built without one answers yes.
#include <emscripten.h>

#include "engine/render/AssetArrival.h"

namespace zoomix::asset_arrival {

bool AllPresent() {
  return EM_ASM_INT({ return Module.zoomixLaterReady ? (Module.zoomixLaterReady() ? 1 : 0) : 1; }) != 0;
}

}  // namespace zoomix::asset_arrival
