// DemoFloor: a stand-in zoo floor that shows the engine layer at work until the real floor is
// built: the main camera fitted 9:16 to the screen, the first world's background and ground, a
// tree that wobbles and clouds that drift (tweens), and a few animals of the first world's species
// at a few levels that stroll about and can be picked up and dropped (DemoAnimal), with a burst of
// sparkles on every drop or tap. Pictures come from the baked atlases when loaded, else from
// placeholders (DemoArt). It builds itself in Start, after the catalogues have read their tables.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace zoomix {

class Camera;
class DemoAnimal;
class DemoSounds;
class ParticleSystem;

class DemoFloor : public Component {
 public:
  // Half the visible height in world units, and the visible width at 9:16.
  static constexpr float kCameraSize = 6.4f;
  static constexpr float kViewWidth = kCameraSize * 2.0f * 9.0f / 16.0f;
  static constexpr int kAnimalCount = 7;

  void Start() override;
  void Update() override;

  // The box of the meadow in world units; animals' feet keep to the ellipse inside it.
  Rect walkArea() const { return walkArea_; }
  Vector3 RandomWalkPoint() const;
  Vector3 ClampToWalkArea(Vector3 p) const;
  // A burst of sparkles at a world point.
  void Burst(Vector3 at);
  // The demo's music and effects (none when the object is gone).
  DemoSounds* sounds() const;

  Camera* camera() const;
  const std::vector<Handle<DemoAnimal>>& animals() const { return animals_; }
  ParticleSystem* burst() const;

 private:
  void FitCamera();
  void BuildWorld();
  void BuildTree(Vector3 base);
  void BuildClouds();
  void BuildAnimals();
  void BuildBurst();

  Handle<Camera> camera_;
  Handle<ParticleSystem> burst_;
  Handle<DemoSounds> sounds_;
  std::vector<Handle<DemoAnimal>> animals_;
  Rect walkArea_{};
  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
};

}  // namespace zoomix
