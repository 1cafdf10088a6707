// StoryGraph: an authored story as a graph of nodes with named ports, read from a content file
// ("story/intro", "story/cutscene1".."story/cutscene3"). Each node names the output port its input
// ports are connected to, as "<node id>.<port>":
//
//   {"characters": {"keeper": {"characterName": "Mia", "avatar": "PORTRAIT_KEEPER"}},
//    "nodes": [
//      {"id": "start", "type": "StartNode"},
//      {"id": "gate", "type": "StoryNode", "ports": {"previousNode": "start.node"},
//       "background": "STORY_GATE", "leftCharacter": "keeper", "dialog": "STORY_INTRO_1",
//       "audioTrackName": "BGM1", "trigger": "INTRO_7", "pictureIndex": 1},
//      {"id": "gate2", "type": "StoryNode", "ports": {"previousNode": "gate.node", "background": "gate.reusableBG"}}]}
//
// Output ports: "node" on every node (the node itself), "reusableBG" on a story node (its picture).
// Input ports: "previousNode" on base and story nodes, "background" on a story node. The walk:
// the root is the first base node whose previous node is a start node; the next node of N is the
// first base node in list order whose previous node is N; a node with no follower ends the story.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zoomix {

// The animation trigger a node fires; passed to the story's animation by its name. The first
// value is the trigger named "NULL" (the name the language keeps for itself is spelled out).
enum class StoryAnimatorTriggerEnum : std::int32_t {
  NULL_TRIGGER = 0, INTRO_7, INTRO_11, INTRO_11_2, INTRO_15, INTRO_20, INTRO_22, INTRO_23, INTRO_26, EMPTY,
  INTRO_28_1, INTRO_28_2, INTRO_28_3, INTRO_28_4, INTRO_29_1, INTRO_29_2, INTRO_28_1_2
};
// "NULL", "INTRO_7", ...; false for an unknown name.
const char* StoryTriggerName(StoryAnimatorTriggerEnum trigger);
bool ParseStoryTrigger(const std::string& name, StoryAnimatorTriggerEnum* out);
namespace StoryTriggerExtension {
inline bool IsNull(StoryAnimatorTriggerEnum trigger) { return trigger == StoryAnimatorTriggerEnum::NULL_TRIGGER; }
}  // namespace StoryTriggerExtension

struct Character {
  std::string characterName;
  std::string avatar;  // picture name
};

enum class StoryNodeKind { Start, Base, Story };

// One node; the story fields mean something only for kind Story.
struct BaseNode {
  std::string id;
  StoryNodeKind kind = StoryNodeKind::Base;
  std::string previousPort;    // "<id>.node" as authored, empty when unconnected
  std::string backgroundPort;  // "<id>.reusableBG" as authored, empty when unconnected
  int previousNode = -1;       // index of the node behind previousPort, -1 when none
  std::string background;      // after initialisation: the connected picture when there is one
  bool hasLeftCharacter = false;
  Character leftCharacter;
  std::string dialog;          // text id; empty: no dialogue box
  std::string audioTrackName;  // empty: keep the music
  StoryAnimatorTriggerEnum trigger = StoryAnimatorTriggerEnum::NULL_TRIGGER;
  std::int32_t pictureIndex = 0;

  bool IsStoryNode() const { return kind == StoryNodeKind::Story; }
  bool IsBaseNode() const { return kind != StoryNodeKind::Start; }
  const Character* GetLeftCharacterAvatar() const { return hasLeftCharacter ? &leftCharacter : nullptr; }
  const std::string& GetBackground() const { return background; }
  StoryAnimatorTriggerEnum GetTrigger() const { return trigger; }
  const std::string& GetTrackName() const { return audioTrackName; }
  std::int32_t GetPictureIndex() const { return pictureIndex; }
};

class StoryGraph {
 public:
  std::vector<BaseNode> nodes;  // authoring order
  std::string bgm;              // the story's music id, may be empty
  bool lockInteraction = false; // taps are ignored while set

  const BaseNode* GetRoot() const;
  const BaseNode* GetNextNode(const BaseNode* node) const;
  int IndexOf(const BaseNode* node) const;
};

// The content file of a story scene: "story/intro" for the intro, "story/cutscene<k>" for zone k
// (1..3); empty for any other scene.
std::string StoryResourceName(int sceneIndex);

// Reads a graph; throws ContentError naming the resource, the node and the key of the first fault
// of form (wrong kinds, unknown type or trigger, a repeated id). Port targets are resolved where
// they exist; ValidateStoryGraph reports the ones that do not.
StoryGraph ParseStoryGraph(const std::string& resource, const std::string& jsonText);
// The graph's faults of shape, one line each: a port naming a missing node or port, a node the
// walk from the root never reaches, a walk that comes back on itself, no root at all.
std::vector<std::string> ValidateStoryGraph(const std::string& resource, const StoryGraph& graph);
// Parse (ContentError), then the first fault of ValidateStoryGraph (std::runtime_error): the game's own read.
StoryGraph LoadStoryGraph(const std::string& resource);

}  // namespace zoomix
