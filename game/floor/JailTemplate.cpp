// The jail template: the object tree every jail of a world is made from, with its animation
// (the avatar's shake and the drop-in after a break) and the zone-completion diamond burst.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimationController.h"
#include "game/floor/AvatarShakes.h"
#include "game/floor/FloorArt.h"
#include "game/floor/Jail.h"
#include "game/floor/JailDropStateBehaviour.h"
#include "game/floor/ParticleController.h"

namespace zoomix {
namespace {

constexpr float kDropSeconds = 0.8f;
constexpr Vector3 kAvatarSpot(0.0f, 1.15f, 0.0f);
constexpr float kAvatarScale = 0.55f;
constexpr Vector3 kEffectSpot(0.0f, 0.9f, 0.0f);
constexpr int kBurstOrder = 25000;  // above every animal and jail
constexpr int kDiamonds = 28;

// Idle, or Shake while "avatarShake" is set; any state drops on "drop" and comes back to Idle.
std::shared_ptr<const AnimatorController> JailController() {
  static std::shared_ptr<const AnimatorController> shared = [] {
    auto c = std::make_shared<AnimatorController>("Jail");
    c->AddTrigger("drop");
    c->AddBool("avatarShake", false);
    c->AddState("Idle");
    c->AddState("Shake").length = AvatarShakes::kCycle;
    c->AddState("drop").length = kDropSeconds;
    c->AddTransition("Idle", "Shake").When("avatarShake", true);
    c->AddTransition("Shake", "Idle").When("avatarShake", false);
    c->AddAnyStateTransition("drop").When("drop");
    c->AddTransition("drop", "Idle").SetExitTime(1.0f);
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return shared;
}

// The avatar's wobble: a quick shake at the start of every cycle, still in between.
// Enrols the jail with AvatarShakes while in "Shake"; the wobble itself is AvatarShakes' pass.
class AvatarShake : public StateBehaviour {
 public:
  explicit AvatarShake(Transform* avatar) : avatar_(avatar) {}
  bool updatesEachStep() const override { return false; }
  void OnStateEnter(Animator& animator) override { AvatarShakes::Start(animator, *avatar_); }
  void OnStateExit(Animator& animator) override { AvatarShakes::Stop(animator); }

 private:
  Transform* avatar_;
};

ParticleSettings DiamondBurst() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.maxParticles = kDiamonds;
  s.startLifetime = {1.6f, 2.2f};
  s.startSpeed = {3.0f, 6.5f};
  s.startSize = {0.45f, 0.6f};
  s.gravity = {0.0f, -4.0f};
  s.shapeRadius = 0.4f;
  s.direction = 90.0f;
  s.spread = 160.0f;
  s.sprite = FloorArt::Get("PARTICLE_DIAMOND", 0.3f, 0.3f, Color(0.75f, 0.5f, 1.0f));
  return s;
}

SpriteRenderer* Child(const std::string& name, Transform* parent, Vector3 at, int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  SpriteRenderer* r = go->AddComponent<SpriteRenderer>();
  r->SetSortingOrder(order);
  return r;
}

}  // namespace

GameObject* Jail::Template(Transform* parent, const std::string& name, Vector3 at, float pictureScale) {
  GameObject* root = GameObject::Create(name, parent);
  root->transform().SetLocalPosition(at);
  Jail* jail = root->AddComponent<Jail>();
  Transform* t = &root->transform();
  const int order = Animal::OrderForHeight(at.y);
  jail->jail = Child("Picture", t, Vector3(), order);
  jail->jail->transform().SetLocalScale(Vector3(pictureScale, pictureScale, 1));
  jail->avatar = Child("Avatar", t, kAvatarSpot, order + 1);
  jail->avatar->transform().SetLocalScale(Vector3(kAvatarScale, kAvatarScale, 1));

  SpriteRenderer* attack = Child("Attack", t, kEffectSpot, order + 2);
  jail->attackAnimation = attack->gameObject().AddComponent<AnimationController>();
  jail->attackAnimation->animationSprite = attack;
  SpriteRenderer* breaking = Child("Break", t, kEffectSpot, order + 3);
  breaking->transform().SetLocalScale(Vector3(1.3f, 1.3f, 1));
  jail->breakAnimation = breaking->gameObject().AddComponent<AnimationController>();
  jail->breakAnimation->animationSprite = breaking;

  GameObject* burst = GameObject::Create("DiamondExplosion", t);
  burst->transform().SetLocalPosition(kEffectSpot);
  jail->diamondExplosion = burst->AddComponent<ParticleSystem>(DiamondBurst());
  jail->diamondExplosion->SetSortingOrder(kBurstOrder);
  jail->diamondGather = burst->AddComponent<ParticleController>();
  jail->diamondGather->particles = jail->diamondExplosion;

  jail->animator = root->AddComponent<Animator>(JailController());
  jail->animator->AddBehaviour("drop", std::make_unique<JailDropStateBehaviour>(t, jail));
  jail->animator->AddBehaviour("Shake", std::make_unique<AvatarShake>(&jail->avatar->transform()));
  return root;
}

}  // namespace zoomix
