// zoomix-cloud serve: binds, serves until SIGINT or SIGTERM, and logs one line per request to
// standard error (never a token, a header or a body).
#include <csignal>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <thread>

#include "apps/zoomix-cloud/CloudCommands.h"
#include "server/CloudServer.h"
#include "server/SqlStore.h"

namespace zoomix::cloud {

int RunServe(const CloudOptions& o, Store& store) {
  // The signals are taken by a thread of our own (sigwait), so stopping is plain code.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  ServerSettings settings;
  static std::mutex logMutex;
  settings.log = [](const std::string& line) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::lock_guard lock(logMutex);
    std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
  };
  std::optional<TlsFiles> tls;
  if (!o.tlsCert.empty()) tls = TlsFiles{o.tlsCert, o.tlsKey};
  try {
    CloudServer server(store, settings, tls);
    const int port = server.Bind(o.listenHost, o.listenPort);
    const bool v6 = o.listenHost.find(':') != std::string::npos;
    std::printf("zoomix-cloud: serving %s://%s%s%s:%d on %s\n", tls ? "https" : "http", v6 ? "[" : "",
                o.listenHost.c_str(), v6 ? "]" : "", port, RedactDbUrl(o.db).c_str());
    std::fflush(stdout);
    std::thread stopper([&server, signals] {
      int received = 0;
      sigwait(&signals, &received);
      server.Stop();
    });
    server.Run();
    // Run also ends without a signal when the socket fails; wake the stopper so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zoomix-cloud: %s\n", e.what());
    return 1;
  }
  std::printf("zoomix-cloud: stopped\n");
  return 0;
}

}  // namespace zoomix::cloud
