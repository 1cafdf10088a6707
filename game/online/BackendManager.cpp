/*
 * Owns the backend client and carries the cloud save, the sign-in and the code redemption over it.
 * Awake creates the client from the settings and publishes it as the shared one; without a usable
 * address or connection client_ stays null, and everything that needs it then counts as signed
 * out. Requests answer later through callbacks, which hold a handle to the manager and not a bare
 * pointer. Uploading and downloading share a sync time with the login rules, which compare the
 * device's value with the cloud's.
 */
#include "game/online/BackendManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/online/BackendLogin.h"
#include "game/online/OnlineSettings.h"
#include "game/state/MessagePanel.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/UtcTime.h"
#include "platform/backend/BackendAddress.h"
#include "platform/backend/HttpBackendClient.h"

namespace zoomix {
namespace {

// A static inside a function is made on first use, so the restart action can be set before a
// manager exists and outlives each of them.
std::function<void()>& Restart() {
  static std::function<void()> restart;
  return restart;
}

}  // namespace

void BackendManager::SetRestartGame(std::function<void()> restart) { Restart() = std::move(restart); }
void BackendManager::RestartGame() {
  if (Restart()) {
    Restart()();
  } else {
    Log::Warning("Backend: no way to restart the game is set");
  }
}

void BackendManager::Awake() {
  if (!ClaimInstance()) return;
  // Only a root object is marked to survive scene changes; a manager under a parent shares that
  // parent's life.
  if (!gameObject().transform().parent()) DontDestroyOnLoad(&gameObject());
  const OnlineSettings& settings = OnlineSettings::Get();
  const std::string url = settings.backendUrl.empty() ? kDefaultBackendUrl : settings.backendUrl;
  std::string error;
  std::optional<BackendAddress> address = BackendAddress::Parse(url, error);
  // Both failures leave client_ null: a good address without an available connection is logged as
  // information, a bad address as a warning. The game goes on either way.
  if (address && !BackendConnection::IsAvailable(&error)) {
    Log::Info("Backend: " + error + "; online features are off");
  } else if (!address) {
    Log::Warning("Backend address " + url + " " + error + "; online features are off");
  } else {
    BackendClientSettings s;
    s.connection.address = *address;
    s.connection.caCertFile = settings.caCertFile;
    s.outboxPath = Paths::InData("backend_outbox.json");
    client_ = std::make_unique<HttpBackendClient>(std::move(s));
  }
  BackendClient::SetShared(client_.get());
  BackendClient::SetSignInHandler([] { BackendLogin::Start(); });
}

void BackendManager::SetClient(std::unique_ptr<BackendClient> client) {
  // The assignment destroys the old client, so the shared pointer has to be set again right after
  // it.
  client_ = std::move(client);
  BackendClient::SetShared(client_.get());
}

void BackendManager::Update() {
  // Listeners redraw their buttons from IsAuthenticated: they hear of it when it changes.
  const bool authenticated = IsAuthenticated();
  // authTold_ starts empty, and an empty optional equals neither true nor false, so the first
  // frame passes this test even when signed out. Later frames pass only on a change.
  if (authTold_ == authenticated) return;
  authTold_ = authenticated;
  OnUpdateAuthStatus.Invoke();
}

void BackendManager::OnDestroy() {
  if (Instance() != this) return;
  // The shared pointer and the handler go before the client is destroyed, so nobody can fetch a
  // pointer to a dead client. An AnalyticsUploader that ends later finds null and sends nothing.
  BackendClient::SetShared(nullptr);
  BackendClient::SetSignInHandler(nullptr);
  client_.reset();
  ReleaseInstance();
}

void BackendManager::OnApplicationPause(bool paused) {
  if (paused) UploadSaveData();
}

void BackendManager::OnApplicationQuit() {
  // A desktop quits without pausing first: the quit is its move to the background.
  if (!IsAuthenticated()) return;
  UploadSaveData();
  // The upload above only queues the save; this waits for its delivery, for at most the time in
  // the settings.
  if (!client_->Flush(OnlineSettings::Get().quitFlushSeconds)) {
    Log::Info("Cloud save: not delivered yet; it is sent at the next start");
  }
}

bool BackendManager::IsAuthenticated() const { return client_ && client_->IsAuthenticated(); }

void BackendManager::TellUnreachable() {
  // The flag keeps repeated failures to one message until a successful sign-in clears it.
  if (unreachableTold_) return;
  unreachableTold_ = true;
  MessagePanel::Show(kUnreachableText);
}

void BackendManager::AuthenticateWithSocial(const std::string& access_token, BackendClient::AuthCallback callback) {
  // Without a client the callback is not called either, so a caller must not wait for it.
  if (!client_ || IsAuthenticated()) return;
  Handle<BackendManager> self(this);
  client_->Connect(access_token, [self, callback](const AuthenticationResponse& response) {
    // The manager may be gone when the answer comes; then only its own message state is skipped,
    // and the callback still runs.
    if (BackendManager* m = self.Get()) {
      if (response.error == "NETWORK") {
        m->TellUnreachable();
      } else if (!response.HasErrors()) {
        m->unreachableTold_ = false;
      }
    }
    if (!response.HasErrors()) Log::Info("Backend: signed in");
    if (callback) callback(response);
  });
}

void BackendManager::Logout() {
  if (client_) client_->Logout();
}

void BackendManager::UploadSaveData() {
  if (!IsAuthenticated()) {
    Log::Info(kUnauthorizedText);
    return;
  }
  PlayerManager* pm = PlayerManager::Instance();
  if (!pm) {
    Log::Warning("Cloud save: no player record to upload");
    return;
  }
  // One time goes into both the record and LASTSYNC. If this upload has t = 1000 and the cloud
  // still holds 900, the next login with the same account sees 900 against 1000 and offers the
  // profile choice; once delivered, 1000 equals 1000 and the device simply uploads again.
  const std::int64_t t = UtcTime::UnixSecondsNow();
  const nlohmann::json record = BuildCloudRecord(pm->Player(), SerializeAchievementFile(), t, pm->CalculateTotalGoldPerSec());
  // Stored at once, before any answer: a failed upload shows as a mismatch at the next login.
  PlayerPrefsManager::SetLASTSYNC(t);
  Handle<BackendManager> self(this);
  client_->SendEvent("SavePlayer", {{"data", record}}, Durability::Durable, [self](const BackendAnswer& answer) {
    if (!answer.HasErrors()) {
      Log::Info(kSaveSuccessText);
      return;
    }
    Log::Info("Cloud save not taken now: " + answer.error + " " + answer.message);
    // Only a lost connection or a server-side status (500 and up) tells the player; a refusal such
    // as 400 is just logged.
    if (answer.error == "NETWORK" || answer.httpStatus >= 500) {
      if (BackendManager* m = self.Get()) m->TellUnreachable();
    }
  });
}

void BackendManager::DownloadSaveData(std::function<void(const DownloadedCopy&)> callback) {
  if (!IsAuthenticated()) return;
  Handle<BackendManager> self(this);
  client_->SendEvent("LoadPlayer", nlohmann::json::object(), Durability::Durable,
                     [self, callback](const BackendAnswer& answer) {
                       if (answer.HasErrors()) {
                         Log::Info("Cloud load: " + answer.error + " " + answer.message);
                         if (answer.error == "NETWORK") {
                           if (BackendManager* m = self.Get()) m->TellUnreachable();
                         }
                         return;
                       }
                       std::string error;
                       const auto playerData = answer.scriptData.is_object() ? answer.scriptData.find("playerData")
                                                                             : answer.scriptData.end();
                       // The object test comes first, so the iterator is compared only when it
                       // came from a real search.
                       if (!answer.scriptData.is_object() || playerData == answer.scriptData.end()) {
                         Log::Warning("Cloud load: the answer has no \"scriptData.playerData\"; nothing changed");
                         return;
                       }
                       std::optional<DownloadedCopy> copy = ReadCloudRecord(*playerData, error);
                       if (!copy) {
                         Log::Warning("Cloud load: the cloud copy cannot be read (" + error + "); nothing changed");
                         return;
                       }
                       // The copy lives only until this callback returns; a listener that needs it
                       // longer has to take its own.
                       if (callback) callback(*copy);
                     });
}

void BackendManager::ActivateRedeemCode(const std::string& code, std::function<void(const std::string&)> onError,
                                        std::function<void(const nlohmann::json&)> onPayout) {
  if (!IsAuthenticated()) {
    // The code is not remembered across the login: neither callback runs, and the player has to
    // redeem again once signed in.
    BackendLogin::Start();
    return;
  }
  client_->SendEvent("ActivateRedeem", {{"code", code}}, Durability::Once,
                     [onError, onPayout](const BackendAnswer& answer) {
                       if (answer.HasErrors()) {
                         if (onError) onError(answer.error);
                         return;
                       }
                       const auto data = answer.scriptData.is_object() ? answer.scriptData.find("data")
                                                                       : answer.scriptData.end();
                       // The whole shape is checked before any payout is handed out, so a
                       // malformed answer gives one "BADANSWER" and no payout. An empty list is
                       // valid and calls neither callback.
                       if (!answer.scriptData.is_object() || data == answer.scriptData.end() || !data->is_array()) {
                         Log::Warning("Redeem: the answer has no list \"scriptData.data\"");
                         if (onError) onError("BADANSWER");
                         return;
                       }
                       for (const nlohmann::json& payout : *data) {
                         if (onPayout) onPayout(payout);
                       }
                     });
}

}  // namespace zoomix
