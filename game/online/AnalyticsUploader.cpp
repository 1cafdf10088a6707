/*
 * Turns each event that Analytics records into a JSON object in one batch array and hands that
 * array to the shared backend client. The recording listener fills the batch; the frame clock, a
 * full batch, a pause, a quit and the component's end go through the same flush, which leaves the
 * batch as it is while no signed-in client is there.
 */
#include "game/online/AnalyticsUploader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/analytics/Analytics.h"
#include "platform/backend/BackendClient.h"

namespace zoomix {

void AnalyticsUploader::Awake() {
  if (!ClaimInstance()) return;
  Handle<AnalyticsUploader> self(this);
  recordedListener_ = Analytics::OnRecorded().AddListener(
      [self](const std::string& name, std::int64_t time, const nlohmann::json& parameters) {
        if (AnalyticsUploader* u = self.Get()) u->Add(name, time, parameters);
      });
}

void AnalyticsUploader::OnDestroy() {
  if (Instance() != this) return;
  Flush();
  Analytics::OnRecorded().RemoveListener(recordedListener_);
  ReleaseInstance();
}

void AnalyticsUploader::Add(const std::string& name, std::int64_t time, const nlohmann::json& parameters) {
  // While signed out the flush below does nothing and the batch stays at 500, so event 501 pushes
  // out the oldest one first.
  if (batch_.size() >= kMaxBatch) batch_.erase(batch_.begin());
  batch_.push_back({{"name", name}, {"time", time}, {"parameters", parameters}});
  if (batch_.size() >= kMaxBatch) Flush();
}

void AnalyticsUploader::Update() {
  // The clock stands still while nothing waits.
  if (batch_.empty()) return;
  clock_ += Time::unscaledDeltaTime();
  if (clock_ < uploadSeconds) return;
  clock_ = 0.0f;
  Flush();
}

void AnalyticsUploader::OnApplicationPause(bool paused) {
  if (paused) Flush();
}

void AnalyticsUploader::OnApplicationQuit() { Flush(); }

bool AnalyticsUploader::Flush() {
  BackendClient* client = BackendClient::Shared();
  if (batch_.empty() || !client || !client->IsAuthenticated()) return false;
  nlohmann::json events = nlohmann::json::array();
  // Swapping empties batch_ before the upload starts, so later events begin a new batch.
  events.swap(batch_);
  const std::size_t count = events.size();
  client->UploadAnalytics(events, [count](const BackendAnswer& answer) {
    if (answer.HasErrors() && !answer.ShouldRetry()) {
      Log::Warning("analytics: the server refused " + std::to_string(count) + " events: " + answer.error);
    }
  });
  return true;
}

}  // namespace zoomix
