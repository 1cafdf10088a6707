/*
 * Turns JSON text into store settings and formats prices. Load starts from the built-in defaults
 * and runs Apply on the content file and then on the data folder's file, so later values replace
 * earlier ones. Apply sends each key to a small reader that checks the value before storing it.
 * Problems are collected as text and logged by Load, so one bad value does not stop the rest.
 */
#include "platform/store/StoreSettings.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"

namespace zoomix {
namespace {

using Problems = std::vector<std::string>;

bool IsNote(const std::string& key) { return !key.empty() && key[0] == '_'; }

void ReadText(const nlohmann::json& value, const std::string& where, std::size_t maxLength, std::string& out,
              Problems& problems) {
  // The limit counts bytes, not characters: "€" takes three bytes in UTF-8, so two of them fit
  // into 8 bytes and three do not. On a problem `out` is left alone.
  if (!value.is_string() || value.get<std::string>().size() > maxLength) {
    problems.push_back(where + ": wants a text of at most " + std::to_string(maxLength) + " bytes");
    return;
  }
  out = value.get<std::string>();
}

void ReadPrices(const nlohmann::json& value, const std::string& where, std::map<std::string, double>& out,
                Problems& problems) {
  if (!value.is_object()) {
    problems.push_back(where + ": wants an object of store ids and prices");
    return;
  }
  for (const auto& [id, price] : value.items()) {
    if (IsNote(id)) continue;
    // A value that is not a number becomes -1, so the range test below rejects it with the same
    // message. Zero is a valid price.
    const double p = price.is_number() ? price.get<double>() : -1.0;
    if (!std::isfinite(p) || p < 0.0 || p > 1e6) {
      problems.push_back(where + "." + id + ": wants a price from 0 to 1000000, not " + price.dump());
      continue;
    }
    // Entries are merged one by one: a data file that prices a single product keeps the other
    // prices from the content file.
    out[id] = p;
  }
}

void ReadTitles(const nlohmann::json& value, const std::string& where, std::map<std::string, std::string>& out,
                Problems& problems) {
  if (!value.is_object()) {
    problems.push_back(where + ": wants an object of store ids and titles");
    return;
  }
  for (const auto& [id, title] : value.items()) {
    if (IsNote(id)) continue;
    std::string text;
    // Read into a local text first, so a rejected or empty title leaves an earlier one in place.
    ReadText(title, where + "." + id, 80, text, problems);
    if (!text.empty()) out[id] = text;
  }
}

}  // namespace

std::vector<std::string> StoreSettings::Apply(StoreSettings& settings, const std::string& text,
                                              const std::string& source) {
  Problems problems;
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // Text that does not parse, or is not an object, returns before any setting is touched.
  if (root.is_discarded()) return {source + ": not valid JSON"};
  if (!root.is_object()) return {source + ": wants a JSON object"};
  for (const auto& [key, value] : root.items()) {
    const std::string at = source + ": " + key;
    if (key == "purchases") {
      static const std::map<std::string, Purchases> kinds = {{"dialog", Purchases::Dialog},
                                                             {"approve", Purchases::Approve},
                                                             {"cancel", Purchases::Cancel},
                                                             {"decline", Purchases::Decline}};
      // A value that is not a string is treated like an unknown word, because get<std::string>()
      // would throw on it.
      const auto found = value.is_string() ? kinds.find(value.get<std::string>()) : kinds.end();
      if (found == kinds.end()) {
        problems.push_back(at + ": wants \"dialog\", \"approve\", \"cancel\" or \"decline\", not " + value.dump());
      } else {
        settings.purchases = found->second;
      }
    } else if (key == "initialize") {
      // Comparing a JSON value of another type with a text gives false, so numbers and null end in
      // the problem branch.
      if (value == "succeed" || value == "fail") {
        settings.initializeFails = value == "fail";
      } else {
        problems.push_back(at + ": wants \"succeed\" or \"fail\", not " + value.dump());
      }
    } else if (key == "currencyCode") {
      ReadText(value, at, 8, settings.currencyCode, problems);
    } else if (key == "currencySymbol") {
      ReadText(value, at, 8, settings.currencySymbol, problems);
    } else if (key == "prices") {
      ReadPrices(value, at, settings.prices, problems);
    } else if (key == "titles") {
      ReadTitles(value, at, settings.titles, problems);
    } else if (!IsNote(key)) {
      problems.push_back(at + ": unknown key");
    }
  }
  return problems;
}

StoreSettings StoreSettings::Load() {
  StoreSettings settings;
  auto applyFile = [&settings](const std::string& path) {
    const std::optional<std::string> text = Files::ReadAllText(path);
    if (!text) {
      Log::Error("store settings: cannot read " + path);
      return;
    }
    for (const std::string& problem : Apply(settings, *text, path)) Log::Error("store settings: " + problem);
  };
  if (const std::string path = Resources::TextPath(kResourceName); !path.empty()) applyFile(path);
  // The data folder's file is optional, so it is tested first; otherwise a missing one would be
  // logged as an error.
  if (const std::string path = Paths::InData(kDataFileName); Files::Exists(path)) applyFile(path);
  return settings;
}

std::string StoreSettings::PriceText(double price) const {
  // Rounding to whole cents comes before the split, so a carry reaches the whole part: 1.999 gives
  // 200 cents and "2.00", not "1.100".
  const long long cents = std::llround(price * 100.0);
  std::string whole = std::to_string(cents / 100);
  // Working from the right keeps the remaining positions valid. For "1234567", i is 4 and then 1,
  // giving "1234,567" and then "1,234,567".
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), ",");
  char fraction[4];
  // The remainder of a price that is not negative is 0 to 99, so two digits and the terminator
  // fit. Padding turns 5 cents into "05".
  std::snprintf(fraction, sizeof fraction, "%02lld", cents % 100);
  return currencySymbol + whole + "." + fraction;
}

}  // namespace zoomix
