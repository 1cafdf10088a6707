// What the operator may give for a redeem code: payout lists, codes and expiry dates.
#include <gtest/gtest.h>

#include "server/RedeemCodes.h"

namespace zoomix::cloud {
namespace {

TEST(CloudPayouts, GoodListsAreStoredWithTextAmounts) {
  // The stored text has its keys in alphabetical order and the payouts in the order given. The
  // number 1500 becomes the text "1500", while amounts that came as text keep their form.
  EXPECT_EQ(CheckPayouts(R"([{"type":0,"id":1,"amount":1500},{"type":0,"id":0,"amount":"2.5"},{"type":1,"id":42,"amount":"3"}])"),
            R"([{"amount":"1500","id":1,"type":0},{"amount":"2.5","id":0,"type":0},{"amount":"3","id":42,"type":1}])");
}

// Payouts are counted from 0, so a good first payout followed by a bad second one is reported as
// payouts[1]. 1e400 is beyond a double (about 1.8e308) and counts as no number, while 1e39 can be
// read and is refused for its size.
TEST(CloudPayouts, BadListsNameThePayoutAndKey) {
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {"nope", "payouts: not JSON"},
      {"[]", "payouts: want a non-empty list of payouts"},
      {R"([{"type":0,"id":1}])", "payouts[0].amount: missing"},
      {R"([{"type":2,"id":1,"amount":"1"}])", "payouts[0].type: want 0 (currency) or 1 (item)"},
      {R"([{"type":0,"id":5,"amount":"1"}])", "payouts[0].id: want 0 (diamond) or 1 (gold)"},
      {R"([{"type":0,"id":1,"amount":"1"},{"type":0,"id":1,"amount":"NaN"}])", "payouts[1].amount: \"NaN\" is not above 0"},
      {R"([{"type":0,"id":1,"amount":"inf"}])", "payouts[0].amount: \"inf\" is not above 0"},
      {R"([{"type":0,"id":1,"amount":"-4"}])", "payouts[0].amount: \"-4\" is not above 0"},
      {R"([{"type":0,"id":1,"amount":"12abc"}])", "payouts[0].amount: \"12abc\" is not a decimal number"},
      {R"([{"type":0,"id":1,"amount":"1e400"}])", "payouts[0].amount: \"1e400\" is not a decimal number"},
      {R"([{"type":0,"id":1,"amount":"1e39"}])", "payouts[0].amount: \"1e39\" is larger than the game's currencies hold"},
      {R"([{"type":1,"id":0,"amount":"1"}])", "payouts[0].id: want a catalogue item id above 0"},
      {R"([{"type":1,"id":3,"amount":"1.5"}])", "payouts[0].amount: an item payout wants a whole number from 1 to 1000"},
  };
  for (const auto& c : cases) {
    try {
      CheckPayouts(c.json);
      // Reached when CheckPayouts returns without throwing. An exception of another type than
      // BadValue is not caught here and fails the test too.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const BadValue& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.json;
    }
  }
}

TEST(CloudPayouts, CodesAreUpperCaseLettersDigitsDashAndUnderscore) {
  EXPECT_EQ(NormalizeCode("summer-2025_a"), "SUMMER-2025_A");
  for (const char* bad : {"", "HAS SPACE", "ÜBER", "A;DROP", "x\n"}) EXPECT_THROW(NormalizeCode(bad), BadValue) << bad;
  // Each of the 65 letters is allowed, so the length alone is the reason for the refusal.
  EXPECT_THROW(NormalizeCode(std::string(65, 'A')), BadValue);
}

TEST(CloudPayouts, ExpiryIsADayStartOrAnInstantInUtc) {
  // A bare date means 00:00:00 UTC of that day. The instant on the next line is 3 * 3600 + 4 * 60
  // + 5 = 11045 seconds later.
  EXPECT_EQ(ParseExpiry("2030-01-02"), 1893542400);
  EXPECT_EQ(ParseExpiry("2030-01-02T03:04:05Z"), 1893553445);
  EXPECT_EQ(FormatUtc(1893553445), "2030-01-02T03:04:05Z");
  EXPECT_EQ(ParseExpiry("2028-02-29"), 1835395200);
  // Days that do not exist are refused, not carried over into the next month. Month and day need
  // two digits, a time needs its Z, and a trailing space is not trimmed.
  for (const char* bad : {"2030-02-30", "2029-02-29", "2030-13-01", "2030-1-2", "tomorrow", "2030-01-02T03:04:05",
                          "2030-01-02T25:00:00Z", "2030-01-02 "}) {
    EXPECT_THROW(ParseExpiry(bad), BadValue) << bad;
  }
}

}  // namespace
}  // namespace zoomix::cloud
