// LoadingScene: shown between full scenes. It plays a loading track, animates a row of paws with
// a "Loading..." caption, and loads what the stored next scene needs, one step a frame, filling
// its progress bar as each step is done: every atlas not yet loaded, the next scene's story graph
// when it is a story, then the scene itself (the gameplay scene reads its tables and the player
// record while it is built). Preference "Next_Scene_Build_Index" names the scene (1 when never written).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace zoomix {

class Image;
class Text;

class LoadingScene : public Component {
 public:
  bool DEBUGGING = false;
  float renderInterval = 0.25f;
  std::int32_t numFramesPerCycle = 3;
  std::vector<Image*> pawImages;
  Image* pawLoading = nullptr;
  Text* loadingText = nullptr;
  std::vector<Color> pawColors;
  Image* progressFill = nullptr;  // its fill amount is the progress
  std::int32_t currentFrameIndex = 0;

  void Start() override;
  void OnDestroy() override;

  // One frame of the paw animation (every renderInterval seconds).
  void RenderFrame();
  // Steps done and in all (the last step is the scene itself).
  int stepsDone() const { return stepsDone_; }
  int stepsTotal() const { return stepsTotal_; }

 private:
  Routine Animate();
  Routine Load();
  void SetProgress();

  int stepsDone_ = 0;
  int stepsTotal_ = 1;
};

}  // namespace zoomix
