/*
 * Lays out the settings rows in code and keeps them in step with the stored preferences and the
 * sign-in state. Build creates the controls and binds each to its handler; Start then sets them
 * from the preferences and looks up the sign-in service. A tap on a sound or reminder switch swaps
 * the visible button and stores the new value, while a login or logout changes the account row
 * only when the service raises its event. The service pointer is shared by the whole program and
 * may be registered before or after the panel exists.
 */
#include "game/screens/Settings.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/audio/AudioManager.h"
#include "game/localize/LangController.h"
#include "game/localize/Localization.h"
#include "game/localize/StateLanguage.h"
#include "game/screens/Credits.h"
#include "game/screens/GalleryManager.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/SignInService.h"
#include "game/shops/ToggleController.h"
#include "game/screens/URLManager.h"
#include "game/screens/UIManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "platform/links/Links.h"

#ifndef ZOOMIX_VERSION
#define ZOOMIX_VERSION "0.0"
#endif

namespace zoomix {
namespace K = InterfaceKit;

namespace {

SignInService*& Service() {
  static SignInService* service = nullptr;
  return service;
}

const Color kOn(0.36f, 0.77f, 0.35f);
const Color kOff(0.62f, 0.6f, 0.64f);
const Color kBlue(0.3f, 0.6f, 0.9f);
const Color kInk(0.3f, 0.2f, 0.32f);

// Each language's tab shows its own name, in its own font.
const char* const kLanguageNames[kLocalizeLanguageCount] = {
    "English", "Français", "Español", "Deutsch", "Português", "Русский",
    "Italiano", "日本語",  "中文",    "Tiếng Việt", "한국어",
};

// Null parts are skipped, so the callers may run before Build has made the controls. SetActive is
// called only when the state really changes.
template <class T>
void SetShown(T* part, bool shown) {
  if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

}  // namespace

// The pointer is stored first because Subscribe and SetFBButonStatus both look at it. With no
// panel yet, that is all, and Start picks the service up later. The service must stay alive while
// it is registered, since the panel calls it without owning it.
void Settings::SetSignInService(SignInService* service) {
  Service() = service;
  if (Settings* settings = Instance()) {
    settings->Subscribe(service);
    settings->SetFBButonStatus();
  }
}

SignInService* Settings::signInService() { return Service(); }

void Settings::Awake() {
  if (!ClaimInstance()) return;
  MenuPanel::Awake();
}

void Settings::Start() {
  InitButtonsState();
  // Does nothing if SetSignInService has already subscribed this panel. The refresh after it is
  // still needed: subscribing changes no button, and without a service no event would come.
  Subscribe(Service());
  SetFBButonStatus();
}

void Settings::OnDestroy() {
  // A copy that never became the instance has nothing to give back. For the real one the listener
  // has to go, since it captures this and would otherwise call a destroyed panel.
  if (Instance() != this) return;
  Unsubscribe();
  MenuPanel::OnDestroy();
  ReleaseInstance();
}

// ---- layout ---------------------------------------------------------------------------------

Button* Settings::SmallButton(RectTransform& parent, const char* name, const char* textId, Vector2 position,
                              Vector2 size, Color fallback) {
  RectTransform* box = K::Box(name, parent.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, position, size);
  K::Picture(*box, "BUTTON_SECONDARY", fallback);
  Text* label = LocalizedLabel(*box, textId, 40);
  // A long translation shrinks, down to size 22, instead of breaking into a second line.
  label->SetBestFit(true, 22, 40);
  label->SetWrap(false);
  return K::MakeButton(*box);
}

// Each y is the row's top edge, measured down from the top of the content, so a taller row means
// moving those below it. The first switch covers 10 to 130 and the next starts at 150; the
// language grid covers 390 to 710, and the account row starts at 720.
void Settings::Build(RectTransform& content) {
  BuildSwitchRow(content, -10, "Sound", "SOUND", soundTurnOff, soundTurnOn);
  soundTurnOff->onClick().AddListener([this] { ToggleSound(false); });
  soundTurnOn->onClick().AddListener([this] { ToggleSound(true); });
  BuildSwitchRow(content, -150, "Notification", "REMINDERS", notiTurnOff, notiTurnOn);
  notiTurnOff->onClick().AddListener([this] { ToggleNotification(false); });
  notiTurnOn->onClick().AddListener([this] { ToggleNotification(true); });
  BuildLanguageTabs(content, -290);
  BuildAccountRow(content, -720);
  BuildLinkButtons(content, -900);
  RectTransform* version = K::Box("Version", content.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60});
  versionText = K::Label(*version, "", 34, TextAnchor::MiddleCenter, kInk, false);
  OnLanguageChanged();
}

void Settings::BuildSwitchRow(RectTransform& content, float y, const char* name, const char* labelId, Button*& turnOff,
                              Button*& turnOn) {
  RectTransform* row = K::Box(name, content.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {0, 120});
  RectTransform* caption = K::Box("Caption", row->transform(), {0, 0}, {0.6f, 1}, {0, 0.5f}, {20, 0}, {-20, 0});
  Text* label = LocalizedLabel(*caption, labelId, 52);
  label->SetAlignment(TextAnchor::MiddleLeft);
  label->SetBestFit(true, 28, 52);
  label->SetWrap(false);
  // Two buttons in one place: the one shown says the state and switches to the other.
  auto make = [&](const char* buttonName, const char* textId, Color color) {
    RectTransform* box = K::Box(buttonName, row->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {260, 110});
    K::Picture(*box, "BUTTON_PRIMARY", color)->SetColor(color);
    Text* state = LocalizedLabel(*box, textId, 46);
    state->SetBestFit(true, 24, 46);
    state->SetWrap(false);
    return K::MakeButton(*box);
  };
  // The words look swapped but belong this way: the button that turns the setting off is on view
  // while it is on, so it says ON.
  turnOff = make("TurnOff", "ON", kOn);
  turnOn = make("TurnOn", "OFF", kOff);
}

void Settings::BuildLanguageTabs(RectTransform& content, float y) {
  RectTransform* caption = K::Box("LanguageCaption", content.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-40, 90});
  Text* label = LocalizedLabel(*caption, "LANGUAGE", 48);
  label->SetAlignment(TextAnchor::MiddleLeft);
  label->SetBestFit(true, 28, 48);
  RectTransform* grid = K::Box("Languages", content.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, y - 100}, {0, 320});
  ToggleGroup* group = grid->gameObject().AddComponent<ToggleGroup>();
  // One tab for every language the text table has a column for.
  const Localization* texts = Localization::Instance();
  constexpr int kPerRow = 4;
  constexpr float kTabWidth = 215.0f;
  constexpr float kTabHeight = 92.0f;
  int position = 0;
  for (int lang = 0; lang < kLocalizeLanguageCount; ++lang) {
    const std::optional<StateLanguage> state = LoadStateLanguage(LocalizeLanguageName(lang));
    if (!state || !texts || !texts->table().HasLanguage(state->langCode)) continue;
    const int column = position % kPerRow;
    const int line = position / kPerRow;
    ++position;
    RectTransform* box = K::Box("Lang_" + state->langCode, grid->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                {(static_cast<float>(column) - (kPerRow - 1) / 2.0f) * (kTabWidth + 12.0f),
                                 -static_cast<float>(line) * (kTabHeight + 14.0f)},
                                {kTabWidth, kTabHeight});
    Image* back = K::Picture(*box, "BUTTON_SECONDARY", kBlue);
    // Indexed by language number, so the name list must keep the order of LocalizeLanguageName.
    Text* name = K::Label(*box, kLanguageNames[lang], 36);
    name->SetFont(state->fontName);
    name->SetBestFit(true, 20, 36);
    name->SetWrap(false);
    Toggle* toggle = box->gameObject().AddComponent<Toggle>();
    toggle->SetTargetGraphic(back);
    toggle->SetGroup(group);
    ToggleController* tab = box->gameObject().AddComponent<ToggleController>();
    tab->Bind(toggle, lang);
    tab->OnTabValueChanged.AddListener([this](ToggleController* changed) { ToggleLanguages(changed); });
    // Once a language is skipped, an index in this vector is no longer the language number; use
    // TabId().
    languages.push_back(tab);
  }
}

