// RedeemManager: the redeem screen. The player types a promotional code; OK sends it to the cloud
// server ("ActivateRedeem", once, while signed in: otherwise the sign-in is asked for and nothing is
// sent), which answers with an error name or a list of payouts. Gold and diamonds are added and
// float up from the middle of the screen; a dress or animals are given only for a kind of animal
// the player has had (else the NOTUNLOCK text), animals delivered onto the floor, and the item is
// shown by the showcase. A payout whose amount is not a number above 0 is logged and skipped, one
// naming an item or species this game does not have is refused with its name, and animals are
// capped at the free pool objects. The record is saved after an answer's payouts are applied.
//
// Opened with OpenRedeem() (the settings screen's button; the developer key F3 until it exists).
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
struct AnimalData;
struct BackendAnswer;
struct Payout;

class RedeemManager : public Component, public Singleton<RedeemManager> {
 public:
  static constexpr const char* remoteSocialId = "RedeemSocial";
  // The game's social page (the settings screen's link), opened when the remote setting has none.
  static constexpr const char* URL_Social = "https://zoomix.example.org/social";
  static constexpr const char* kAnyError = "ERROR!!!";
  static constexpr int kSortingOrder = 520;

  // Opens the redeem window (made when the scene has none).
  static RedeemManager* OpenRedeem();

  void Awake() override;
#ifdef ZOOMIX_DEV_TOOLS
  void Update() override;  // F3 opens the window; without the developer tools no frame hook at all
#endif
  void OnDestroy() override;

  float floatDuration = 1.0f;
  float standDuration = 0.7f;

  void Open();
  void Close();
  bool isOpen() const;

  void OnClickOK();
  void OnClickSocial();
  void HandleError(const std::string& error);
  void HandleReward(const Payout& payout);
  void RewardCurrency(const Payout& payout);
  void RewardItem(const Payout& payout);
  bool AnimalUnlocked(const AnimalData& animal);
  void GoldEffect(float amount);
  void DiamondEffect(float amount);
  void ItemEffect(SpritePtr sprite);

  // The code as sent: upper case, every blank removed.
  static std::string NormalizeCode(const std::string& typed);
  // The server's answer to ActivateRedeem (the backend client calls it on the main thread).
  void HandleAnswer(const BackendAnswer& answer);

  InputField* inputText() const;
  GameObject* errorPopup() const;
  Text* errorText() const;
  Text* goldText() const;
  Text* diamondText() const;
  GameObject* window() const;

 private:
  struct FloatingBlock {
    Handle<RectTransform> block;
    Handle<Image> image;
    Handle<Text> text;
    RoutineHandle routine;
  };

  void Build();
  Routine FloatingEffect(FloatingBlock* display, float amount);
  void ResetEffect(FloatingBlock& display);
  // Refuses a payout with what it names; logged and told in one line.
  void Refuse(const std::string& what);

  Handle<GameObject> window_;
  Handle<InputField> input_;
  Handle<GameObject> errorPopup_;
  Handle<Text> errorText_;
  Handle<Text> goldText_;
  Handle<Text> diamondText_;
  FloatingBlock gold_;
  FloatingBlock diamond_;
};

}  // namespace zoomix
