/*
 * Turns HTTP requests into calls on Identity and Store, and their results into JSON answers. A
 * request first passes the per-address rate limit, then reaches its route. Routes made with Post
 * turn a BadRequest into a 400; those made with SignedIn also resolve the bearer token to a user
 * and charge that user's bucket before the handler runs. Other exceptions end as a 500. Bind has
 * to come before Run or Start, which serve a socket that is already bound, and Stop ends serving
 * and joins the thread Start made.
 */
#include "server/CloudServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <stdexcept>
#include <thread>

#include "server/Identity.h"
#include "server/RedeemCodes.h"
#include "server/Requests.h"

namespace zoomix::cloud {
namespace {

using nlohmann::json;

void SendJson(httplib::Response& res, int status, const json& body) {
  res.status = status;
  // Answers carry tokens and saves, so no cache on the way may keep them.
  res.set_header("Cache-Control", "no-store");
  res.set_content(body.dump(), "application/json");
}

void SendError(httplib::Response& res, int status, const std::string& error, const std::string& message,
               const std::string& field = "") {
  json errors = {{"error", error}, {"message", message}};
  // An empty field is left out: a taken name gives {"errors":{"error":"NAMETAKEN","message":"that
  // name is taken","field":"name"}}, a failed login has no "field".
  if (!field.empty()) errors["field"] = field;
  SendJson(res, status, {{"errors", errors}});
}

void SendRetryLater(httplib::Response& res, std::int64_t seconds) {
  res.set_header("Retry-After", std::to_string(seconds));
  SendError(res, 429, "RATELIMITED", "too many requests; try again in " + std::to_string(seconds) + " s");
}

// The session token of "Authorization: Bearer TOKEN", or empty.
std::string BearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  // The size test makes a header of just the 7 characters "Bearer " count as no token; a missing
  // header reads as an empty string and ends here too.
  if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return "";
  return header.substr(prefix.size());
}

const char* RedeemErrorName(RedeemStatus status) {
  // There is no default label, so a compiler that checks enum switches can point out a status
  // added later. Paid has no error name; HandleEvent asks only for the others.
  switch (status) {
    case RedeemStatus::Invalid: return "INVALIDCODE";
    case RedeemStatus::Expired: return "EXPIREDCODE";
    case RedeemStatus::Used: return "USEDCODE";
    case RedeemStatus::Paid: break;
  }
  return "";
}

// cpp-httplib listens with a backlog of 5, so a burst of new connections (many players at once)
// has some refused before a worker could accept them. A second listen() widens the queue of the
// socket the library has bound; the listening socket is a protected member, hence the subclass.
template <class Base>
class WideBacklog : public Base {
 public:
  using Base::Base;
  // The base is a template parameter, so svr_sock_ is found only through this->.
  void WidenBacklog() { ::listen(this->svr_sock_, SOMAXCONN); }
};
using PlainServer = WideBacklog<httplib::Server>;
using TlsServer = WideBacklog<httplib::SSLServer>;

// Impl holds the server by its base type, so the casts find out which of the two it made; the
// other cast gives null.
void WidenBacklog(httplib::Server& server) {
  if (auto* plain = dynamic_cast<PlainServer*>(&server)) plain->WidenBacklog();
  if (auto* tls = dynamic_cast<TlsServer*>(&server)) tls->WidenBacklog();
}

}  // namespace

struct CloudServer::Impl {
  Impl(Store& s, ServerSettings settingsIn, const std::optional<TlsFiles>& tls)
      : store(s), settings(std::move(settingsIn)), identity(store, settings), perAddress(settings.perAddress),
        perUser(settings.perUser) {
    if (tls) {
      http = std::make_unique<TlsServer>(tls->certFile.c_str(), tls->keyFile.c_str());
      // The library's constructor does not throw for a bad certificate or key, so this check stops
      // the start instead of leaving a server that cannot serve.
      if (!http->is_valid()) {
        throw std::runtime_error("cannot load the TLS certificate " + tls->certFile + " or key " + tls->keyFile);
      }
    } else {
      http = std::make_unique<PlainServer>();
    }
    Configure();
  }

  Store& store;
  ServerSettings settings;
  // Declared after store and settings because members are built in that order, and Identity reads
  // settings.passwordCost while it is built and keeps a reference to this copy.
  Identity identity;
  RateLimiter perAddress;
  RateLimiter perUser;
  // The handlers registered here capture this, so the Impl must stay at one address; CloudServer
  // holds it by pointer.
  std::unique_ptr<httplib::Server> http;
  std::thread thread;

