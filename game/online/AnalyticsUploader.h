// AnalyticsUploader: sends the analytics and attribution events the local services wrote to the
// cloud server while signed in to the backend. Events are gathered into a batch and handed to the
// backend client (which keeps them in its outbox until the server has stored them) every
// uploadSeconds, as soon as a batch is full, and when the app goes to the background or quits.
// While signed out the newest kMaxBatch events wait for the next sign-in; the logs keep them all.
#pragma once
#include <cstddef>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class AnalyticsUploader : public Component, public Singleton<AnalyticsUploader> {
 public:
  static constexpr std::size_t kMaxBatch = 500;  // the server takes at most 500 a request

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  float uploadSeconds = 30.0f;

  // Hands the waiting events to the backend client when signed in; whether any were sent.
  bool Flush();
  std::size_t waiting() const { return batch_.size(); }

 private:
  void Add(const std::string& name, std::int64_t time, const nlohmann::json& parameters);

  nlohmann::json batch_ = nlohmann::json::array();
  ListenerId recordedListener_ = 0;
  float clock_ = 0.0f;
};

}  // namespace zoomix
