// The REST client against a small server on loopback: GET and form POST round trips, answers
// that are not usable logged without calling the handler, PUT and DELETE sending nothing, and a
// server that is not there.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "game/online/RestfulService.h"
#include "tests/game/online/OnlineTestCloud.h"
#include "tests/support/GameHarness.h"

namespace zoomix::test {
namespace {

// A game server on 127.0.0.1 (a free port) whose answers the test sets per path.
class RestTestServer {
 public:
  // Routes are registered first, then the port is bound, and only then does the thread start, so
  // port_ is known and the handlers are complete before a request can be served.
  RestTestServer() {
    server_.Get(R"(/answer/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
      ++hits;
      const int index = std::stoi(request.matches[1]);
      response.status = 200;
      // The server thread reads answers without a lock, so a test must fill the list before it
      // sends its first request.
      response.set_content(answers.at(index), "application/json");
    });
    server_.Get("/status-zero", [this](const httplib::Request&, httplib::Response& response) {
      ++hits;
      response.status = 500;  // the transport says failure; the body says status 0
      response.set_content(R"({"status": 0, "error": "none", "data": {"count": 3}})", "application/json");
    });
    server_.Post("/form", [this](const httplib::Request& request, httplib::Response& response) {
      ++hits;
      formBody = request.body;
      formName = request.get_param_value("name");
      response.set_content(R"({"status": 7})", "application/json");
    });
    // Shared by PUT and DELETE. Both routes exist so that a request sent by mistake would be
    // counted in hits instead of passing unnoticed.
    auto any = [this](const httplib::Request&, httplib::Response& response) {
      ++hits;
      response.set_content(R"({"status": 1})", "application/json");
    };
    server_.Put("/thing", any);
    server_.Delete("/thing", any);
    server_.set_read_timeout(2, 0);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket listens from the bind on; this only waits for the accept loop (bounded).
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ~RestTestServer() { Stop(); }
  // Stopping makes the listen call return, which lets the join finish. The joinable check allows a
  // second call, as happens when a test stops the server and the destructor does so again.
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  std::vector<std::string> answers;
  // Atomic because the handlers count on server threads while the test reads from its own.
  std::atomic<int> hits{0};
  std::string formBody;  // written on the server thread before its answer is sent
  std::string formName;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

struct CountData : BaseJSON {
  int count = 0;
};

// A service whose answers carry {"count": n}.
class CountService : public RestfulService {
 public:
  using RestfulService::RestfulService;
  std::shared_ptr<BaseJSON> HandleData(const nlohmann::json& token) override {
    auto data = std::make_shared<CountData>();
    // A missing count becomes -1, so it cannot be mistaken for a real 0 sent by the server.
    data->count = token.value("count", -1);
    return data;
  }
};

// Adds nothing to Component; it is there to give the tests an object on which to start coroutines.
class Runner : public Component {};

class RestfulServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.Boot();
    runner_ = GameObject::Create("rest runner")->AddComponent<Runner>();
  }
  // Starts the request; whether the handler was called once the answer was in or a line was logged.
  struct Outcome {
    int calls = 0;
    RestfulResponse response;
    std::shared_ptr<BaseJSON> data;
  };
  // Starts the request on the runner and steps the game until the handler has been called or, when
  // logWaitedFor is given, until that line is in the log. Cases that expect no call need the log
  // line, since there is otherwise nothing to wait for.
  std::shared_ptr<Outcome> Start(RestfulService& service, const std::string& logWaitedFor = "") {
    // Shared with the handler, which keeps its own copy of the pointer, so a call that arrives
    // after this function returns still writes to live memory.
    auto outcome = std::make_shared<Outcome>();
    Routine routine = service.Request([outcome](const RestfulResponse& response, std::shared_ptr<BaseJSON> data) {
      ++outcome->calls;
      outcome->response = response;
      outcome->data = std::move(data);
    });
    EXPECT_TRUE(routine.valid());
    runner_->StartCoroutine(std::move(routine));
    EXPECT_EQ(outcome->calls, 0) << "the handler runs in a later frame, never inside Request";
    EXPECT_TRUE(WaitFor(game_, [&] {
      return logWaitedFor.empty() ? outcome->calls > 0 : game_.LogContains(logWaitedFor);
    }));
    game_.Step(0.1f);  // a handler called late would show now
    return outcome;
  }

