/*
 * Turns a transport status and body into a BackendAnswer, the form in which the rest of the client
 * judges a request. Success is an empty error name, so each failing path here fills one in, taken
 * from the server's "errors" object where possible and from the status otherwise. ShouldRetry then
 * looks at the status alone, not at the error name.
 */
#include "platform/backend/BackendAnswer.h"

namespace zoomix {

// A 200 with a malformed body carries "BADANSWER" yet is not sent again, because the server has
// already taken the request.
bool BackendAnswer::ShouldRetry() const {
  if (httpStatus == 0) return true;  // no answer at all
  if (httpStatus >= 500) return true;
  if (httpStatus == 429 || httpStatus == 401) return true;
  return false;  // taken (2xx) or refused for good (any other 4xx)
}

// httpStatus keeps its default 0, which is what makes ShouldRetry answer true.
BackendAnswer NetworkFailureAnswer(const std::string& message) {
  BackendAnswer answer;
  answer.error = "NETWORK";
  answer.message = message;
  return answer;
}

BackendAnswer ParseBackendAnswer(int httpStatus, const std::string& body, int retryAfterSeconds) {
  BackendAnswer answer;
  answer.httpStatus = httpStatus;
  answer.retryAfterSeconds = retryAfterSeconds > 0 ? retryAfterSeconds : 0;
  // With exceptions off, bad JSON yields a discarded value, caught below along with arrays and
  // bare values: "[]" under 200 becomes "BADANSWER", an HTML page under 503 becomes "HTTP503".
  answer.body = nlohmann::json::parse(body, nullptr, false);
  const bool success = httpStatus >= 200 && httpStatus < 300;
  if (answer.body.is_discarded() || !answer.body.is_object()) {
    answer.body = nullptr;
    answer.error = success ? "BADANSWER" : "HTTP" + std::to_string(httpStatus);
    answer.message = "the server answered " + std::to_string(httpStatus) + " with a body that is not a JSON object";
    return answer;
  }
  if (!success) {
    const auto errors = answer.body.find("errors");
    if (errors != answer.body.end() && errors->is_object()) {
      const auto name = errors->find("error");
      const auto message = errors->find("message");
      if (name != errors->end() && name->is_string() && !name->get<std::string>().empty()) {
        answer.error = name->get<std::string>();
      }
      if (message != errors->end() && message->is_string()) answer.message = message->get<std::string>();
      const auto field = errors->find("field");
      if (field != errors->end() && field->is_string()) answer.message += " (" + field->get<std::string>() + ")";
    }
    if (answer.error.empty()) answer.error = "HTTP" + std::to_string(httpStatus);
    if (answer.message.empty()) answer.message = "the server answered " + std::to_string(httpStatus);
    return answer;
  }
  const auto scriptData = answer.body.find("scriptData");
  if (scriptData != answer.body.end()) {
    if (!scriptData->is_object()) {
      answer.error = "BADANSWER";
      answer.message = "\"scriptData\" of the answer is not an object";
      return answer;
    }
    answer.scriptData = *scriptData;
  }
  return answer;
}

}  // namespace zoomix
