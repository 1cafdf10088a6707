// libFuzzer target for the game's reading of cloud server answers: any status and body gives an
// answer (success or a named error) without throwing, and a "playerData" that parses gives a
// cloud copy or a named error. Anything else (a crash, an exception, a sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/online/BackendCloudRecord.h"
#include "platform/backend/BackendAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the transport status, the rest is the body.
  static const int statuses[] = {200, 201, 400, 401, 404, 409, 413, 429, 500, 503};
  const int status = statuses[data[0] % (sizeof statuses / sizeof statuses[0])];
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  const zoomix::BackendAnswer answer = zoomix::ParseBackendAnswer(status, body, 0);
  if (answer.HasErrors() == (status < 300 && answer.error.empty())) __builtin_trap();
  if (answer.scriptData.is_object()) {
    const auto playerData = answer.scriptData.find("playerData");
    if (playerData != answer.scriptData.end()) {
      std::string error;
      if (!zoomix::ReadCloudRecord(*playerData, error) && error.empty()) __builtin_trap();
    }
  }
  return 0;
}
