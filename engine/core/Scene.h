// Scene: owns the GameObjects of one loaded scene. Scenes are built by C++ builder functions
// registered with the SceneManager; while a builder runs (a build scope) creation hooks are held
// back, then every Awake of the scene runs, then every OnEnable, then every Start runs before the
// first Update. Objects created with no parent while a builder runs go to the scene being built.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace zoomix {

class GameObject;
class Component;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();  // destroys every object left, running OnDisable and OnDestroy
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t objectCount() const { return objects_.size(); }

  // Destroys every object of the scene now, running OnDisable then OnDestroy on each component.
  void DestroyAll();

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  friend class Lifecycle;
  friend void Destroy(GameObject*);
  friend void DontDestroyOnLoad(GameObject*);

  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> objects_;  // every object of the scene, roots and children
};

// Holds back creation hooks while a tree of objects is being built; nested scopes release them
// when the outermost one closes: every held Awake (creation order), then OnEnable.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace zoomix
