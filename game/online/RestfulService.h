// RestfulService: one web request to a game server, its answer parsed and handed to a handler on
// the main thread. Answers are JSON objects {"status": int, "error": text, "data": any}; a subclass
// turns "data" into its own record by overriding HandleData. Nothing in the game sends through it
// yet; a feature that talks to the game server builds on it.
//
//   class ItemsService : public RestfulService {
//     using RestfulService::RestfulService;
//     std::shared_ptr<BaseJSON> HandleData(const nlohmann::json& token) override { ... }
//   };
//   ItemsService service({APIDefine::host + "/items", HttpMethod::GET}, {});
//   StartCoroutine(service.Request([](const RestfulResponse& response, std::shared_ptr<BaseJSON> data) { ... }));
//
// GET sends no parameters; POST sends them as a form, one field per parameter in their order,
// each value's text form (a string as it stands, anything else as JSON). PUT and DELETE send
// nothing: Request returns no routine. The service must outlive the routine it returned.
//
// Only the body's "status" counts, never the transport's status code. A transfer that failed, a
// body that is not a JSON object and one without an integer "status" are logged and the handler
// is not called.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"

namespace zoomix {

enum class HttpMethod { GET = 0, POST = 1, PUT = 2, DELETE = 3 };

struct RequestURL {
  std::string url;  // the full address
  HttpMethod method = HttpMethod::GET;
};

// The game server's base address; the development server on this machine unless set.
struct APIDefine {
  static std::string host;
};

// The base of the records subclasses make from an answer's "data".
struct BaseJSON {
  virtual ~BaseJSON() = default;
};

struct RestfulResponse {
  std::int32_t status = 0;
  std::optional<std::string> error;  // none when the answer has no "error"
  std::shared_ptr<BaseJSON> data;    // none when the answer has no "data"
};

// Parameters in the order they are sent; values of any JSON type.
using RestfulParams = std::vector<std::pair<std::string, nlohmann::json>>;

class RestfulService {
 public:
  using ResponseHandler = std::function<void(const RestfulResponse& response, std::shared_ptr<BaseJSON> data)>;

  RestfulService(RequestURL request, RestfulParams params);
  virtual ~RestfulService() = default;

  // The routine that sends the request and waits for its answer; no routine (not valid) for PUT
  // and DELETE.
  Routine Request(ResponseHandler handler);

  // Turns an answer's "data" into a record. This base has no conversion: it logs that and gives none.
  virtual std::shared_ptr<BaseJSON> HandleData(const nlohmann::json& token);
  // A hook for status handling; does nothing.
  virtual void HandleErrorByStatus(std::int32_t status);

  const RequestURL& request() const { return request_; }

  // Reads an answer body: none (and `problem` says why) when it is not a JSON object with an
  // integer "status" that fits 32 bits. "data" goes through HandleData.
  std::optional<RestfulResponse> ParseAnswer(const std::string& body, std::string& problem);

 private:
  Routine Send(ResponseHandler handler);

  RequestURL request_;
  RestfulParams params_;
};

}  // namespace zoomix
