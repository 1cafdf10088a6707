// FakeBackend: a BackendClient for the online tests. It records every event and analytics batch
// it is given and answers each event with the answer set in `next` (on the next frame, as the real
// client does). Installed as the shared client while it lives.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "platform/backend/BackendClient.h"

namespace zoomix::test {

class FakeBackend final : public BackendClient {
 public:
  struct Sent {
    std::string eventKey;
    nlohmann::json attributes;
    Durability durability;
  };

  FakeBackend() { SetShared(this); }
  // The scene's BackendManager puts the real client in place when it is created: a test that
  // boots the scene takes the place back afterwards.
  void Install() { SetShared(this); }
  ~FakeBackend() override { SetShared(nullptr); }

  bool IsAuthenticated() const override { return signedIn; }
  void Connect(const std::string&, AuthCallback) override {}
  void Logout() override { signedIn = false; }
  void SendEvent(const std::string& eventKey, const nlohmann::json& attributes, Durability durability,
                 AnswerCallback callback) override {
    sent.push_back({eventKey, attributes, durability});
    MainThreadQueue::Post([callback, answer = next] {
      if (callback) callback(answer);
    });
  }
  void UploadAnalytics(const nlohmann::json& events, AnswerCallback) override { uploads.push_back(events); }

  // An answer with the payouts {"scriptData": {"data": payouts}}.
  static BackendAnswer Payouts(const nlohmann::json& payouts) {
    return ParseBackendAnswer(200, nlohmann::json{{"scriptData", {{"data", payouts}}}}.dump());
  }
  static BackendAnswer Refused(const std::string& error) {
    return ParseBackendAnswer(409, nlohmann::json{{"errors", {{"error", error}, {"message", "refused"}}}}.dump());
  }

  bool signedIn = true;
  BackendAnswer next;
  std::vector<Sent> sent;
  std::vector<nlohmann::json> uploads;
};

}  // namespace zoomix::test
