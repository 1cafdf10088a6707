// SplashScene: the first scene. It stores the scene to open after loading (the intro story while
// preference "first_play" is 1, the gameplay scene otherwise), plays the splash animation and
// hands over to the loading scene when the animation ends or after waitingTime, whichever comes
// first, and only once.
#pragma once
#include "engine/core/Component.h"

namespace zoomix {

class VideoPlayer;

class SplashScene : public Component {
 public:
  bool DEBUGGING = false;             // forces "first_play" on at start
  VideoPlayer* videoPlayer = nullptr;
  float waitingTime = 4.0f;           // longest wait for the animation, seconds
  // Set for a start that must not show the intro (the scripted player): gameplay follows.
  static void SetSkipIntro(bool skip);

  float duration = 0.0f;
  bool isLoading = false;

  void Start() override;
  void Update() override;

 private:
  void LoadLoadingScene();
};

}  // namespace zoomix
