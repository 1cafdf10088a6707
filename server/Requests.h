// Requests: reads and checks the JSON bodies of the cloud API. Anything wrong throws BadRequest
// naming the field ("attributes.data.player") and what is wrong with it; the server answers 400
// with both. This is the whole of the server's input parsing, and what the fuzz target drives.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Store.h"

namespace zoomix::cloud {

class BadRequest : public std::runtime_error {
 public:
  BadRequest(std::string field, const std::string& message)
      : std::runtime_error(field + ": " + message), field_(std::move(field)), message_(message) {}
  const std::string& Field() const { return field_; }
  const std::string& Message() const { return message_; }

 private:
  std::string field_;
  std::string message_;
};

struct Credentials {
  std::string name;  // lower case
  std::string password;
};

enum class EventKind { SavePlayer, LoadPlayer, ActivateRedeem };

struct EventRequest {
  EventKind kind = EventKind::LoadPlayer;
  std::string cloudRecord;  // SavePlayer: the checked cloud record as JSON text
  std::string code;         // ActivateRedeem
};

// Account names: 3 to 32 of a-z, 0-9, '.', '_' and '-' (upper case is folded); passwords 8 to
// 256 bytes.
Credentials ParseCredentials(const std::string& body);
// The access token of POST /v1/connect.
std::string ParseConnect(const std::string& body);
EventRequest ParseEvent(const std::string& body);
// The cloud record of "SavePlayer": "player" (a readable player record as text), "achievement"
// (text), "lastsync" (whole Unix seconds) and "coinprod" (text). Returns the record as stored.
std::string CheckCloudRecord(const std::string& recordJson, const std::string& field);
std::vector<AnalyticsEvent> ParseAnalytics(const std::string& body, std::size_t maxEvents);

}  // namespace zoomix::cloud
