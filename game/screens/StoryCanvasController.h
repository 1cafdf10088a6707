// StoryCanvasController: plays a story graph (game/catalog/StoryGraph.h) on its canvas, one node
// per tap: the node's full-screen picture, the speaker's portrait, the dialogue line typed at 70
// letters a second, the node's music and its animation trigger. A tap while a line is typed shows
// the whole line; the next tap moves on; the skip button ends the story at once. OnStoryEnd is
// raised once, when no node follows (or on skip); what it does is the scene's binding (StoryEvent).
// The intro turns the screen to landscape while it lives; the cut scenes play over the portrait
// gameplay scene and leave the orientation alone.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/catalog/StoryGraph.h"

namespace zoomix {

class Image;
class RectTransform;
class Text;

class StoryCanvasController : public Component {
 public:
  static constexpr float kLettersPerSecond = 70.0f;

  // Scene settings (set by the scene's builder before the first frame).
  Text* dialogText = nullptr;        // its parent is the dialogue box
  Image* LChar_Avatar = nullptr;
  Image* background = nullptr;
  RectTransform* additionalImagesContent = nullptr;
  Image* arrow = nullptr;
  Text* skipLabel = nullptr;         // the skip button's caption, filled at start in the current language
  StoryGraph graph;
  bool landscape = false;            // the screen turns to landscape while the scene lives
  std::int32_t galleryIndex = -1;    // the record's gallery cell this story unlocks, -1: none

  Event<> OnStoryStart;
  Event<> OnStoryEnd;
  // The node's animation trigger by name ("INTRO_7", also "NULL" and "EMPTY"), for animations of the scene.
  Event<const std::string&> OnTrigger;

  const BaseNode* curNode = nullptr;
  bool textTyping() const { return textTyping_; }
  bool ended() const { return ended_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Execute(const BaseNode* node);
  void SetNode(const BaseNode& node);
  // Every tap on the story canvas.
  void GoToNextNode();
  void EndStory();
  void SetLockInteraction(std::int32_t lockInt) { graph.lockInteraction = lockInt == 1; }
  void SetText(const std::string& text, bool animate);
  void PlayFireUp();
  void PlayFireDown();
  // The text of the node's dialog id, or empty.
  static std::string GetDialog(const BaseNode& node);

 private:
  void ShowTyped(std::size_t letters);
  void Animate(const BaseNode& node, bool newPicture);

  bool textTyping_ = false;
  bool ended_ = false;
  float typed_ = 0.0f;
  std::string fullText_;
  std::string shownBackground_;
};

// Gallery cells reached while no record is loaded (the intro plays before the gameplay scene):
// kept here and written into the record when the gameplay scene starts.
namespace StoryGallery {
void MarkReached(std::int32_t galleryIndex);
void ApplyPending();
}  // namespace StoryGallery

}  // namespace zoomix
