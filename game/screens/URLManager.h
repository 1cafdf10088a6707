// URLManager: the addresses the settings open (this game's store page, the support page) and the
// maker's other pages, which nothing opens yet. They are settings of the build.
#pragma once

namespace zoomix::URLManager {

inline constexpr const char* URL_MainWebsite = "https://zoomix.example.org/";
inline constexpr const char* URL_Social = "https://zoomix.example.org/community";
inline constexpr const char* URL_Support = "https://zoomix.example.org/support";
inline constexpr const char* URL_Pipkin_Android = "https://play.google.com/store/apps/details?id=org.example.zoomix";
inline constexpr const char* URL_Pipkin_IOS = "https://apps.apple.com/app/zoomix/id0000000000";

}  // namespace zoomix::URLManager
