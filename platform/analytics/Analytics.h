// Analytics and attribution: the two reporting services the game notifies, one-way. The analytics
// service takes custom events (a name and a parameter object); the attribution service takes
// milestone events identified by a token, with optional revenue, transaction id and callback
// parameters. On a desktop both append one JSON line per event to a log in the data folder
// (analytics.log, attribution.log); OnRecorded tells listeners (the backend upload) what was
// written. Main thread only.
//
//   Analytics::Service().CustomEvent("IAP_OnPurchaseFailed", {{"reason", "UserCancelled"}});
//   Analytics::Attribution().TrackEvent({"store_purchase", 4.99, "USD", "tx-1", {{"InAppPurchase", "purse"}}});
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace zoomix {

struct AttributionEvent {
  std::string token;
  std::optional<double> revenue;  // with `currency`
  std::string currency;
  std::string transactionId;      // empty: none
  std::map<std::string, std::string> callbackParameters;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // True when the event was accepted (a name and an object of parameters).
  virtual bool CustomEvent(const std::string& name, const nlohmann::json& parameters) = 0;
};

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
};

class Analytics {
 public:
  static constexpr const char* kAnalyticsLog = "analytics.log";
  static constexpr const char* kAttributionLog = "attribution.log";

  // The services of this run: the local logs unless replaced.
  static AnalyticsService& Service();
  static AttributionService& Attribution();
  // Replaces a service (nullptr: back to the local one).
  static void SetService(std::unique_ptr<AnalyticsService> service);
  static void SetAttribution(std::unique_ptr<AttributionService> service);

  // Every event a local service wrote: its name ("Attribution" for attribution events), the Unix
  // seconds and the parameters as written.
  static Event<const std::string&, std::int64_t, const nlohmann::json&>& OnRecorded();
};

// The desktop services: one line {"time": unix seconds, "event": name, "parameters": {...}} per
// event, appended to the log in the data folder and flushed.
class LocalAnalytics final : public AnalyticsService {
 public:
  bool CustomEvent(const std::string& name, const nlohmann::json& parameters) override;
};

class LocalAttribution final : public AttributionService {
 public:
  void TrackEvent(const AttributionEvent& event) override;
};

}  // namespace zoomix
