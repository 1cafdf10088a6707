// WebStorage: hands each file change to the page's storage sync (zoomix-pre.js).
#include "engine/web/WebStorage.h"

#include <emscripten.h>

#include "engine/core/Files.h"

namespace zoomix::web_storage {

void Install() { Files::SetChangeObserver(&RequestSync); }

void RequestSync() {
  EM_ASM({
    if (Module.zoomixSyncStorage) Module.zoomixSyncStorage();
  });
}

}  // namespace zoomix::web_storage
