// CloudServer: the HTTP face of the cloud backend. It signs players in (the identity provider and
// social connect), runs the events "SavePlayer", "LoadPlayer" and "ActivateRedeem" for the user of
// the session token, and takes analytics uploads. JSON in and out; docs/cloud-api.md is the
// reference. The server keeps nothing but rate-limit buckets in memory: all state is in the Store.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "server/ServerSettings.h"
#include "server/Store.h"

namespace zoomix::cloud {

struct TlsFiles {
  std::string certFile;
  std::string keyFile;
};

class CloudServer {
 public:
  // Throws std::runtime_error when the TLS certificate or key cannot be loaded.
  CloudServer(Store& store, ServerSettings settings, const std::optional<TlsFiles>& tls = std::nullopt);
  ~CloudServer();
  CloudServer(const CloudServer&) = delete;
  CloudServer& operator=(const CloudServer&) = delete;

  // Binds the listening socket; port 0 takes a free one. Returns the port; throws when it cannot.
  int Bind(const std::string& host, int port);
  // Serves until Stop (from another thread or a signal handler's helper).
  void Run();
  // Run on a thread of its own; Stop (or the destructor) ends and joins it.
  void Start();
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zoomix::cloud
