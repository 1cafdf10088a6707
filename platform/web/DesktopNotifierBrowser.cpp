// The browser build's DesktopNotifier: a page has no session bus; a due reminder is logged by the
// scheduler and dropped, as on a desktop without a notification service.
#include "platform/notifications/DesktopNotifier.h"

namespace zoomix {

bool DesktopNotifier::Show(const std::string&, const std::string&, const std::string&, bool, std::string* error) {
  if (error) *error = "the browser build shows no desktop notifications";
  return false;
}

}  // namespace zoomix
