// The cloud server's speed on loopback: save round trips per second with 16 clients, side by side
// with a bare cpp-httplib server answering the same body from memory, on SQLite and (with
// ZOOMIX_TEST_POSTGRES_URL set, as scripts/with-postgres does) PostgreSQL; and a load run of
// 1,000 players who each sign in, save 20 times and load, counting errors and lost saves.
// Password hashing uses the lowest Argon2id cost and the rate limits are lifted: this measures the
// save path, not the sign-in's deliberate slowness or the limits.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <time.h>

#include "server/CloudServer.h"
#include "server/Requests.h"
#include "server/SqlDatabase.h"
#include "server/SqlStore.h"

namespace {

using namespace zoomix::cloud;
using nlohmann::json;

constexpr int kClients = 16;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A real record: the game's first record, with a play time to tell copies apart.
json CloudRecord(std::int64_t playtime) {
  static const json player = json::parse(ReadFile(std::string(ZOOMIX_CONTENT_DIR) + "/PlayerData_default.json"));
  json p = player;
  p["Playtime"] = playtime;
  return {{"player", p.dump()}, {"achievement", "[]"}, {"lastsync", 1700000000 + playtime}, {"coinprod", "1.5K"}};
}

std::string SaveBody(std::int64_t playtime) {
  return json{{"eventKey", "SavePlayer"}, {"attributes", {{"data", CloudRecord(playtime)}}}}.dump();
}

ServerSettings BenchSettings() {
  ServerSettings s;
  s.passwordCost = PasswordCost::Minimum();
  s.perAddress = {1e9, 1e9};
  s.perUser = {1e9, 1e9};
  s.threads = 64;
  return s;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Post {
  int status = 0;
  std::string body;
};

Post Send(httplib::Client& client, const std::string& path, const std::string& body, const std::string& session = "") {
  httplib::Headers headers;
  if (!session.empty()) headers.emplace("Authorization", "Bearer " + session);
  auto res = client.Post(path.c_str(), headers, body, "application/json");
  if (!res) return {0, "no answer: " + httplib::to_string(res.error())};
  return {res->status, res->body};
}

std::string SignUp(int port, const std::string& name) {
  httplib::Client client("127.0.0.1", port);
  const std::string credentials = json{{"name", name}, {"password", "password-" + name}}.dump();
  Send(client, "/auth/register", credentials);
  const Post login = Send(client, "/auth/login", credentials);
  if (login.status != 200) return "";
  const std::string token = json::parse(login.body)["accessToken"];
  const Post connect = Send(client, "/v1/connect", json{{"accessToken", token}}.dump());
  if (connect.status != 200) return "";
  return json::parse(connect.body)["authToken"];
}

// One cloud server on a fresh database, with signed-in clients.
struct CloudRig {
  std::string folder;
  std::string pgBase, pgSchema;
  std::unique_ptr<Store> store;
  std::unique_ptr<CloudServer> server;
  int port = 0;
  std::vector<std::string> sessions;

  explicit CloudRig(const std::string& kind) {
    std::string db;
    if (kind == "sqlite") {
      folder = (std::filesystem::temp_directory_path() / ("zoomix-cloud-bench-" + std::to_string(::getpid()))).string();
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      db = "sqlite:" + folder + "/cloud.sqlite";
    } else {
      const std::string base = pgBase = std::getenv("ZOOMIX_TEST_POSTGRES_URL");
      const std::string schema = pgSchema = "bench_" + std::to_string(::getpid());
      OpenPostgresDatabase(base, 1)->Acquire()->Exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
      db = base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
    }
    store = OpenStore(db, 16);
    server = std::make_unique<CloudServer>(*store, BenchSettings());
    port = server->Bind("127.0.0.1", 0);
    server->Start();
    for (int i = 0; i < kClients; ++i) sessions.push_back(SignUp(port, "client" + std::to_string(i)));
  }
  ~CloudRig() {
    server->Stop();
    store.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
    if (!pgSchema.empty()) OpenPostgresDatabase(pgBase, 1)->Acquire()->Exec("DROP SCHEMA " + pgSchema + " CASCADE");
  }
};

CloudRig& Rig(const std::string& kind) {
  static std::map<std::string, std::unique_ptr<CloudRig>> rigs;
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  auto& rig = rigs[kind];
  if (!rig) rig = std::make_unique<CloudRig>(kind);
  return *rig;
}

// The bare server: same library, same threads, the answer of a save made once and kept in memory.
struct BareRig {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  BareRig() {
    const std::string answer = json{{"scriptData", {{"version", 1}}}}.dump();
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server.set_keep_alive_max_count(1000);
    server.set_tcp_nodelay(true);
    server.Post("/v1/event", [answer](const httplib::Request&, httplib::Response& res) {
      res.set_content(answer, "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~BareRig() {
    server.stop();
    thread.join();
  }
};

void SaveRoundTrips(benchmark::State& state, int port, const std::string& session) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const std::string body = SaveBody(60 + state.thread_index());
  const double cpuBefore = ProcessCpuSeconds();
  std::int64_t retried = 0;
  for (auto _ : state) {
    Post p = Send(client, "/v1/event", body, session);
    // Both servers close a connection after 1,000 requests; a request the client sent just as
    // that happened gets no answer, and goes again on a new connection.
    if (p.status == 0) {
      ++retried;
      p = Send(client, "/v1/event", body, session);
    }
    if (p.status != 200) {
      state.SkipWithError(("save answered " + std::to_string(p.status) + " " + p.body).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["retried"] = static_cast<double>(retried);
  // The whole process (clients, server, database) in CPU time per round trip: the threads run
  // their loops side by side, so the first one's span covers all of them.
  if (state.thread_index() == 0 && state.iterations() > 0) {
    const double trips = static_cast<double>(state.iterations()) * state.threads();
    state.counters["cpu_us_per_trip"] =
        (ProcessCpuSeconds() - cpuBefore) * 1e6 / trips;
  }
}

void BM_SaveRoundTrip_BareHttplib(benchmark::State& state) {
  static BareRig bare;
  SaveRoundTrips(state, bare.port, "none");
}

void BM_SaveRoundTrip_Cloud_Sqlite(benchmark::State& state) {
  CloudRig& rig = Rig("sqlite");
  SaveRoundTrips(state, rig.port, rig.sessions[static_cast<std::size_t>(state.thread_index())]);
}

void BM_SaveRoundTrip_Cloud_Postgres(benchmark::State& state) {
  if (!std::getenv("ZOOMIX_TEST_POSTGRES_URL")) {
    state.SkipWithError("no PostgreSQL server: run under scripts/with-postgres");
    for (auto _ : state) {
    }
    return;
  }
  CloudRig& rig = Rig("postgresql");
  SaveRoundTrips(state, rig.port, rig.sessions[static_cast<std::size_t>(state.thread_index())]);
}

// Reading and checking one save request as the server does (the body's JSON, then the record
// inside it with the game's own reader, then the copy as stored), on one thread.
void BM_ReadSaveRequest(benchmark::State& state) {
  const std::string body = SaveBody(60);
  for (auto _ : state) benchmark::DoNotOptimize(ParseEvent(body));
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}

// The store alone, no HTTP: how many saves per second its write path takes, one thread or 16 at
// once (each its own user). The ceiling of the round trips above.
void StoreSaves(benchmark::State& state, const std::string& kind) {
  CloudRig& rig = Rig(kind);
  const std::string user = *rig.store->FindUserIdByAccountName("client" + std::to_string(state.thread_index()));
  const std::string data = CloudRecord(60 + state.thread_index()).dump();
  for (auto _ : state) rig.store->AddSave(user, data, 1700000000, 20);
  state.SetItemsProcessed(state.iterations());
}

void BM_StoreAddSave_Sqlite(benchmark::State& state) { StoreSaves(state, "sqlite"); }
void BM_StoreAddSave_Postgres(benchmark::State& state) {
  if (!std::getenv("ZOOMIX_TEST_POSTGRES_URL")) {
    state.SkipWithError("no PostgreSQL server: run under scripts/with-postgres");
    for (auto _ : state) {
    }
    return;
  }
  StoreSaves(state, "postgresql");
}

// 1,000 players over 16 client threads: sign up, sign in, connect, 20 saves, one load that must
// return the 20th save.
void LoadRun(benchmark::State& state, const std::string& kind) {
  for (auto _ : state) {
    CloudRig& rig = Rig(kind);
    std::atomic<int> next{0}, errors{0}, lost{0};
    const int players = 1000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kClients; ++t) {
      threads.emplace_back([&, t] {
        httplib::Client client("127.0.0.1", rig.port);
        for (int i = next++; i < players; i = next++) {
          const std::string session = SignUp(rig.port, "load" + std::to_string(state.iterations()) + "p" + std::to_string(i));
          if (session.empty()) {
            ++errors;
            continue;
          }
          for (int s = 1; s <= 20; ++s) {
            if (Send(client, "/v1/event", SaveBody(i * 100 + s), session).status != 200) ++errors;
          }
          const Post load = Send(client, "/v1/event", R"({"eventKey":"LoadPlayer"})", session);
          if (load.status != 200) {
            ++errors;
          } else if (json::parse(load.body)["scriptData"]["playerData"] != CloudRecord(i * 100 + 20)) {
            ++lost;
          }
        }
        (void)t;
      });
    }
    for (std::thread& th : threads) th.join();
    state.counters["players"] = players;
    state.counters["errors"] = errors.load();
    state.counters["lost_saves"] = lost.load();
    if (errors.load() || lost.load()) state.SkipWithError("the load run had errors or lost saves");
  }
}

void BM_LoadRun_1000Players_Sqlite(benchmark::State& state) { LoadRun(state, "sqlite"); }
void BM_LoadRun_1000Players_Postgres(benchmark::State& state) {
  if (!std::getenv("ZOOMIX_TEST_POSTGRES_URL")) {
    state.SkipWithError("no PostgreSQL server: run under scripts/with-postgres");
    for (auto _ : state) {
    }
    return;
  }
  LoadRun(state, "postgresql");
}

BENCHMARK(BM_SaveRoundTrip_BareHttplib)->Threads(kClients)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SaveRoundTrip_Cloud_Sqlite)->Threads(kClients)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SaveRoundTrip_Cloud_Postgres)->Threads(kClients)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ReadSaveRequest);
BENCHMARK(BM_StoreAddSave_Sqlite)->Threads(1)->Threads(kClients)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_StoreAddSave_Postgres)->Threads(1)->Threads(kClients)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_LoadRun_1000Players_Sqlite)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_LoadRun_1000Players_Postgres)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
