// Settings: the settings panel of the main screen's menu. It switches sound (preference "sound",
// then the audio manager's mute state), reminders (preference "notification") and the language
// (preference "Lang", then the language controller; every text on screen follows at once), logs
// in and out through the SignInService (greyed, with the reason, while none is registered), opens
// this game's store page and the support page, the gallery and the credits, and shows the version.
// Every choice is a preference flushed at once, so it holds after a restart.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "game/screens/MenuPanel.h"

namespace zoomix {

class Button;
class Credits;
class GalleryManager;
class SignInService;
class Text;
class Toggle;
class ToggleController;

class Settings : public MenuPanel, public Singleton<Settings> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The online side's login; nullptr removes it.
  static void SetSignInService(SignInService* service);
  static SignInService* signInService();

  // ---- scene objects ----
  Button* socialLogIn = nullptr;
  Button* socialLogOut = nullptr;
  Button* notiTurnOff = nullptr;  // shown while reminders are on
  Button* notiTurnOn = nullptr;   // shown while they are off
  Button* soundTurnOff = nullptr;
  Button* soundTurnOn = nullptr;
  std::vector<ToggleController*> languages;  // tab id = language number
  Text* signInReason = nullptr;
  Text* versionText = nullptr;

  // ---- bound to the panel's controls ----
  void ToggleNotification(bool state);
  void ToggleSound(bool state);
  void ToggleSocial(bool state);
  void ToggleLanguages(ToggleController* tab);
  void OnClickRateUs();
  void OnClickContactUs();
  void OnClickStoryAlbum();
  void OnClickInviteFriends();
  void OnClickCredits();
  void BtnLogin_OnClick();
  void BtnLogout_OnClick();
  void SetFBButonStatus();
  void PlayButtonAudio();
  void InitButtonsState();

 protected:
  const char* PanelName() const override { return "SettingsPanel"; }
  const char* TitleId() const override { return "SETTINGS"; }
  void Build(RectTransform& content) override;
  void OnLanguageChanged() override;

 private:
  void ShowNotification(bool state);
  void ShowSound(bool state);
  void BuildSwitchRow(RectTransform& content, float y, const char* name, const char* labelId, Button*& turnOff,
                      Button*& turnOn);
  void BuildLanguageTabs(RectTransform& content, float y);
  void BuildAccountRow(RectTransform& content, float y);
  void BuildLinkButtons(RectTransform& content, float y);
  Button* SmallButton(RectTransform& parent, const char* name, const char* textId, Vector2 position, Vector2 size,
                      Color fallback);
  void Subscribe(SignInService* service);
  void Unsubscribe();

  SignInService* subscribed_ = nullptr;
  ListenerId authListener_ = 0;
};

}  // namespace zoomix
