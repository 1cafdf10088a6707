// AnalyticsManager: listens to the gameplay scene for the analytics and attribution events the
// game reports (one-way): a new kind of animal from a merge or a basket ("UnlockAnimal", once the
// merge logic and the animal catalogue exist), ad rewards ("Ads" and the watch-ads attribution),
// the breaks of world 0's jails and every world shown (attribution). The features without a
// scene event (the wheel's spins, the shop buttons) call their trackers directly.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class Animal;
struct AnimalData;

class AnalyticsManager : public Component, public Singleton<AnalyticsManager> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A kind of animal reached by the floor: "UnlockAnimal" when the record does not list it yet.
  void OnNewKindOfAnimal(const AnimalData* animalData);
  void OnWorldShown(std::int32_t worldIndex);

 private:
  Routine ListenToFloor();
  void Unsubscribe();

  ListenerId mergeListener_ = 0;
  ListenerId openListener_ = 0;
  ListenerId adsListener_ = 0;
  ListenerId jailListener_ = 0;
  ListenerId worldListener_ = 0;
  std::int32_t shownZone_ = -1;
};

}  // namespace zoomix
