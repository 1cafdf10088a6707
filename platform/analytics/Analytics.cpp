/*
 * Writes game events to JSON-line logs and tells listeners about them. Analytics hands out the
 * current service, creating the local one when its slot is empty; the local services turn an event
 * into a parameter object and pass it to Record, which stamps the time, has AppendLine write the
 * line, and then raises OnRecorded.
 */
#include "platform/analytics/Analytics.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace zoomix {
namespace {

std::unique_ptr<AnalyticsService>& AnalyticsSlot() {
  static std::unique_ptr<AnalyticsService> service;
  return service;
}

std::unique_ptr<AttributionService>& AttributionSlot() {
  static std::unique_ptr<AttributionService> service;
  return service;
}

// A log past this size is moved to "<name>.1" (replacing the older one) and started again, so the
// logs of a long-running game stay bounded.
constexpr long kMaxLogBytes = 4L * 1024 * 1024;

// Appends one line; a log that cannot be written is reported once per run, the game goes on.
void AppendLine(const std::string& fileName, const std::string& line) {
  const std::string path = Paths::InData(fileName);
  // Append mode creates the file if it is missing. The seek to the end makes ftell give the size;
  // it is checked before the write, so a log can pass 4 MiB by its last line.
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file && std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) > kMaxLogBytes) {
    // Closed before the rename, which Windows refuses for an open file.
    std::fclose(file);
    Files::Rename(path, path + ".1");
    file = std::fopen(path.c_str(), "ab");
  }
  if (!file) {
    static bool told = false;
    if (!told) Log::Warning("analytics: cannot append to " + path);
    told = true;
    return;
  }
  std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
  std::fclose(file);
}

void Record(const std::string& fileName, const std::string& name, const nlohmann::json& parameters) {
  const std::int64_t now = Clock::UnixSecondsNow();
  // Dumped with indent -1, the JSON has no line breaks, which keeps one event to a line.
  nlohmann::json line = {{"time", now}, {"event", name}, {"parameters", parameters}};
  // Invalid UTF-8 in a parameter must not stop the game: it is written replaced.
  AppendLine(fileName, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  Analytics::OnRecorded().Invoke(name, now, parameters);
}

}  // namespace

AnalyticsService& Analytics::Service() {
  auto& slot = AnalyticsSlot();
  if (!slot) slot = std::make_unique<LocalAnalytics>();
  return *slot;
}

AttributionService& Analytics::Attribution() {
  auto& slot = AttributionSlot();
  if (!slot) slot = std::make_unique<LocalAttribution>();
  return *slot;
}

// The old service is destroyed here, so a reference obtained earlier from Service() must not be
// used afterwards. After nullptr the next Service() call creates a local one.
void Analytics::SetService(std::unique_ptr<AnalyticsService> service) { AnalyticsSlot() = std::move(service); }
void Analytics::SetAttribution(std::unique_ptr<AttributionService> service) { AttributionSlot() = std::move(service); }

Event<const std::string&, std::int64_t, const nlohmann::json&>& Analytics::OnRecorded() {
  static Event<const std::string&, std::int64_t, const nlohmann::json&> event;
  return event;
}

bool LocalAnalytics::CustomEvent(const std::string& name, const nlohmann::json& parameters) {
  // Null means no parameters and is logged as {}; arrays and plain values are refused, as is an
  // empty name.
  if (name.empty() || !(parameters.is_object() || parameters.is_null())) return false;
  Record(Analytics::kAnalyticsLog, name, parameters.is_null() ? nlohmann::json::object() : parameters);
  return true;
}

void LocalAttribution::TrackEvent(const AttributionEvent& event) {
  nlohmann::json parameters = {{"token", event.token}};
  // Currency is written only along with a revenue, even if the event has one set.
  if (event.revenue) {
    parameters["revenue"] = *event.revenue;
    parameters["currency"] = event.currency;
  }
  if (!event.transactionId.empty()) parameters["transactionId"] = event.transactionId;
  if (!event.callbackParameters.empty()) parameters["callbackParameters"] = event.callbackParameters;
  Record(Analytics::kAttributionLog, "Attribution", parameters);
}

}  // namespace zoomix
