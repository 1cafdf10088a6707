// The backend client's reading of server answers and of the --backend address: bad answers become
// named errors (never a crash, never a success), and plain http is allowed only to loopback.
#include <gtest/gtest.h>

#include "platform/backend/BackendAddress.h"
#include "platform/backend/BackendAnswer.h"

namespace zoomix {
namespace {

// Feeds fixed inputs to two parsers and compares what they return; no connection is opened.
// ParseBackendAnswer gets a status and a body, BackendAddress::Parse gets the address text. Each
// table row runs under a trace with its input, so a failure names the row.
TEST(BackendAnswerTest, AnswersBecomeSuccessOrANamedError) {
  struct Case {
    int status;
    const char* body;
    // Empty means success. A failed status takes the name from errors.error when the body has one,
    // otherwise "HTTP" and the status: the 404 whose errors is plain text becomes HTTP404. A 200
    // with an unusable body is BADANSWER.
    const char* error;
    bool retry;
  };
  const Case cases[] = {
      {200, R"({"scriptData": {"version": 7}})", "", false},
      {200, R"({"stored": 2})", "", false},
      {409, R"({"errors": {"error": "USEDCODE", "message": "used"}})", "USEDCODE", false},
      {401, R"({"errors": {"error": "UNAUTHORIZED"}})", "UNAUTHORIZED", true},
      {429, R"({"errors": {"error": "RATELIMITED"}})", "RATELIMITED", true},
      {500, "<html>oops</html>", "HTTP500", true},
      {200, "{\"scriptData\": {\"playerData\"", "BADANSWER", false},  // truncated
      {200, "not json", "BADANSWER", false},
      {200, "[1, 2]", "BADANSWER", false},
      {200, R"({"scriptData": 5})", "BADANSWER", false},
      {404, R"({"errors": "NOSAVE"})", "HTTP404", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const BackendAnswer answer = ParseBackendAnswer(c.status, c.body);
    EXPECT_EQ(answer.error, c.error);
    EXPECT_EQ(answer.ShouldRetry(), c.retry);
    // A message is required even when the server sent none, as in the 401 row.
    if (answer.HasErrors()) EXPECT_FALSE(answer.message.empty());
  }
  EXPECT_TRUE(NetworkFailureAnswer("down").ShouldRetry());
}

TEST(BackendAnswerTest, PlainHttpOnlyToLoopback) {
  struct Case {
    const char* url;
    bool ok;
    // The scheme's default when the address names none: 443 for https, 80 for http. Not compared
    // for refused addresses.
    int port;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8460", true, 8460},  {"http://localhost:1/", true, 1},
      {"http://[::1]:9000", true, 9000},      {"https://cloud.example.org", true, 443},
      {"http://127.1.2.3", true, 80},         {"http://cloud.example.org", false, 0},
      {"http://127.0.0.1.evil.org", false, 0}, {"http://10.0.0.2:8460", false, 0},
      {"https://host:0", false, 0},           {"https://host:99999", false, 0},
      {"https://host/path", false, 0},        {"ftp://host", false, 0},
      {"https://user@host", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string error;
    const auto address = BackendAddress::Parse(c.url, error);
    EXPECT_EQ(address.has_value(), c.ok) << error;
    if (address) {
      EXPECT_EQ(address->port, c.port);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
}  // namespace zoomix