void Settings::BuildAccountRow(RectTransform& content, float y) {
  socialLogIn = SmallButton(content, "LogIn", "LOGIN", {0, y}, {520, 120}, Color(0.26f, 0.4f, 0.8f));
  socialLogOut = SmallButton(content, "LogOut", "LOGOUT", {0, y}, {520, 120}, Color(0.8f, 0.35f, 0.3f));
  socialLogIn->onClick().AddListener([this] { ToggleSocial(true); });
  socialLogOut->onClick().AddListener([this] { ToggleSocial(false); });
  RectTransform* reason = K::Box("SignInReason", content.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, y - 124}, {-40, 56});
  signInReason = K::Label(*reason, "", 32, TextAnchor::MiddleCenter, kInk, false);
  signInReason->SetBestFit(true, 20, 32);
  Localize(signInReason, "SIGNIN_UNAVAILABLE");
}

void Settings::BuildLinkButtons(RectTransform& content, float y) {
  const Vector2 size{290, 112};
  // A width of 290 plus a gap of 16. The second line has two buttons, shifted by half a step to
  // -153 and 153, so the pair is centred below the three.
  const float step = 306.0f;
  SmallButton(content, "RateUs", "RATE_US", {-step, y}, size, kBlue)->onClick().AddListener([this] { OnClickRateUs(); });
  SmallButton(content, "ContactUs", "CONTACT_US", {0, y}, size, kBlue)->onClick().AddListener([this] {
    OnClickContactUs();
  });
  SmallButton(content, "InviteFriends", "INVITE_FRIENDS", {step, y}, size, kBlue)->onClick().AddListener([this] {
    OnClickInviteFriends();
  });
  SmallButton(content, "StoryAlbum", "STORY_ALBUM", {-step / 2, y - 130}, size, kBlue)->onClick().AddListener([this] {
    OnClickStoryAlbum();
  });
  SmallButton(content, "CreditsButton", "CREDITS", {step / 2, y - 130}, size, kBlue)->onClick().AddListener([this] {
    OnClickCredits();
  });
}

