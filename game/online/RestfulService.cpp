/*
 * Sends one GET or POST through the shared WebRequests and turns the reply's body into a
 * RestfulResponse for the handler. Request checks the method and starts Send, which waits until
 * the reply callback has filled a shared slot; ParseAnswer then checks the body and passes its
 * "data" to the virtual HandleData. A failed transfer or a malformed body ends the routine with a
 * warning only, so a caller that waits for the handler has to allow for it never being called.
 */
#include "game/online/RestfulService.h"

#include <limits>

#include "engine/core/Log.h"
#include "platform/backend/WebRequests.h"

namespace zoomix {

std::string APIDefine::host = kDefaultBackendUrl;

RestfulService::RestfulService(RequestURL request, RestfulParams params)
    : request_(std::move(request)), params_(std::move(params)) {}

Routine RestfulService::Request(ResponseHandler handler) {
  if (request_.method != HttpMethod::GET && request_.method != HttpMethod::POST) return Routine();
  return Send(std::move(handler));
}

Routine RestfulService::Send(ResponseHandler handler) {
  // Filled on the main thread by the reply; the routine waits for it frame by frame.
  auto reply = std::make_shared<std::optional<RawReply>>();
  // The callback shares ownership of the slot, so a reply that arrives after the routine was
  // destroyed still writes to live memory.
  auto take = [reply](const RawReply& r) { *reply = r; };
  if (request_.method == HttpMethod::GET) {
    WebRequests::Shared().Get(request_.url, take);
  } else {
    FormFields fields;
    // dump() would put quotes around a string, so strings are taken out directly: "abc" is sent as
    // abc, while 5 and true go through dump().
    for (const auto& [key, value] : params_) fields.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    WebRequests::Shared().PostForm(request_.url, std::move(fields), take);
  }
  // A plain pointer in the awaited lambda: the frame's `reply` keeps it alive, and GCC 12 destroys
  // a temporary awaitable's non-trivial captures twice.
  const std::optional<RawReply>* slot = reply.get();
  co_await WaitUntil{[slot] { return slot->has_value(); }};

  const RawReply& answer = **reply;
  if (!answer.arrived) {
    Log::Warning("Request to " + request_.url + " failed: " + answer.error);
    co_return;
  }
  std::string problem;
  std::optional<RestfulResponse> response = ParseAnswer(answer.body, problem);
  if (!response) {
    Log::Warning("Answer of " + request_.url + " " + problem + "; it is ignored");
    co_return;
  }
  if (handler) handler(*response, response->data);
}

std::optional<RestfulResponse> RestfulService::ParseAnswer(const std::string& body, std::string& problem) {
  // With exceptions turned off, broken JSON gives a discarded value, which is no object either, so
  // the next check covers both cases.
  const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
  if (!root.is_object()) {
    problem = "is not a JSON object";
    return std::nullopt;
  }
  const auto status = root.find("status");
  if (status == root.end() || !status->is_number_integer()) {
    problem = "has no integer \"status\"";
    return std::nullopt;
  }
  // The parser stores non-negative integers as unsigned. Such a value has to be compared as
  // unsigned, because 18446744073709551615 read as a signed 64-bit number would become -1 and pass
  // the range check.
  const bool fits = status->is_number_unsigned()
                        ? status->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                        : status->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                              status->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!fits) {
    problem = "has a \"status\" beyond 32 bits";
    return std::nullopt;
  }
  RestfulResponse response;
  response.status = static_cast<std::int32_t>(status->get<std::int64_t>());
  const auto error = root.find("error");
  if (error != root.end() && error->is_string()) response.error = error->get<std::string>();
  const auto data = root.find("data");
  // A "data" of null counts as present and is handed to HandleData too.
  if (data != root.end()) response.data = HandleData(*data);
  return response;
}

std::shared_ptr<BaseJSON> RestfulService::HandleData(const nlohmann::json&) {
  Log::Warning("Answer of " + request_.url + " has \"data\" but this service has no conversion for it");
  return nullptr;
}

void RestfulService::HandleErrorByStatus(std::int32_t) {}

}  // namespace zoomix
