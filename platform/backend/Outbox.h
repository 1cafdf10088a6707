// Outbox: the durable requests of the backend client that the server has not taken yet, kept in a
// JSON file in the data folder ("backend_outbox.json") so they survive a crash or a restart. Every
// change rewrites the file safely (Files::WriteAtomically). Each entry belongs to the backend user
// whose session sent it and is only ever sent again in a session of that user.
//
// A file that cannot be read is set aside ("<file>.broken") and logged by the owner through
// `problem`, never overwritten. Not thread-safe: the backend client guards it with its lock.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zoomix {

struct OutboxEntry {
  std::uint64_t id = 0;
  std::string user;   // backend user id of the session that sent it
  std::string path;   // "/v1/event" or "/v1/analytics"
  nlohmann::json body;
};

class Outbox {
 public:
  // Reads the file at `path` (none yet: empty). An empty path keeps the entries in memory only.
  explicit Outbox(std::string path);

  // Adds an entry (written to the file before this returns); its id.
  std::uint64_t Add(const std::string& user, const std::string& path, nlohmann::json body);
  // The oldest entry of that user; none when it has none.
  std::optional<OutboxEntry> First(const std::string& user) const;
  void Remove(std::uint64_t id);
  std::size_t Count(const std::string& user) const;
  std::size_t size() const { return entries_.size(); }

  // What went wrong reading or writing the file (empty when all is well); cleared by TakeProblem.
  std::string TakeProblem();

 private:
  void Load();
  void Write();

  std::string path_;
  std::vector<OutboxEntry> entries_;
  std::uint64_t nextId_ = 1;
  std::string problem_;
};

}  // namespace zoomix
