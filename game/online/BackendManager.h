// BackendManager: the game's door to the cloud backend, kept for the whole run (a second one
// removes itself). It signs in to the backend with the social login's access token, uploads the
// cloud save ("SavePlayer", durable: kept in the outbox until delivered) every time the app goes
// to the background (a desktop quit counts: it waits a moment for the upload), downloads it
// ("LoadPlayer"), and redeems codes ("ActivateRedeem", not durable). The login rules that decide
// between the device copy and the cloud copy are BackendLogin's.
//
// OnUpdateAuthStatus is raised at the first frame and whenever the sign-in state changes; whoever
// shows a login or logout button listens (and draws it from IsAuthenticated when it opens).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/online/BackendCloudRecord.h"
#include "platform/backend/BackendClient.h"

namespace zoomix {

class BackendManager : public Component, public Singleton<BackendManager> {
 public:
  static constexpr const char* kUnauthorizedText = "Unauthorized...Upload failed";
  static constexpr const char* kSaveSuccessText = "Save data success...";
  static constexpr const char* kUnreachableText = "Cloud: the server cannot be reached; playing offline";

  Event<> OnUpdateAuthStatus;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  bool IsAuthenticated() const;
  // Does nothing when already signed in (the callback is not called).
  void AuthenticateWithSocial(const std::string& access_token, BackendClient::AuthCallback callback);
  void Logout();
  void UploadSaveData();
  // The callback hears only a readable cloud copy; errors and unreadable copies are logged.
  void DownloadSaveData(std::function<void(const DownloadedCopy&)> callback);
  // Signed out: starts the login flow instead. Otherwise `onError` gets the error name of a refused
  // code, `onPayout` each payout object of the answer in order.
  void ActivateRedeemCode(const std::string& code, std::function<void(const std::string&)> onError,
                          std::function<void(const nlohmann::json&)> onPayout);

  BackendClient* client() const { return client_.get(); }
  // Replaces the client (tests); the manager owns it.
  void SetClient(std::unique_ptr<BackendClient> client);

  // How the game starts over (the scene layer sets it: the gameplay scene loads anew).
  static void SetRestartGame(std::function<void()> restart);
  static void RestartGame();
  // Tells the player once (per run of trouble) that the server cannot be reached.
  void TellUnreachable();

 private:
  std::unique_ptr<BackendClient> client_;
  bool unreachableTold_ = false;
  std::optional<bool> authTold_;  // IsAuthenticated when OnUpdateAuthStatus was last raised
};

}  // namespace zoomix
