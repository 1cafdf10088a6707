// Scene ownership of objects, and build scopes.
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace zoomix {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Runs before loaded_ is cleared and while objects_ still exists, since members are destroyed
  // only after this body.
  DestroyAll();
  loaded_ = false;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    // objects_ holds children and objects marked pendingFree_ as well, so both are filtered out
    // here.
    if (!o->pendingFree_ && !o->transform().parent()) roots.push_back(o.get());
  }
  return roots;
}

void Scene::DestroyAll() { Lifecycle::DestroySceneObjects(*this); }

BuildScope::BuildScope() { Lifecycle::BeginBuild(); }

BuildScope::~BuildScope() { Lifecycle::EndBuild(); }

}  // namespace zoomix
