// PictureNames: the names of every picture the baker draws that the content tables do not name,
// in one place for the game's code, with the atlas that holds each family. The content names
// (animals, items, zone and world icons, jails, backgrounds, grounds, trees, species avatars)
// come from content/ and are listed, with these, in assets/pictures.json after a bake.
#pragma once
#include <string>

namespace bake {

struct BakeContext;

namespace names {
// Atlas "Jails": the jail pictures (from zoneData), avatars named after species and these two.
inline constexpr const char* kQuestion = "QUESTION";  // avatar of a jail whose baby was never had
inline constexpr const char* kDiamond = "DIAMOND";    // avatar of a zone's last jail
// backgrounds/BG<n>: one page per background BG1..BG15; "Grounds": GROUND1..15; "Props": the trees
// TREE<zone>_<level> (all from zoneData) and:
inline constexpr const char* kHouse = "HOUSE";
// Atlas "Effects" (frames are numbered from 1):
inline constexpr const char* kBasket = "BASKET";           // the closed delivery basket
inline constexpr const char* kSmokePrefix = "SMOKE_";      // SMOKE_1..SMOKE_6, the puff
inline constexpr int kSmokeFrames = 6;
inline constexpr const char* kShadow = "SHADOW";           // soft shadow under an animal
inline constexpr const char* kOwlPrefix = "OWL_FLY_";      // OWL_FLY_1..4, the flying agent's wing beat
inline constexpr int kOwlFrames = 4;
inline constexpr const char* kWalkerPrefix = "KEEPER_WALK_";  // KEEPER_WALK_1..4, the walking agent
inline constexpr int kWalkerFrames = 4;
inline constexpr const char* kCoin = "COIN";
inline constexpr const char* kDiamondIcon = "DIAMOND_ICON";
// Hero attack frames per element: ATTACK_<TAG>_1..6; jail attacked frames: JAIL_HIT_<TAG>_1..4;
// jail break frames JAIL_BREAK_1..6; hero removal effect REMOVER; particles.
inline constexpr int kAttackFrames = 6;
inline constexpr int kJailHitFrames = 4;
inline constexpr int kJailBreakFrames = 6;
inline constexpr const char* kRemover = "REMOVER";
inline constexpr const char* kParticleCoin = "PARTICLE_COIN";
inline constexpr const char* kParticleDiamond = "PARTICLE_DIAMOND";
inline constexpr const char* kParticleSparkle = "PARTICLE_SPARKLE";
inline constexpr const char* kPawPrefix = "PAW_";  // PAW_1..PAW_3 loading paws (white, tinted by the scene)
inline constexpr int kPawFrames = 3;
// Atlas "Interface": BUTTON_PRIMARY, BUTTON_SECONDARY, BUTTON_DISABLED, BUTTON_GOLD,
// BUTTON_DIAMOND, BUTTON_ROUND, BUTTON_CLOSE, PANEL, POPUP, POPUP_HEADER, TAB_ON, TAB_OFF, the shop
// bar icons ICON_ANIMALSHOP, ICON_UPGRADESHOP, ICON_DRESSINGROOM, ICON_DIAMONDSTORE, ICON_ADS,
// ICON_MENU, and COUNTER, PROGRESS_BG, PROGRESS_FILL, STAR_GREY, STAR_YELLOW, NOTIFY_DOT, NEW_MARK,
// WHEEL (eight segments, segment 0 centred at the top, clockwise), WHEEL_POINTER, WHEEL_HUB,
// ICON_DOUBLE, ICON_TIMER, TUTORIAL_HAND.
// Animal atlases, in the order of AnimalManager's animalAtlases: Animals_FIRE, Animals_THUNDER,
// Animals_ICE, Animals_BLADE (Teens and Adults per element), Animals (Babies, Heroes, Golden).
// Other atlases: Items (shop pictures), Worlds (backgrounds), Grounds, Props (trees, house),
// Jails, WorldIcons, ZoneIcons, Effects, Interface.
}  // namespace names

// Writes a JSON list of every baked atlas and background with its picture names.
void WritePictureManifest(const BakeContext& ctx, const std::string& path);

}  // namespace bake
