// The desktop's baked assets are all on disk from the start.
#include "engine/render/AssetArrival.h"

namespace zoomix::asset_arrival {

bool AllPresent() { return true; }

}  // namespace zoomix::asset_arrival
