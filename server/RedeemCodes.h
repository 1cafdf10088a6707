// RedeemCodes: the operator's side of redeem codes, checked when a code is added so the game is
// never handed a payout it cannot read. A payout is {"type": 0 currency | 1 item, "id": currency id
// (0 diamond, 1 gold) or catalogue item id, "amount": decimal text}; the file may give the amount
// as a number, which is stored as text.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zoomix::cloud {

class BadValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The payout list as stored and sent; throws BadValue naming the payout and key at fault.
std::string CheckPayouts(const std::string& jsonText);
// Upper case, 1 to 64 of A-Z, 0-9, '-' and '_' (the game sends codes upper case without blanks).
std::string NormalizeCode(const std::string& code);
// "YYYY-MM-DD" (the code expires at the start of that day, UTC) or "YYYY-MM-DDTHH:MM:SSZ".
std::int64_t ParseExpiry(const std::string& text);
// The same form back, for listings.
std::string FormatUtc(std::int64_t unixSeconds);

}  // namespace zoomix::cloud
