// PlaceholderTexts: the text ids whose texts the game fills in itself, by replacing every capital
// "X" of the looked-up text with a number or a time: the keeper's offline popup (time away and
// coins collected) and the animal shop's times-bought label. The screens take these ids as their
// defaults, and the content checker holds every language's text of them to the rule that each
// capital X stands alone as the placeholder (at least one, none inside a word), since every X is
// replaced.
#pragma once
#include <array>

namespace zoomix {

inline constexpr const char* kIdleDescTextId = "IDLE_DESC";  // "X" = Helper::TimeFormat(time away)
inline constexpr const char* kXCoinsTextId = "XCOINS";       // "X" = Helper::CurrencyFormat(gold, 2)
inline constexpr const char* kPurchasedTextId = "PURCHASED";  // "X" = Helper::NumberFormat(times, 2)

inline constexpr std::array<const char*, 3> kPlaceholderTextIds{kIdleDescTextId, kXCoinsTextId, kPurchasedTextId};

}  // namespace zoomix