  void Configure() {
    const int threads = settings.threads;
    // The library calls this when it starts to listen and owns the pool it gets. A worker stays
    // with its connection while that is kept alive, so the thread count bounds the connections
    // served at once, not just the requests.
    http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http->set_payload_max_length(settings.maxBodyBytes);
    http->set_keep_alive_max_count(1000);
    // Headers and body leave in separate writes; without this each answer waits for a delayed ACK.
    http->set_tcp_nodelay(true);
    http->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      // Runs before routing, so /health and unknown paths use up the allowance too. Take gives 0
      // when the request may go on, otherwise the seconds to wait.
      const std::int64_t wait = perAddress.Take("a:" + req.remote_addr, settings.Now());
      if (wait == 0) return httplib::Server::HandlerResponse::Unhandled;
      SendRetryLater(res, wait);
      return httplib::Server::HandlerResponse::Handled;
    });
    // Answers the library makes itself (unknown path, body too large) get a JSON body too.
    http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
      // The library calls this for error statuses set by the routes as well; a body means the
      // answer is already written and must stay as it is.
      if (!res.body.empty()) return;
      if (res.status == 413) {
        SendError(res, 413, "TOOLARGE", "the request body is too large");
      } else if (res.status == 404) {
        SendError(res, 404, "NOTFOUND", "no such address");
      } else {
        SendError(res, res.status, "BADREQUEST", "the request could not be read");
      }
    });
    http->set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
      std::string what = "unknown";
      try {
        std::rethrow_exception(ep);
      } catch (const std::exception& e) {
        what = e.what();
      } catch (...) {
      }
      // The exception's text goes to the log only; the client gets a fixed message.
      if (settings.log) settings.log("error in " + req.method + " " + req.path + ": " + what);
      SendError(res, 500, "SERVERERROR", "the server failed; try again later");
    });
    if (settings.log) {
      // Runs on the worker threads, so settings.log may be called by several at once.
      http->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        settings.log(req.remote_addr + " " + req.method + " " + req.path + " " + std::to_string(res.status));
      });
    }

    http->Get("/health", [this](const httplib::Request&, httplib::Response& res) {
      SendJson(res, 200, {{"status", "ok"}, {"schema", store.SchemaVersion()}});
    });
    Post("/auth/register", [this](const httplib::Request& req, httplib::Response& res) {
      const Credentials c = ParseCredentials(req.body);
      if (!identity.Register(c)) return SendError(res, 409, "NAMETAKEN", "that name is taken", "name");
      SendJson(res, 201, {{"name", c.name}});
    });
    Post("/auth/login", [this](const httplib::Request& req, httplib::Response& res) {
      const std::optional<IssuedToken> token = identity.Login(ParseCredentials(req.body));
      // Login does not tell the two cases apart, and neither does the answer.
      if (!token) return SendError(res, 401, "BADLOGIN", "unknown name or wrong password");
      SendJson(res, 200, {{"accessToken", token->token}, {"expiresAt", token->expiresAt}});
    });
    Post("/v1/connect", [this](const httplib::Request& req, httplib::Response& res) {
      const std::optional<Session> session = identity.Connect(ParseConnect(req.body));
      if (!session) return SendError(res, 401, "NOTAUTHORIZED", "the access token is unknown or expired", "accessToken");
      SendJson(res, 200,
               {{"authToken", session->token.token}, {"expiresAt", session->token.expiresAt},
                {"userId", session->userId}, {"newPlayer", session->newPlayer}});
    });
    SignedIn("/v1/logout", [this](const std::string&, const httplib::Request& req, httplib::Response& res) {
      // Ends only the session whose token came with the request, not the user's other sessions.
      identity.EndSession(BearerToken(req));
      SendJson(res, 200, json::object());
    });
    SignedIn("/v1/event", [this](const std::string& user, const httplib::Request& req, httplib::Response& res) {
      HandleEvent(user, ParseEvent(req.body), res);
    });
    SignedIn("/v1/analytics", [this](const std::string& user, const httplib::Request& req, httplib::Response& res) {
      const std::vector<AnalyticsEvent> events = ParseAnalytics(req.body, settings.maxAnalyticsEvents);
      store.AddEvents(user, events, settings.UnixNow());
      SendJson(res, 200, {{"stored", events.size()}});
    });
  }

  // A POST route whose bad input is answered 400 with the field named.
  template <class F>
  void Post(const std::string& path, F handler) {
    // The handler is copied into the route, which outlives this call. Only BadRequest is caught
    // here; anything else goes on to the exception handler.
    http->Post(path, [handler](const httplib::Request& req, httplib::Response& res) {
      try {
        handler(req, res);
      } catch (const BadRequest& bad) {
        SendError(res, 400, "BADREQUEST", bad.Message(), bad.Field());
      }
    });
  }

  // A POST route for the user of the session token, rate-limited per user.
  template <class F>
  void SignedIn(const std::string& path, F handler) {
    Post(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
      const std::string token = BearerToken(req);
      if (token.empty()) return SendError(res, 401, "UNAUTHORIZED", "no session token (Authorization: Bearer ...)");
      const std::optional<std::string> user = identity.SessionUser(token);
      if (!user) return SendError(res, 401, "UNAUTHORIZED", "the session token is unknown or expired");
      // The bucket belongs to the user, not the token, so connecting again brings no fresh
      // allowance. Requests with a bad token never get here and count against their address alone.
      const std::int64_t wait = perUser.Take("u:" + *user, settings.Now());
      if (wait > 0) return SendRetryLater(res, wait);
      handler(*user, req, res);
    });
  }

  void HandleEvent(const std::string& user, const EventRequest& event, httplib::Response& res) {
    const std::int64_t now = settings.UnixNow();
    switch (event.kind) {
      case EventKind::SavePlayer: {
        const std::int64_t version = store.AddSave(user, event.cloudRecord, now, settings.keepSaves);
        return SendJson(res, 200, {{"scriptData", {{"version", version}}}});
      }
      case EventKind::LoadPlayer: {
        const std::optional<SaveRow> save = store.LatestSave(user);
        if (!save) return SendError(res, 404, "NOSAVE", "no cloud copy yet");
        // The save is stored as text; parsing it nests it as JSON instead of a quoted string. Text
        // that does not parse throws and ends as a 500.
        return SendJson(res, 200,
                        {{"scriptData", {{"playerData", json::parse(save->data)}, {"version", save->version}}}});
      }
      case EventKind::ActivateRedeem: {
        std::string code;
        try {
          // Text that cannot be a code gets the same status and error name as a code Redeem finds
          // Invalid.
          code = NormalizeCode(event.code);
        } catch (const BadValue&) {
          return SendError(res, 409, "INVALIDCODE", "no such code");
        }
        const RedeemResult result = store.Redeem(user, code, now);
        if (result.status != RedeemStatus::Paid) {
          return SendError(res, 409, RedeemErrorName(result.status), "the code cannot be redeemed");
        }
        return SendJson(res, 200, {{"scriptData", {{"data", json::parse(result.payouts)}}}});
      }
    }
  }
};

