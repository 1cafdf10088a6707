// WorldArt: the pictures of the worlds. Backgrounds BG<n> (each a page of its own in
// backgrounds/, loaded by the zone manager when the world is first shown), grounds GROUND<n>
// (atlas "Grounds"), trees TREE<zone>_<level> and the house (atlas "Props"), jails, world and
// zone icons and the jail avatars. Backgrounds are drawn for a 1080 x 1920 screen and stored at
// `scale` of that size.
#pragma once
#include <string>

#include "tools/baker/Looks.h"
#include "tools/baker/Picture.h"
#include "tools/baker/WorldTheme.h"

namespace bake {

constexpr int kBackgroundWidth = 1080, kBackgroundHeight = 1920;

Picture DrawBackground(const WorldTheme& t, int worldIndex, const std::string& name, double scale);
Picture DrawGround(const WorldTheme& t, int worldIndex, const std::string& name, double scale);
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
