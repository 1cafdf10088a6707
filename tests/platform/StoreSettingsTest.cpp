// The sandbox store's settings file: each key applied or refused with the file and key named, and
// the store's price text.
#include <gtest/gtest.h>

#include "platform/store/StoreSettings.h"

namespace zoomix {
namespace {

// Applies one text that mixes good and bad keys, then checks the resulting fields and the
// complaints separately. Price formatting is tested on its own with amounts that need rounding,
// padding or grouping.
TEST(StoreSettingsTest, KeysApplyAndBadOnesAreNamedAndKeepTheirValue) {
  StoreSettings s;
  const auto problems = StoreSettings::Apply(s, R"({"purchases": "decline", "initialize": "maybe",
      "currencyCode": "EUR", "currencySymbol": 5, "colour": "red", "_note": "ok",
      "prices": {"p.one": 1.5, "p.two": -1, "p.three": "2"}})", "store.json");
  EXPECT_EQ(s.purchases, StoreSettings::Purchases::Decline);
  EXPECT_FALSE(s.initializeFails);
  EXPECT_EQ(s.currencyCode, "EUR");
  EXPECT_EQ(s.currencySymbol, "$");
  // Prices are taken one by one: p.one stays although both its neighbours are refused.
  EXPECT_EQ(s.prices, (std::map<std::string, double>{{"p.one", 1.5}}));
  // One for each bad key; "_note" counts as a remark and adds none.
  ASSERT_EQ(problems.size(), 5u);
  for (const char* key : {"initialize", "currencySymbol", "colour", "prices.p.two", "prices.p.three"}) {
    bool named = false;
    // The complaint must start with the file and key; unlike the ads settings test, order does not
    // matter here.
    for (const std::string& p : problems) named |= p.find(std::string("store.json: ") + key) == 0;
    EXPECT_TRUE(named) << key;
  }
  EXPECT_EQ(StoreSettings::Apply(s, "{oops", "store.json"), std::vector<std::string>{"store.json: not valid JSON"});
  EXPECT_EQ(StoreSettings::Apply(s, "[]", "store.json"), std::vector<std::string>{"store.json: wants a JSON object"});
}

TEST(StoreSettingsTest, PriceTextHasTheSymbolTwoDecimalsAndGroupSeparators) {
  StoreSettings s;
  s.currencySymbol = "€";
  EXPECT_EQ(s.PriceText(1.09), "€1.09");
  EXPECT_EQ(s.PriceText(0), "€0.00");
  // Rounding carries into the whole part: 29.999 becomes 30.00.
  EXPECT_EQ(s.PriceText(29.999), "€30.00");
  EXPECT_EQ(s.PriceText(1234567.5), "€1,234,567.50");
}

}  // namespace
}  // namespace zoomix
