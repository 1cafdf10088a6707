// StorePanel: the diamond store window: one IAPButton per enabled pack (its diamonds and price) and
// a close button ("CloseStoreButton"). OpenStore() is the entry point of the main screen's diamond
// button (and the developer key F2); it builds the window on first use in the current scene and
// opens it with the pop effect.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class GameObject;

class StorePanel : public Component, public Singleton<StorePanel> {
 public:
  static constexpr int kSortingOrder = 500;

  // Opens the store window (made when the scene has none); the window.
  static StorePanel* OpenStore();

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  bool isOpen() const;
  GameObject* panel() const { return panel_.Get(); }

 private:
  void Build();

  Handle<GameObject> panel_;
};

}  // namespace zoomix
