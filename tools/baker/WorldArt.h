// WorldArt: the pictures of the worlds. Backgrounds (BG<n>, 1080 x 1920, one page each in
// backgrounds/ with the world's ground GROUND<n>), trees TREE<zone>_<level>, jails, the house,
// world and zone icons and the jail avatars.
#pragma once
#include <string>

#include "tools/baker/Looks.h"
#include "tools/baker/Picture.h"
#include "tools/baker/WorldTheme.h"

namespace bake {

constexpr int kBackgroundWidth = 1080, kBackgroundHeight = 1920;

Picture DrawBackground(const WorldTheme& t, int worldIndex, const std::string& name);
Picture DrawGround(const WorldTheme& t, int worldIndex, const std::string& name);
Picture DrawTree(const WorldTheme& t, int level, const std::string& name);  // level 1..5
Picture DrawJail(const WorldTheme& t, const std::string& name);
Picture DrawHouse(const std::string& name);
Picture DrawWorldIcon(const WorldTheme& t, int placeInZone, const std::string& name);
Picture DrawZoneIcon(const WorldTheme& t, const std::string& name);
Picture DrawQuestionAvatar(const std::string& name);
Picture DrawDiamondAvatar(const std::string& name);
// A cut diamond centred at (cx, cy) (used by icons, avatars and effects).
void DrawGem(Pen& p, double cx, double cy, double r);

}  // namespace bake
