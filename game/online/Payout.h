// Payout: one reward of a redeem code's answer, read from one JSON object {"type", "id", "amount"}.
// type 0 is a currency (id 0 diamond, 1 gold), type 1 a catalogue item (id the item id); amount is
// decimal text: the currency amount or the number of animals.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zoomix {

enum class RedeemPayoutType : std::int32_t { Currency = 0, Item = 1 };
enum class CurrencyId : std::int32_t { Diamond = 0, Gold = 1 };
enum class RedeemError : std::int32_t { EXPIREDCODE = 0, INVALIDCODE = 1, USEDCODE = 2, NOTUNLOCK = 3 };

struct Payout {
  std::int32_t type = 0;
  std::int32_t id = 0;
  std::string amount;

  // Reads one entry of the answer; none, with `error` saying which key is wrong, when it is not an
  // object with a whole-number "type" and "id" and a text "amount".
  static std::optional<Payout> FromJson(const nlohmann::json& entry, std::string& error);
  // The amount as a number: none unless the whole text is a finite decimal number above 0.
  static std::optional<double> ParseAmount(const std::string& text);
};

}  // namespace zoomix
