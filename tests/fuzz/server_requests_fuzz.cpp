// libFuzzer target for the cloud server's request parsing: every body either parses or is refused
// with BadRequest; anything else (a crash, another exception, a sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/RedeemCodes.h"
#include "server/Requests.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zoomix::cloud;
  const std::string body(reinterpret_cast<const char*>(data), size);
  try {
    ParseEvent(body);
  } catch (const BadRequest&) {
  }
  try {
    ParseAnalytics(body, 500);
  } catch (const BadRequest&) {
  }
  try {
    ParseCredentials(body);
  } catch (const BadRequest&) {
  }
  try {
    ParseConnect(body);
  } catch (const BadRequest&) {
  }
  try {
    CheckPayouts(body);
  } catch (const BadValue&) {
  }
  return 0;
}
