// The animal template: the object tree every pooled animal is made from.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalMovement.h"
#include "game/floor/AnimalSpawnCoin.h"
#include "game/floor/AnimationController.h"
#include "game/floor/FloorArt.h"

namespace zoomix {
namespace {

// Far below zero, so that shadows draw beneath the pictures, whose order follows their height on
// the floor.
constexpr int kShadowOrder = -30000;
// Frames per second: the six smoke frames last 6 / 14, about 0.43 s.
constexpr float kSmokeFrameRate = 14.0f;

// The puff: Idle until "playSmoke", the frames once, then the closing state whose entry ends the
// puff (the after-smoke step), back to Idle.
std::shared_ptr<const AnimatorController> SmokeController() {
  // Built on the first call and then shared by all animals, which is why it is handed out as
  // const.
  static std::shared_ptr<const AnimatorController> shared = [] {
    auto c = std::make_shared<AnimatorController>("Smoke");
    c->AddTrigger("playSmoke");
    c->AddState("Idle");
    std::vector<std::string> frames;
    for (int i = 1; i <= 6; ++i) frames.push_back("SMOKE_" + std::to_string(i));
    c->AddState("Puff", frames, kSmokeFrameRate, false);
    // Has no frames, so it needs a length of its own for the exit time to run out and lead back to
    // Idle.
    c->AddState("Close").length = 0.02f;
    c->AddTransition("Idle", "Puff").When("playSmoke");
    c->AddTransition("Puff", "Close").SetExitTime(1.0f);
    c->AddTransition("Close", "Idle").SetExitTime(1.0f);
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return shared;
}

}  // namespace

// Builds the children first, then the components on the root, and last the links between them.
// Movement and coin production reach the animal through their animal pointer; left null,
// AnimalSpawnCoin would find nothing standing and would not produce.
GameObject* Animal::Template(Transform* parent) {
  GameObject* go = GameObject::Create("Animal", parent);
  // The picture first: pointer picking compares the first renderer of an object.
  GameObject* render = GameObject::Create("Render", &go->transform());
  SpriteRenderer* picture = render->AddComponent<SpriteRenderer>();
  picture->SortByParentHeight(Animal::kOrderPerUnit, 0);
  GameObject* shadowObject = GameObject::Create("Shadow", &go->transform());
  SpriteRenderer* shadow = shadowObject->AddComponent<SpriteRenderer>(FloorArt::Get("SHADOW", 1.6f, 0.55f, Color(0, 0, 0, 0.2f)));
  shadow->SetSortingOrder(kShadowOrder);
  GameObject* smoke = GameObject::Create("Smoke", &go->transform());
  SpriteRenderer* smokeRender = smoke->AddComponent<SpriteRenderer>();
  // One order above the picture at the same height, so the puff covers its own animal.
  smokeRender->SortByParentHeight(Animal::kOrderPerUnit, 1);
  smoke->transform().SetLocalScale(Vector3(1.6f, 1.6f, 1));
  Animator* smokeAnimator = smoke->AddComponent<Animator>(SmokeController());
  GameObject* heroAttack = GameObject::Create("HeroAttack", &go->transform());
  SpriteRenderer* heroAttackPicture = heroAttack->AddComponent<SpriteRenderer>();

  Animal* animal = go->AddComponent<Animal>();
  animal->render = picture;
  animal->shadow = shadow;
  animal->smokeRender = smokeRender;
  animal->smokeAnimator = smokeAnimator;
  animal->heroAttackAnimation = heroAttack->AddComponent<AnimationController>();
  animal->heroAttackAnimation->animationSprite = heroAttackPicture;
  // The colliders start disabled, so a new animal cannot be touched until a spawner enables its
  // collider. coll begins as the first of them.
  for (auto& c : animal->colls) {
    c = go->AddComponent<PolygonCollider2D>();
    c->SetEnabled(false);
  }
  animal->coll = animal->colls[0];
  animal->sortingGroup = go->AddComponent<SortingGroup>();
  animal->sortingGroup->SetEnabled(false);
  animal->defaultSprite = FloorArt::Get("BASKET", 1.2f, 1.1f, Color(0.75f, 0.55f, 0.3f));
  animal->animalMovement = go->AddComponent<AnimalMovement>();
  animal->animalMovement->animal = animal;
  animal->animalSpawnCoin = go->AddComponent<AnimalSpawnCoin>();
  animal->animalSpawnCoin->animal = animal;
  // A new animal looks like a closed basket until its picture is switched on.
  picture->SetSprite(animal->defaultSprite);
  // Enabling shows the species picture, disabling the basket (a Baby gets its picture only so).
  animal->OnStatusChanged.AddListener([animal](bool on) { animal->SetSprite(on); });
  // The smoke callbacks hold a handle and not a plain pointer, so one that fires after the animal
  // is gone does nothing. The state names must match those in SmokeController.
  Handle<Animal> self(animal);
  smokeAnimator->OnStateEnter("Close", [self](Animator&) {
    if (Animal* a = self.Get()) a->PostSmokeAnimation();
  });
  // Clears the last puff frame, which would otherwise stay over the animal.
  smokeAnimator->OnStateEnter("Idle", [self](Animator&) {
    if (Animal* a = self.Get(); a && a->smokeRender) a->smokeRender->SetSprite(nullptr);
  });
  return go;
}

}  // namespace zoomix
