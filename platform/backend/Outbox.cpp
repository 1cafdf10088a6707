/*
 * Keeps the durable requests as a list in memory and mirrors it to a JSON file, rewriting the
 * whole file on each Add and on each Remove that finds its entry. Loading happens once, in the
 * constructor, and an empty path turns the file off. There is no locking here, so callers must
 * serialize access. Failures do not throw or return an error; they leave a text that TakeProblem
 * hands out once.
 */
#include "platform/backend/Outbox.h"

#include <algorithm>

#include "engine/core/Files.h"

namespace zoomix {

Outbox::Outbox(std::string path) : path_(std::move(path)) { Load(); }

void Outbox::Load() {
  if (path_.empty() || !Files::Exists(path_)) return;
  const std::optional<std::string> text = Files::ReadAllText(path_);
  nlohmann::json file = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  bool readable = file.is_object() && file.contains("entries") && file["entries"].is_array();
  std::vector<OutboxEntry> entries;
  if (readable) {
    // One malformed entry condemns the whole file, even if the entries before it were good; they
    // are collected separately so that none reaches entries_.
    for (const nlohmann::json& e : file["entries"]) {
      if (!e.is_object() || !e.contains("id") || !e["id"].is_number_unsigned() || !e.contains("user") ||
          !e["user"].is_string() || !e.contains("path") || !e["path"].is_string() || !e.contains("body")) {
        readable = false;
        break;
      }
      entries.push_back({e["id"].get<std::uint64_t>(), e["user"].get<std::string>(), e["path"].get<std::string>(),
                         e["body"]});
    }
  }
  if (!readable) {
    // Kept for a person to look at; the outbox starts empty rather than guessing.
    const std::string aside = path_ + ".broken";
    // Clears away an earlier set-aside file so the rename finds its target name free; only the
    // latest one is kept.
    Files::Delete(aside);
    Files::Rename(path_, aside);
    problem_ = "Backend outbox " + path_ + " cannot be read (set aside as " + aside + "); its requests are not sent";
    return;
  }
  entries_ = std::move(entries);
  // New ids must not collide with loaded ones, since Remove goes by id: entries 3 and 7 make the
  // next id at least 8.
  for (const OutboxEntry& e : entries_) nextId_ = std::max(nextId_, e.id + 1);
}

void Outbox::Write() {
  if (path_.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const OutboxEntry& e : entries_) {
    list.push_back({{"id", e.id}, {"user", e.user}, {"path", e.path}, {"body", e.body}});
  }
  std::string error;
  if (!Files::WriteAtomically(path_, nlohmann::json{{"entries", list}}.dump(), false, &error)) {
    problem_ = "Backend outbox " + path_ + " cannot be written: " + error;
  }
}

std::uint64_t Outbox::Add(const std::string& user, const std::string& path, nlohmann::json body) {
  const std::uint64_t id = nextId_++;
  entries_.push_back({id, user, path, std::move(body)});
  Write();
  return id;
}

// Entries are appended at the end, so the first match is the user's oldest request. It is returned
// as a copy that stays valid when the list changes.
std::optional<OutboxEntry> Outbox::First(const std::string& user) const {
  for (const OutboxEntry& e : entries_) {
    if (e.user == user) return e;
  }
  return std::nullopt;
}

void Outbox::Remove(std::uint64_t id) {
  const auto before = entries_.size();
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const OutboxEntry& e) { return e.id == id; }),
                 entries_.end());
  // An unknown id changes nothing and so costs no file write.
  if (entries_.size() != before) Write();
}

std::size_t Outbox::Count(const std::string& user) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const OutboxEntry& e) { return e.user == user; }));
}

// The swap empties problem_, so each problem is reported once; a later one overwrites any not yet
// taken.
std::string Outbox::TakeProblem() {
  std::string p;
  p.swap(problem_);
  return p;
}

}  // namespace zoomix
