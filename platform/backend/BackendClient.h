// BackendClient: the game's connection to the cloud server (zoomix-cloud, docs/cloud-api.md). It
// signs in with the access token of the social login ("social connect"), sends the server events
// ("SavePlayer", "LoadPlayer", "ActivateRedeem") and uploads analytics batches, all for the
// signed-in user only (the server derives the user from the session).
//
// Every request runs on a worker thread; every callback runs on the main thread at the start of a
// frame after the call (MainThreadQueue), never inside it. A request sent while not signed in is
// answered with the error "UNAUTHORIZED" (next frame) and nothing is sent.
//
// Durable requests are written to an outbox file in the data folder before they are sent and
// stay there until the server has taken them (or refused them for good, a 4xx other than 401 and
// 429); a request that got no answer, a 5xx, a 429 or an expired session is sent again later,
// also after the game restarts. A durable request restored from the outbox after a restart has
// no callback any more. Non-durable requests ("ActivateRedeem") are sent once.
//
//   BackendClient* client = BackendClient::Shared();   // null when the game has no backend
//   if (client && client->IsAuthenticated())
//     client->SendEvent("ActivateRedeem", {{"code", code}}, Durability::Once,
//                       [](const BackendAnswer& answer) { ... answer.scriptData["data"] ... });
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendAnswer.h"

namespace zoomix {

enum class Durability { Once, Durable };

// The answer of social connect: errors (empty on success), the backend user id and whether this
// backend player was just made (false when the answer does not say).
struct AuthenticationResponse {
  std::string error;
  std::string message;
  std::string userId;
  bool newPlayer = false;
  bool HasErrors() const { return !error.empty(); }
};

class BackendClient {
 public:
  using AnswerCallback = std::function<void(const BackendAnswer&)>;
  using AuthCallback = std::function<void(const AuthenticationResponse&)>;

  virtual ~BackendClient() = default;

  // Whether a session is open (social connect succeeded and no logout since).
  virtual bool IsAuthenticated() const = 0;
  // Social connect with the access token of the social login. The token is kept (in memory only)
  // so an expired session can be renewed without asking the player again.
  virtual void Connect(const std::string& accessToken, AuthCallback callback) = 0;
  // Ends the session (the client is reset); durable requests of the outbox stay for the next
  // session of the same user.
  virtual void Logout() = 0;

  // Sends a server event ("SavePlayer", "LoadPlayer", "ActivateRedeem") with its attributes.
  virtual void SendEvent(const std::string& eventKey, const nlohmann::json& attributes, Durability durability,
                         AnswerCallback callback) = 0;
  // The backend user id of the open session; empty when signed out.
  virtual std::string UserId() const { return ""; }
  // Blocks (at most `seconds`) until every durable request of the signed-in user has been
  // delivered or refused; whether none is left. The game calls it when it quits.
  virtual bool Flush(double /*seconds*/) { return true; }

  // Uploads a batch of analytics events (an array of {"name", "time", "parameters"}), always
  // durable: kept in the outbox until the server has stored it.
  virtual void UploadAnalytics(const nlohmann::json& events, AnswerCallback callback) = 0;

  // The game's client, set by whoever owns it (the backend manager); null when there is none.
  static BackendClient* Shared();
  static void SetShared(BackendClient* client);

  // Asks the game to start its sign-in flow (the redeem panel does this when signed out). The
  // owner of the sign-in flow registers the handler; without one this does nothing.
  static void RequestSignIn();
  static void SetSignInHandler(std::function<void()> handler);
};

}  // namespace zoomix