// ---- behaviour ------------------------------------------------------------------------------

void Settings::InitButtonsState() {
  const int lang = PlayerPrefsManager::LANGUAGE();
  for (ToggleController* tab : languages) {
    // Set silently: a normal change would reach ToggleLanguages, which plays the button sound and
    // stores the language again. As no event comes, SetUI is called by hand to refresh the tab.
    if (tab->toggle()) tab->toggle()->SetIsOnWithoutNotify(tab->TabId() == lang);
    tab->SetUI();
  }
  // The stored state is shown without the button sound of a tap.
  ShowNotification(PlayerPrefsManager::NOTIFICATION() == 1);
  ShowSound(PlayerPrefsManager::SOUND() == 1);
}

void Settings::ShowNotification(bool state) {
  SetShown(notiTurnOff, state);
  SetShown(notiTurnOn, !state);
}

void Settings::ShowSound(bool state) {
  SetShown(soundTurnOff, state);
  SetShown(soundTurnOn, !state);
}

void Settings::ToggleNotification(bool state) {
  PlayButtonAudio();
  ShowNotification(state);
  PlayerPrefsManager::SetNOTIFICATION(state ? 1 : 0);
}

void Settings::ToggleSound(bool state) {
  PlayButtonAudio();
  ShowSound(state);
  // Stored before SetAudioStatus, which is passed no value and so depends on the preference being
  // up to date.
  PlayerPrefsManager::SetSOUND(state ? 1 : 0);
  if (AudioManager* audio = AudioManager::Instance()) audio->SetAudioStatus();
}

void Settings::ToggleLanguages(ToggleController* tab) {
  // When the choice moves, the tab that goes off reports a change too. Without this check it would
  // play a second sound and could store the old language again.
  if (!tab || !tab->isOn()) return;
  PlayButtonAudio();
  PlayerPrefsManager::SetLANGUAGE(tab->TabId());
  if (LangController* lang = LangController::Instance()) lang->SetUserLanguage();
}

void Settings::ToggleSocial(bool state) {
  PlayButtonAudio();
  if (state) {
    BtnLogin_OnClick();
  } else {
    BtnLogout_OnClick();
  }
}

void Settings::BtnLogin_OnClick() {
  if (SignInService* service = Service()) service->Login();
}

void Settings::BtnLogout_OnClick() {
  if (SignInService* service = Service()) service->Logout();
}

// No service counts as signed out. So there are three cases: none registered gives a greyed log-in
// button with the reason, signed out gives a usable one, and signed in gives the log-out button.
void Settings::SetFBButonStatus() {
  SignInService* service = Service();
  const bool signedIn = service && service->IsAuthenticated();
  SetShown(socialLogIn, !signedIn);
  SetShown(socialLogOut, signedIn);
  // Without the online side the button stays in view, greyed, and says why.
  if (socialLogIn) socialLogIn->SetInteractable(service != nullptr);
  SetShown(signInReason, service == nullptr);
}

void Settings::OnClickRateUs() {
  PlayButtonAudio();
  Links::Open(URLManager::URL_Pipkin_Android);
}

void Settings::OnClickContactUs() {
  PlayButtonAudio();
  Links::Open(URLManager::URL_Support);
}

void Settings::OnClickStoryAlbum() {
  // The album is the gallery of stories.
  if (GalleryManager* gallery = GalleryManager::Instance()) gallery->Open();
}

void Settings::OnClickInviteFriends() {
  PlayButtonAudio();
  const Localization* texts = Localization::Instance();
  if (UIManager* ui = UIManager::Instance()) ui->TogglePopUpPanel(true, texts ? texts->GetText("INVITE_LATER") : "");
}

void Settings::OnClickCredits() {
  if (Credits* credits = Credits::Instance()) credits->Open();
}

void Settings::OnLanguageChanged() {
  const Localization* texts = Localization::Instance();
  if (!versionText || !texts) return;
  versionText->SetFont(texts->GetFont(false));
  versionText->SetText(texts->GetText("VERSION") + " " + ZOOMIX_VERSION);
}

void Settings::PlayButtonAudio() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("BUTTON");
}

void Settings::Subscribe(SignInService* service) {
  if (service == subscribed_) return;
  Unsubscribe();
  if (!service) return;
  subscribed_ = service;
  authListener_ = service->OnUpdateAuthStatus.AddListener([this] { SetFBButonStatus(); });
}

// Only a service that is still the registered one is touched; the pointer to another is just
// forgotten, since nothing here tells whether it still exists.
void Settings::Unsubscribe() {
  if (subscribed_ && subscribed_ == Service()) subscribed_->OnUpdateAuthStatus.RemoveListener(authListener_);
  subscribed_ = nullptr;
  authListener_ = 0;
}

}  // namespace zoomix