CloudServer::CloudServer(Store& store, ServerSettings settings, const std::optional<TlsFiles>& tls)
    : impl_(std::make_unique<Impl>(store, std::move(settings), tls)) {}

// The serving thread uses impl_, so it must be joined before impl_ goes; destroying a joinable
// std::thread would also end the program.
CloudServer::~CloudServer() { Stop(); }

int CloudServer::Bind(const std::string& host, int port) {
  if (port == 0) {
    const int bound = impl_->http->bind_to_any_port(host);
    if (bound < 0) throw std::runtime_error("cannot listen on " + host);
    // Has to follow the bind, as there is no socket to widen before it.
    WidenBacklog(*impl_->http);
    return bound;
  }
  if (!impl_->http->bind_to_port(host, port)) {
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  }
  WidenBacklog(*impl_->http);
  return port;
}

void CloudServer::Run() { impl_->http->listen_after_bind(); }

void CloudServer::Start() {
  impl_->thread = std::thread([this] { Run(); });
  // Returns only once the server is running, because the library ignores a stop that comes earlier
  // and the join in Stop would then wait forever. Without Bind it never runs, and after 5000
  // sleeps of at least 1 ms, some 5 s, this throws.
  for (int waited = 0; !impl_->http->is_running(); ++waited) {
    if (waited == 5000) throw std::runtime_error("the server did not start (Bind first)");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void CloudServer::Stop() {
  // Stopping comes first, since the join waits for Run to return. A second call, such as the
  // destructor's, finds nothing left to join.
  impl_->http->stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace zoomix::cloud
