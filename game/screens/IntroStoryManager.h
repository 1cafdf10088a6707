// IntroStoryManager: the simpler story player. It shows the numbered lines "<TextID>1" ..
// "<TextID><numberOfDialog>" of the text table over a list of slide pictures, typing one letter
// a frame; a finished line moves on by itself after delayTime seconds. A line equal to switchPage
// (any case) turns to the next slide; an empty line waits for the button. The button reads "skip"
// while a line is typed (it shows the whole line and stops the automatic advance) and "continue"
// once it is shown (the next line). After the last line the gameplay scene opens through the
// loading scene. No scene of the game uses it today; the graph player (StoryCanvasController)
// plays the intro and the cut scenes.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class Button;
class GameObject;
class Image;
class Text;

class IntroStoryManager : public Component {
 public:
  // Scene settings (set before the first frame).
  Image* MainBackground = nullptr;
  GameObject* dialogueBox = nullptr;
  Image* dialogueBG = nullptr;
  Text* dialogueText = nullptr;
  std::int32_t numberOfDialog = 0;
  Button* buttonNextDialog = nullptr;
  Text* buttonNextDialogText = nullptr;
  std::vector<SpritePtr> bgSpriteList;
  std::string switchPage = "#page";
  std::string TextID;
  float delayTime = 3.0f;
  std::string textContinue = "continue";
  std::string textSkip = "skip";

  // Run-time state.
  std::deque<std::string> sentences;
  bool isDone = true;
  std::string currentSentence;
  std::int32_t currentImageIndex = -1;
  bool loadingDialog = false;
  // Raised when the lines run out, before the scene switch.
  Event<> OnStoryEnd;

  void Start() override;
  // Bound to buttonNextDialog.
  void Button_NextDialog();

 private:
  void LoadDialog();
  Routine WaitForDialog();
  void NextSlide();
  void DisplayNextSentence();
  Routine TypeSentence(std::string sentence);
  void StopTyping();
  void SetCaption(const std::string& caption);
  void EndStory();

  RoutineHandle typing_{};
  bool ended_ = false;
};

}  // namespace zoomix
