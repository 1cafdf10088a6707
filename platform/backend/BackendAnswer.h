// BackendAnswer: one answer of the cloud server, read into what the game needs. The server answers
// every request with a JSON body; a failure carries {"errors": {"error": NAME, "message": ...}}
// (docs/cloud-api.md). An answer that never arrived (no network, server down) or whose body is not
// the documented JSON is an answer with errors too, so a handler never has to guess.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace zoomix {

struct BackendAnswer {
  // The transport status; 0 when no answer arrived.
  int httpStatus = 0;
  // Empty on success; otherwise the server's error name ("USEDCODE", "NOSAVE", ...), or
  // "NETWORK" (no answer) or "BADANSWER" (an answer that is not the documented JSON).
  std::string error;
  // A sentence for the log saying what went wrong (never contains a token).
  std::string message;
  // "scriptData" of an event answer (an object; null when the answer has none).
  nlohmann::json scriptData;
  // The whole parsed body (null when the body was not JSON).
  nlohmann::json body;
  // Seconds the server asked to wait before sending again (429 Retry-After); 0 otherwise.
  int retryAfterSeconds = 0;

  bool HasErrors() const { return !error.empty(); }
  // Whether a durable request with this answer must be kept and sent again later: no answer,
  // a server error, a rate limit, or an expired session (sent again after connecting again).
  bool ShouldRetry() const;
};

// Reads a transport status and body into an answer. Never throws, whatever the body holds.
BackendAnswer ParseBackendAnswer(int httpStatus, const std::string& body, int retryAfterSeconds = 0);
// The answer of a request that got no answer at all.
BackendAnswer NetworkFailureAnswer(const std::string& message);

}  // namespace zoomix
