// The story graphs: each of the four stories reads, has the shape ValidateStoryGraph wants, names
// only text ids of the text table and only pictures the baker draws (the list "story/pictures").
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/catalog/ContentError.h"
#include "game/catalog/StoryGraph.h"
#include "game/content_check/ContentCheckParts.h"

namespace zoomix::contentcheck {
namespace {

// The id is whatever stands before the first tab. The header row therefore adds "ID" to the set,
// and a line without a tab goes in whole, because substr with npos takes the rest.
std::set<std::string> TextIds(const std::string& tsv) {
  std::set<std::string> ids;
  std::istringstream in(tsv);
  for (std::string line; std::getline(in, line);) ids.insert(line.substr(0, line.find('\t')));
  return ids;
}

// Picture names of "story/pictures"; a broken list is a failure and gives none.
std::optional<std::set<std::string>> StoryPictures(const std::string& dir, Failures& f) {
  const char* resource = "story/pictures";
  std::optional<std::string> text = ReadContentText(dir, resource);
  if (!text) {
    f.Add(resource, -1, "", "resource is missing");
    return std::nullopt;
  }
  // With exceptions switched off, malformed JSON comes back as a discarded value. That value is
  // not an object, so it ends in the same failure as a wrong shape.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains("pictures") || !j["pictures"].is_array()) {
    f.Add(resource, -1, "pictures", "must be an array of pictures");
    return std::nullopt;
  }
  std::set<std::string> names;
  for (std::size_t i = 0; i < j["pictures"].size(); ++i) {
    const nlohmann::json& p = j["pictures"][i];
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
      f.Add(resource, static_cast<int>(i), "name", "must be a string");
      // A bad entry costs one failure line, and the names after it are still collected.
      continue;
    }
    names.insert(p["name"].get<std::string>());
  }
  return names;
}

}  // namespace

void CheckStories(const std::string& dir, const ContentSet& c, Failures& f) {
  // No value and an empty set mean different things here: without a usable list the picture checks
  // are skipped, while an empty "pictures" array makes every named picture unknown.
  const std::optional<std::set<std::string>> pictures = StoryPictures(dir, f);
  const std::set<std::string> texts = c.localizeText ? TextIds(*c.localizeText) : std::set<std::string>{};
  for (int scene : {1, 4, 5, 6}) {
    const std::string resource = StoryResourceName(scene);
    std::optional<std::string> text = ReadContentText(dir, resource);
    if (!text) {
      f.Add(resource, -1, "", "resource is missing");
      continue;
    }
    StoryGraph graph;
    try {
      graph = ParseStoryGraph(resource, *text);
    } catch (const ContentError& e) {
      f.AddLine(e.what());
      // Without a parsed graph there is nothing to walk, but the remaining scenes still get their
      // turn.
      continue;
    }
    for (std::string& line : ValidateStoryGraph(resource, graph)) f.AddLine(std::move(line));
    // An empty name passes here; whether a node may go without a background is decided separately
    // below.
    auto checkPicture = [&](int element, const char* key, const std::string& name) {
      if (pictures && !name.empty() && !pictures->count(name))
        f.Add(resource, element, key, "picture \"" + name + "\" is not in story/pictures");
    };
    for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
      const BaseNode& node = graph.nodes[i];
      if (!node.IsStoryNode()) continue;
      const int element = static_cast<int>(i);
      // Without the text table, texts is empty and every dialog would look unknown, so the table's
      // presence is tested first.
      if (!node.dialog.empty() && c.localizeText && !texts.count(node.dialog))
        f.Add(resource, element, "dialog", "text id \"" + node.dialog + "\" is not in the text table");
      if (node.backgroundPort.empty() && node.background.empty())
        f.Add(resource, element, "background", "a story node needs a picture or a shared one");
      checkPicture(element, "background", node.background);
      // The avatar counts only while the node's hasLeftCharacter flag is set; a name left in an
      // unflagged node is not looked up.
      if (node.hasLeftCharacter) checkPicture(element, "leftCharacter", node.leftCharacter.avatar);
    }
  }
}

}  // namespace zoomix::contentcheck
