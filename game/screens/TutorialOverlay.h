// TutorialOverlay: what the tutorial draws and switches on the screen. It builds the lessons'
// overlay objects on a canvas above every window (instruction panels, dark covers with a window
// over the control to use, highlights with the pointing hand, the diamond store's free gift, the
// picture card), keeps each highlight and hand on its control as the screen moves, carries out the
// tutorial's show/hide/activate orders on the main screen's buttons, and passes the player's taps
// on the highlighted controls, the shops' closing and the floor's events to TutorialManager.
//
// The dark cover over the zoo floor sits at the back of the main screen, so the map and the bars
// stay above it; everything else is on the overlay's own canvas.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "game/progress/TutorialPorts.h"

namespace zoomix {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

class TutorialOverlay : public Component, public TutorialView, public Singleton<TutorialOverlay> {
 public:
  // Above the shops (40), the store (500) and the other windows.
  static constexpr int kCanvasOrder = 600;
  static constexpr float kExplosionSeconds = 1.2f;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // ---- TutorialView ----
  void SetShown(TutorialObject object, bool shown) override;
  bool IsShown(TutorialObject object) const override;
  void SetFloorCoverCatchesTouches(bool catches) override;
  void SetScrolling(TutorialShop shop, bool enabled) override;
  void PlaceHole(TutorialObject hole, Vector2 canvasPosition) override;
  void SetDragHand(Vector2 from, Vector2 to) override;
  Vector2 CanvasSize() const override;
  void ShowButton(TutorialButton button, bool shown) override;
  void ActivateButton(TutorialButton button, bool active) override;
  void MapGroupToFront(bool front) override;
  void CloseStore() override;
  void PlayDiamondExplosion() override;
  bool DiamondExplosionPlaying() const override;
  void PopCard(float seconds) override;
  void SetInstruction(TutorialObject panel, const char* textId) override;

  // The control a hand or highlight points at now (the one to tap), or nullptr when the step asks
  // for something on the floor or nothing at all.
  Button* PointedControl() const;
  // The text shown by an instruction panel (tests).
  const std::string& InstructionText(TutorialObject panel) const;
  GameObject* Object(TutorialObject object) const;

 private:
  // A piece that follows a control every frame: a highlight, a hand, a cover's window.
  struct Follower {
    TutorialObject object;
    std::function<RectTransform*()> target;
    std::function<RectTransform*()> bounds;  // covers: the area darkened around the window
    float padding = 0.0f;
  };

  // The slot of a touch-catching highlight in holeButtons_ (bar buttons, then the dressing-room tab).
  static std::size_t HoleSlot(TutorialObject hole);

  // Layout (TutorialOverlayLayout.cpp).
  void Build();
  RectTransform* Add(TutorialObject object, RectTransform* box);
  RectTransform* MakeInstruction(TutorialObject object, bool low);
  RectTransform* MakeHighlight(TutorialObject object, bool catchesTouches);
  RectTransform* MakeHand(TutorialObject object, Transform& parent, bool pointsUp = false);
  RectTransform* MakeFrame(TutorialObject object);
  void MakeFreeGift();
  void MakeExplosion();
  void MakeCard();
  void MakeFloorCover();

  // Behaviour (TutorialOverlay.cpp).
  Routine Register();
  void Wire();
  void Follow(const Follower& follower);
  void PlaceFrame(RectTransform& frame, const Rect* bounds, const Rect& window);
  bool LocalRect(RectTransform* target, Rect& out) const;
  RectTransform* ShopGoldButton(TutorialShop shop) const;
  RectTransform* ShopCloseButton(TutorialShop shop) const;
  RectTransform* ShopWindow(TutorialShop shop) const;
  RectTransform* LabTab() const;
  RectTransform* WorldIcon() const;
  Image* BarButton(TutorialButton button) const;
  void SetStoreItemsShown(bool shown);
  void PressLabTab();

  RectTransform* root_ = nullptr;
  std::array<GameObject*, static_cast<std::size_t>(TutorialObject::Count)> objects_{};
  std::array<std::string, static_cast<std::size_t>(TutorialObject::Count)> texts_{};
  std::array<Text*, static_cast<std::size_t>(TutorialObject::Count)> labels_{};
  std::vector<Follower> followers_;
  bool followersShown_ = true;  // false once a pass found no follower shown
  Image* floorCover_ = nullptr;
  Button* giftButton_ = nullptr;
  Button* cardButton_ = nullptr;
  std::vector<RectTransform*> sparks_;
  std::array<Button*, 5> holeButtons_{};
  double explosionEnds_ = -1.0;
  bool registered_ = false;
  std::vector<std::function<void()>> unlinks_;
};

}  // namespace zoomix
