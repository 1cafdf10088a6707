// DesktopNotifier: shows one notification on the desktop through the freedesktop notification
// service (org.freedesktop.Notifications on the session bus, spoken to with libdbus). Without a
// session bus or without the service it returns false and says why; it never starts a bus itself.
#pragma once
#include <string>

namespace zoomix {

class DesktopNotifier {
 public:
  // Blocks for at most about a second waiting for the service's answer. `error` (when given) says
  // why nothing was shown.
  static bool Show(const std::string& appName, const std::string& title, const std::string& message,
                   bool sound, std::string* error = nullptr);
};

}  // namespace zoomix
