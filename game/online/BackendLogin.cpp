#include "game/online/BackendLogin.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/online/BackendManager.h"
#include "game/online/ProfileSelector.h"
#include "game/online/SocialLoginManager.h"
#include "game/progress/AchievementManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/ReadingFileManager.h"

namespace zoomix {
namespace {

void Achieve(const char* code) {
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Increment(code, 1);
}

}  // namespace

void BackendLogin::Start() {
  SocialLoginManager* social = SocialLoginManager::Instance();
  BackendManager* backend = BackendManager::Instance();
  if (!social || !backend || backend->IsAuthenticated()) return;
  social->Login([](const SocialLoginResult& result) {
    if (!result.Succeeded()) {  // no access token: stop
      if (result.error == "NETWORK") {
        if (BackendManager* b = BackendManager::Instance()) b->TellUnreachable();
      }
      return;
    }
    ContinueWithToken(result.accessToken);
  });
}

void BackendLogin::ContinueWithToken(const std::string& accessToken) {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  backend->AuthenticateWithSocial(accessToken, [](const AuthenticationResponse& response) {
    if (response.HasErrors()) {
      Log::Info("Backend sign-in refused: " + response.error);
      if (SocialLoginManager* social = SocialLoginManager::Instance()) {
        // A server that cannot be reached says nothing about the social session: it is kept.
        if (response.error != "NETWORK") social->Logout();
      }
      return;
    }
    ApplyLoginRules(response);
  });
}

void BackendLogin::ApplyLoginRules(const AuthenticationResponse& response) {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  const std::string u = response.userId;
  const bool n = response.newPlayer;
  const std::string stored = PlayerPrefsManager::USERID();
  if (stored.empty()) {
    PlayerPrefsManager::SetUSERID(u);
    Prefs::Save();
    if (n) {
      backend->UploadSaveData();
      Achieve("AC13");
      return;
    }
    backend->DownloadSaveData([](const DownloadedCopy& copy) { ProfileSelector::Open(copy); });
    return;
  }
  if (u == stored) {
    backend->DownloadSaveData([](const DownloadedCopy& copy) {
      if (copy.LastSync() == PlayerPrefsManager::LASTSYNC()) {
        if (BackendManager* b = BackendManager::Instance()) b->UploadSaveData();
      } else {
        ProfileSelector::Open(copy);
      }
    });
    return;
  }
  if (n) {
    // A new backend player on a device that played for another account: a fresh game.
    PlayerPrefsManager::ResetAll();
    PlayerPrefsManager::SetUSERID(u);
    // Without "first_play" the start would keep the old save as lost preferences.
    PlayerPrefsManager::SetFIRST_PLAY(1);
    AchievementManager::ResetAllAchievements();
    Log::Info("Backend: a new account on this device; a new game starts");
    BackendManager::RestartGame();
    return;
  }
  backend->DownloadSaveData([u](const DownloadedCopy& copy) { TakeOverOtherAccount(u, copy); });
}

void BackendLogin::TakeOverOtherAccount(const std::string& userId, const DownloadedCopy& copy) {
  PlayerPrefsManager::SetUSERID(userId);
  // The player manager holds the downloaded record from now on: its save when the scene ends
  // writes this record, not the old device one.
  if (PlayerManager* pm = PlayerManager::Instance()) pm->SetPlayer(copy.player);
  ReadingFileManager::SavePlayerData(copy.player);
  AdoptAchievementFile(copy.achievement);
  PlayerPrefsManager::SetLASTSYNC(copy.LastSync());
  Prefs::Save();
  Log::Info("Backend: the cloud copy of the account is taken over");
  BackendManager::RestartGame();
}

}  // namespace zoomix
