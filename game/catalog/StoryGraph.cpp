/*
 * Reads an authored story from JSON into a list of nodes linked by index, and walks it.
 * ParseStoryGraph reads all nodes first, then resolves their port references and last settles
 * shared pictures; ValidateStoryGraph collects the faults of shape, and LoadStoryGraph turns the
 * first of them into an exception. GetRoot and GetNextNode search the list for a matching
 * predecessor, since a node stores no link to its follower. The pointers they return point into
 * the nodes vector, so changing that vector can invalidate them.
 */
#include "game/catalog/StoryGraph.h"

#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/catalog/ContentError.h"
#include "game/catalog/ContentJson.h"

namespace zoomix {
namespace {

// Indexed by the enum's value, so names and enumerators must keep the same order: INTRO_28_1_2 is
// 16, the last of 17 entries.
constexpr const char* kTriggerNames[] = {"NULL",       "INTRO_7",    "INTRO_11",   "INTRO_11_2", "INTRO_15",  "INTRO_20",
                                         "INTRO_22",   "INTRO_23",   "INTRO_26",   "EMPTY",      "INTRO_28_1", "INTRO_28_2",
                                         "INTRO_28_3", "INTRO_28_4", "INTRO_29_1", "INTRO_29_2", "INTRO_28_1_2"};

// "<id>.<port>" split at the last dot.
bool SplitPort(const std::string& ref, std::string* id, std::string* port) {
  const std::size_t dot = ref.rfind('.');
  // "a.b.node" splits into "a.b" and "node", so an id may contain dots; "gate", ".node" and
  // "gate." are refused with both outputs untouched.
  if (dot == std::string::npos || dot == 0 || dot + 1 == ref.size()) return false;
  *id = ref.substr(0, dot);
  *port = ref.substr(dot + 1);
  return true;
}

int FindNode(const StoryGraph& graph, const std::string& id) {
  for (std::size_t i = 0; i < graph.nodes.size(); ++i)
    if (graph.nodes[i].id == id) return static_cast<int>(i);
  return -1;
}

// The node an input port is connected to, when the reference names an existing node and the
// output port that node kind has; -1 otherwise.
int ResolvePort(const StoryGraph& graph, const std::string& ref, const char* wantedPort) {
  std::string id, port;
  if (!SplitPort(ref, &id, &port) || port != wantedPort) return -1;
  const int index = FindNode(graph, id);
  if (index < 0) return -1;
  if (port == std::string("reusableBG") && !graph.nodes[static_cast<std::size_t>(index)].IsStoryNode()) return -1;
  return index;
}

// A picture arriving on the "background" port replaces the node's own, following chains of shared
// pictures (a loop of shares keeps the node's own picture).
std::string SharedBackground(const StoryGraph& graph, int index, std::set<int>& seen) {
  const BaseNode& node = graph.nodes[static_cast<std::size_t>(index)];
  // seen holds the nodes on this chain, so a loop stops here. With A and B sharing from each
  // other, A asks B, B asks A, and this returns A's own picture, which travels back to A.
  if (!seen.insert(index).second) return node.background;
  if (!node.backgroundPort.empty()) {
    const int from = ResolvePort(graph, node.backgroundPort, "reusableBG");
    if (from >= 0) {
      std::string shared = SharedBackground(graph, from, seen);
      // An empty result replaces nothing: the node falls back to its own picture, as it does when
      // the port cannot be resolved.
      if (!shared.empty()) return shared;
    }
  }
  return node.background;
}

}  // namespace

const char* StoryTriggerName(StoryAnimatorTriggerEnum trigger) {
  const auto i = static_cast<std::size_t>(trigger);
  // A negative value turns into a huge unsigned index, so this one comparison covers both ends of
  // the range.
  return i < std::size(kTriggerNames) ? kTriggerNames[i] : "NULL";
}

bool ParseStoryTrigger(const std::string& name, StoryAnimatorTriggerEnum* out) {
  for (std::size_t i = 0; i < std::size(kTriggerNames); ++i) {
    if (name == kTriggerNames[i]) {
      *out = static_cast<StoryAnimatorTriggerEnum>(i);
      return true;
    }
  }
  // *out is left as it was, so the caller's default survives; "NULL" itself is a known name and
  // returns true.
  return false;
}

const BaseNode* StoryGraph::GetRoot() const {
  for (const BaseNode& node : nodes) {
    // The test for a negative index must come before the lookup below, which would otherwise use
    // -1 as a position.
    if (!node.IsBaseNode() || node.previousNode < 0) continue;
    if (nodes[static_cast<std::size_t>(node.previousNode)].kind == StoryNodeKind::Start) return &node;
  }
  return nullptr;
}

const BaseNode* StoryGraph::GetNextNode(const BaseNode* node) const {
  const int index = IndexOf(node);
  if (index < 0) return nullptr;
  for (const BaseNode& next : nodes)
    if (next.IsBaseNode() && next.previousNode == index) return &next;
  return nullptr;
}

int StoryGraph::IndexOf(const BaseNode* node) const {
  if (!node || nodes.empty() || node < nodes.data() || node >= nodes.data() + nodes.size()) return -1;
  return static_cast<int>(node - nodes.data());
}

std::string StoryResourceName(int sceneIndex) {
  switch (sceneIndex) {
    case 1: return "story/intro";
    case 4: return "story/cutscene1";
    case 5: return "story/cutscene2";
    case 6: return "story/cutscene3";
    default: return "";
  }
}

StoryGraph ParseStoryGraph(const std::string& resource, const std::string& jsonText) {
  const nlohmann::json root = ParseContentJson(resource, jsonText);
  ElementReader top(resource, -1, root);
  StoryGraph graph;
  graph.bgm = top.StringOr("bgm", "");
  std::map<std::string, Character> characters;
  // Read before the nodes, because each node copies its speaker out of this map, which dies with
  // the function. A file without the table is accepted as long as no node names a speaker.
  if (top.Has("characters")) {
    const nlohmann::json& table = top.Object("characters");
    for (auto it = table.begin(); it != table.end(); ++it) {
      if (!it.value().is_object()) top.Fail("characters", "\"" + it.key() + "\" is not an object");
      ElementReader c(resource, -1, it.value());
      characters[it.key()] = Character{c.String("characterName"), c.String("avatar")};
    }
  }
  const nlohmann::json& list = top.Array("nodes");
  std::set<std::string> ids;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int element = static_cast<int>(i);
    if (!list[i].is_object()) throw ContentError(resource, element, "", "a node must be an object");
    ElementReader r(resource, element, list[i]);
    BaseNode node;
    node.id = r.String("id");
    if (node.id.empty()) r.Fail("id", "is empty");
    // References are looked up by id and FindNode stops at the first match, so a second node with
    // the same id could never be connected to.
    if (!ids.insert(node.id).second) r.Fail("id", "\"" + node.id + "\" is used by an earlier node");
    const std::string type = r.String("type");
    if (type == "StartNode") node.kind = StoryNodeKind::Start;
    else if (type == "BaseNode") node.kind = StoryNodeKind::Base;
    else if (type == "StoryNode") node.kind = StoryNodeKind::Story;
    else r.Fail("type", "\"" + type + "\" is not StartNode, BaseNode or StoryNode");
    if (r.Has("ports")) {
      const nlohmann::json& ports = r.Object("ports");
      for (auto it = ports.begin(); it != ports.end(); ++it) {
        // Depends on node.kind being set above: a start node accepts no input port, a base node
        // only "previousNode", a story node both.
        const bool known = (it.key() == "previousNode" && node.IsBaseNode()) ||
                           (it.key() == "background" && node.IsStoryNode());
        if (!known) r.Fail("ports", "a " + type + " has no input port \"" + it.key() + "\"");
        // Only the JSON type is checked here; a string that names no existing port passes and is
        // left for ValidateStoryGraph.
        if (!it.value().is_string()) r.Fail("ports", "port \"" + it.key() + "\" must name \"<node>.<port>\"");
        (it.key() == "previousNode" ? node.previousPort : node.backgroundPort) = it.value().get<std::string>();
      }
    }
    if (node.IsStoryNode()) {
      node.background = r.StringOr("background", "");
      node.dialog = r.StringOr("dialog", "");
      node.audioTrackName = r.StringOr("audioTrackName", "");
      node.pictureIndex = r.IntOr("pictureIndex", 0);
      const std::string speaker = r.StringOr("leftCharacter", "");
      if (!speaker.empty()) {
        auto found = characters.find(speaker);
        if (found == characters.end()) r.Fail("leftCharacter", "\"" + speaker + "\" is not in \"characters\"");
        node.hasLeftCharacter = true;
        node.leftCharacter = found->second;
      }
      const std::string trigger = r.StringOr("trigger", "NULL");
      if (!ParseStoryTrigger(trigger, &node.trigger)) r.Fail("trigger", "\"" + trigger + "\" is not a story trigger");
    }
    graph.nodes.push_back(std::move(node));
  }
  // Waits until all nodes are in the list, since a port may name a later one; an unresolved
  // reference leaves -1.
  for (BaseNode& node : graph.nodes)
    if (!node.previousPort.empty()) node.previousNode = ResolvePort(graph, node.previousPort, "node");
  // Shared pictures are taken over once every node is read (a node may share a later one's).
  std::vector<std::string> backgrounds;
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
    std::set<int> seen;
    backgrounds.push_back(SharedBackground(graph, static_cast<int>(i), seen));
  }
  // Written back only after all are computed, so each chain is followed through the authored
  // pictures and list order cannot change the result.
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) graph.nodes[i].background = backgrounds[i];
  return graph;
}

