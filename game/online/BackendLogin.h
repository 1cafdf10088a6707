// BackendLogin: the login rules, run by the login button (and by a redeem while signed out). After
// the social login and the backend sign-in they decide between the device copy and the cloud copy:
//   first link on this device ("userId" empty): store the user id; a new backend player uploads
//     the device copy ("AC13" +1), an existing one gets the profile choice with its cloud copy;
//   the same account again: the cloud copy's "lastsync" equal to the stored one means this device
//     uploaded last, so it uploads again; otherwise the profile choice;
//   another account: a new backend player starts a fresh game (preferences and achievements
//     reset); an existing one takes its cloud copy over and the game starts again with it. The
//     downloaded record becomes the player manager's current record before the scene ends, so the
//     scene's closing save writes the downloaded record, not the old device one.
#pragma once
#include <string>

#include "platform/backend/BackendClient.h"

namespace zoomix {

struct DownloadedCopy;

class BackendLogin {
 public:
  // The whole flow from the social login on (the sign-in dialog, or --account without it).
  static void Start();
  // The rules from the backend sign-in on, with the social login's access token.
  static void ContinueWithToken(const std::string& accessToken);
  // The rules after the backend sign-in answered without errors.
  static void ApplyLoginRules(const AuthenticationResponse& response);
  // Another existing account: its cloud copy becomes this device's game.
  static void TakeOverOtherAccount(const std::string& userId, const DownloadedCopy& copy);
};

}  // namespace zoomix
