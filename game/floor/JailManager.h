// JailManager: the jails of the gameplay scene, one list per zone in zone order, reached through
// Instance(). Finds the jail that takes a hero, tests whether the world its release feeds has room,
// and re-reads the jail level of a zone's jails whenever the player's zone levels change. The
// avatars follow the record's animals, so a species got from a shop stops its jail's question mark.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class Animal;
class Jail;

class JailManager : public Component, public Singleton<JailManager> {
 public:
  void Awake() override;
  void Start() override;
  // Moves the avatars of the jails that shake (AvatarShakes); with none, it waits for WakeShakes.
  void Update() override;
  void WakeShakes() { ResumeUpdate(); }
  void OnDestroy() override;

  std::vector<std::vector<Jail*>> jailsList;
  // A jail starts a break (its queue gave the next hero): jailID, jailWorldIndex.
  Event<std::int32_t, std::int32_t> OnJailBreakStarted;

  void AddJailToList(std::vector<Jail*> jailList);
  void SetTypeIDData();
  Jail* GetJailByAnimal(const Animal& hero) const;
  bool IsNextWorldFree(const Animal& animal) const;
  void PutHero(Animal* hero);
  void SetJailLevelOfAllJails(std::int32_t zoneIndex);

 private:
  ListenerId zoneLevelsListener_ = 0;
  ListenerId animalCountedListener_ = 0;
};

}  // namespace zoomix