std::vector<std::string> ValidateStoryGraph(const std::string& resource, const StoryGraph& graph) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
    const BaseNode& node = graph.nodes[i];
    const int element = static_cast<int>(i);
    if (!node.previousPort.empty() && node.previousNode < 0)
      lines.push_back(ContentError::Describe(resource, element, "ports.previousNode",
                                             "\"" + node.previousPort + "\" is not the \"node\" port of a node of this graph"));
    // Resolved again, because parsing keeps no index for this port, only the resulting picture.
    if (!node.backgroundPort.empty() && ResolvePort(graph, node.backgroundPort, "reusableBG") < 0)
      lines.push_back(ContentError::Describe(resource, element, "ports.background",
                                             "\"" + node.backgroundPort + "\" is not the \"reusableBG\" port of a story node"));
  }
  const BaseNode* root = graph.GetRoot();
  if (!root) {
    lines.push_back(ContentError::Describe(resource, -1, "nodes", "no node follows a start node: the story has no root"));
    return lines;
  }
  std::set<int> reached;
  for (const BaseNode* node = root; node; node = graph.GetNextNode(node)) {
    if (!reached.insert(graph.IndexOf(node)).second) {
      lines.push_back(ContentError::Describe(resource, graph.IndexOf(node), "ports.previousNode",
                                             "the story comes back to \"" + node->id + "\" and never ends"));
      break;
    }
  }
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
    const BaseNode& node = graph.nodes[i];
    // Start nodes are exempt, as the walk begins after them. Besides unconnected nodes this
    // catches a second follower of one node, as GetNextNode takes the first, and nodes that only
    // follow each other: with a after b and b after a, no link leads there from the root.
    if (!node.IsBaseNode() || reached.count(static_cast<int>(i))) continue;
    lines.push_back(ContentError::Describe(resource, static_cast<int>(i), "id",
                                           "node \"" + node.id + "\" is never reached from the root \"" + root->id + "\""));
  }
  return lines;
}

StoryGraph LoadStoryGraph(const std::string& resource) {
  StoryGraph graph = ParseStoryGraph(resource, LoadContentText(resource));
  const std::vector<std::string> faults = ValidateStoryGraph(resource, graph);
  // Port faults are collected before walk faults, so a broken reference is reported ahead of the
  // unreached nodes it causes.
  if (!faults.empty()) throw std::runtime_error(faults.front());
  return graph;
}

}  // namespace zoomix