  GameHarness game_{ZOOMIX_FIXTURES_DIR "/scene/content"};
  Runner* runner_ = nullptr;
  // Declared last and so destroyed first: its thread is joined before the game harness goes.
  RestTestServer server_;
};

TEST_F(RestfulServiceTest, GetHandsTheBodysStatusAndDataToTheHandlerWhateverTheTransportSays) {
  // The route answers with HTTP 500 and a body status of 0. The handler must receive 0, which
  // shows that the body decides and not the transport.
  CountService service({server_.Url("/status-zero"), HttpMethod::GET}, {{"ignored", 1}});
  const auto outcome = Start(service);
  ASSERT_EQ(outcome->calls, 1);
  EXPECT_EQ(outcome->response.status, 0);
  EXPECT_EQ(outcome->response.error, "none");
  auto* data = dynamic_cast<CountData*>(outcome->data.get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->count, 3);
  // The response and the handler's second argument share one object, so HandleData's result is not
  // built twice.
  EXPECT_EQ(outcome->response.data, outcome->data);
}

TEST_F(RestfulServiceTest, PostSendsOneFormFieldPerParameterInOrderAsText) {
  RestfulService service({server_.Url("/form"), HttpMethod::POST},
                         {{"name", "Ann & Bo=1"}, {"level", 3}, {"ok", true}, {"list", {1, 2}}});
  const auto outcome = Start(service);
  ASSERT_EQ(outcome->calls, 1);
  EXPECT_EQ(server_.formName, "Ann & Bo=1");
  // Values are turned into text and then percent-encoded: the blank becomes %20, "&" becomes %26
  // and "=" becomes %3D, so they cannot be taken for field separators. The list travels as the
  // JSON text [1,2], that is %5B1%2C2%5D.
  EXPECT_EQ(server_.formBody, "name=Ann%20%26%20Bo%3D1&level=3&ok=true&list=%5B1%2C2%5D");
  // Neither "error" nor "data": both none.
  EXPECT_EQ(outcome->response.status, 7);
  EXPECT_FALSE(outcome->response.error.has_value());
  EXPECT_EQ(outcome->data, nullptr);
}

TEST_F(RestfulServiceTest, AnAnswerThatIsNotAnObjectWithAnIntegerStatusIsLoggedAndNotHandled) {
  struct Case {
    std::string body;
    std::string logged;
  };
  // The status must be a JSON integer, so the text "0" and the fraction 1.5 fail alike. 4294967296
  // is 2^32: a valid integer, but one more than 32 bits can hold, hence its separate message.
  const std::vector<Case> cases = {
      {"<html>busy</html>", "is not a JSON object"},
      {"[1, 2]", "is not a JSON object"},
      {R"({"error": "x", "data": 1})", "has no integer \"status\""},
      {R"({"status": "0"})", "has no integer \"status\""},
      {R"({"status": 1.5})", "has no integer \"status\""},
      {R"({"status": 4294967296})", "has a \"status\" beyond 32 bits"},
  };
  // The whole list is filled before the first request, so the server thread never reads it while
  // it grows.
  for (std::size_t i = 0; i < cases.size(); ++i) server_.answers.push_back(cases[i].body);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].body);
    const std::string url = server_.Url("/answer/" + std::to_string(i));
    RestfulService service({url, HttpMethod::GET}, {});
    // The expected line contains the URL with this case's index, so a line logged by an earlier
    // case cannot end the wait.
    const auto outcome = Start(service, "Answer of " + url + " " + cases[i].logged);
    EXPECT_EQ(outcome->calls, 0);
  }
}

TEST_F(RestfulServiceTest, PutAndDeleteSendNothingAndGiveNoRoutine) {
  for (HttpMethod method : {HttpMethod::PUT, HttpMethod::DELETE}) {
    RestfulService service({server_.Url("/thing"), method}, {{"a", 1}});
    bool called = false;
    // The returned routine is invalid, so there is nothing to start. The steps that follow give a
    // stray call time to show itself.
    EXPECT_FALSE(service.Request([&](const RestfulResponse&, std::shared_ptr<BaseJSON>) { called = true; }).valid());
    game_.Step(0.2f);
    EXPECT_FALSE(called);
  }
  EXPECT_EQ(server_.hits, 0);
}

TEST_F(RestfulServiceTest, AServerThatIsNotThereOrAnAddressRefusedIsLoggedAndNotHandled) {
  // Built while the server is up; after Stop the same address has nobody listening.
  const std::string gone = server_.Url("/status-zero");
  server_.Stop();
  // A stopped server, another host over plain http and a different scheme all have to end the same
  // way: one logged failure that names the URL, and no call of the handler.
  for (const std::string& url : {gone, std::string("http://example.org/items"), std::string("ftp://127.0.0.1/x")}) {
    SCOPED_TRACE(url);
    RestfulService service({url, HttpMethod::GET}, {});
    const auto outcome = Start(service, "Request to " + url + " failed");
    EXPECT_EQ(outcome->calls, 0);
  }
}

}  // namespace
}  // namespace zoomix::test
