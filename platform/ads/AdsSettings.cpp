/*
 * Turns JSON text into AdsSettings in layers: Load starts from the defaults in the struct, then
 * passes each file's text to Apply, which overwrites only the values it accepts. Apply sends the
 * two network objects to ReadNetwork, and numbers at either level end in ReadNumber, which checks
 * type and range. Problems are gathered as text instead of thrown, so one bad key does not stop
 * the rest; Load writes them to the log.
 */
#include "platform/ads/AdsSettings.h"

#include <cmath>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"

namespace zoomix {
namespace {

using Problems = std::vector<std::string>;

// Stream formatting keeps the limits short in messages: 3600, where std::to_string would give
// 3600.000000.
std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

bool IsNote(const std::string& key) { return !key.empty() && key[0] == '_'; }

// Sets `out` from a number within [low, high]; otherwise records why not and leaves `out`.
void ReadNumber(const nlohmann::json& value, const std::string& where, float low, float high, float& out,
                Problems& problems) {
  if (!value.is_number()) {
    problems.push_back(where + ": wants a number");
    return;
  }
  // The range is checked on the double, before narrowing to float. A NaN would pass both
  // comparisons, hence isfinite.
  const double v = value.get<double>();
  if (!std::isfinite(v) || v < low || v > high) {
    problems.push_back(where + ": wants a number from " + Number(low) + " to " + Number(high) + ", not " + value.dump());
    return;
  }
  out = static_cast<float>(v);
}

void ReadNetwork(const nlohmann::json& object, const std::string& where, AdNetworkSettings& network,
                 Problems& problems) {
  if (!object.is_object()) {
    problems.push_back(where + ": wants an object of fillRate, loadSeconds and failRate");
    return;
  }
  for (const auto& [key, value] : object.items()) {
    // A fillRate of 1.5 is reported as the source followed by ": firstNetwork.fillRate: wants a
    // number from 0 to 1, not 1.5".
    const std::string at = where + "." + key;
    if (key == "fillRate") {
      ReadNumber(value, at, 0.0f, 1.0f, network.fillRate, problems);
    } else if (key == "loadSeconds") {
      ReadNumber(value, at, 0.0f, 3600.0f, network.loadSeconds, problems);
    } else if (key == "failRate") {
      ReadNumber(value, at, 0.0f, 1.0f, network.failRate, problems);
    } else if (!IsNote(key)) {
      problems.push_back(at + ": unknown key");
    }
  }
}

}  // namespace

std::vector<std::string> AdsSettings::Apply(AdsSettings& settings, const std::string& text, const std::string& source) {
  Problems problems;
  // Without exceptions, malformed text comes back as a discarded value, which must be tested for
  // before root is used.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    problems.push_back(source + ": not valid JSON");
    return problems;
  }
  if (!root.is_object()) {
    problems.push_back(source + ": wants a JSON object");
    return problems;
  }
  for (const auto& [key, value] : root.items()) {
    const std::string at = source + ": " + key;
    if (key == "videoSeconds") {
      ReadNumber(value, at, 1.0f, 600.0f, settings.videoSeconds, problems);
    } else if (key == "firstNetwork") {
      ReadNetwork(value, at, settings.firstNetwork, problems);
    } else if (key == "secondNetwork") {
      ReadNetwork(value, at, settings.secondNetwork, problems);
    } else if (!IsNote(key)) {
      problems.push_back(at + ": unknown key");
    }
  }
  return problems;
}

AdsSettings AdsSettings::Load() {
  AdsSettings settings;
  auto applyFile = [&settings](const std::string& path) {
    const std::optional<std::string> text = Files::ReadAllText(path);
    if (!text) {
      Log::Error("ads settings: cannot read " + path);
      return;
    }
    for (const std::string& problem : Apply(settings, *text, path)) Log::Error("ads settings: " + problem);
  };
  // Both files write into the same settings, so their order decides: a loadSeconds from the
  // content file survives unless the data file sets it too. A missing data file is normal and is
  // skipped without a log line.
  if (const std::string path = Resources::TextPath(kResourceName); !path.empty()) applyFile(path);
  if (const std::string path = Paths::InData(kDataFileName); Files::Exists(path)) applyFile(path);
  return settings;
}

}  // namespace zoomix
