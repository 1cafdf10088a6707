// The menu's panels on the real gameplay scene: the settings' switches and language (kept over a
// restart), the language change reaching every text on screen in the same frame, the sign-in
// button with and without the online side, the links, the encyclopedia following the record, the
// gallery's locked and open stories, and the credits stopping only their own scrolling.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/AudioManager.h"
#include "game/catalog/AnimalManager.h"
#include "game/localize/Localization.h"
#include "game/screens/Credits.h"
#include "game/screens/GalleryManager.h"
#include "game/screens/Settings.h"
#include "game/screens/SignInService.h"
#include "game/shops/ToggleController.h"
#include "game/screens/URLManager.h"
#include "game/screens/WikipediaManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "platform/links/Links.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace zoomix::test {
namespace {

class MenuPanelsTest : public ScreensTest {
 protected:
  void SetUp() override {
    // Links are written down instead of opened: the address is the launcher's last argument.
    Links::SetLauncher([this](const std::vector<std::string>& argv) {
      if (!argv.empty()) opened_.push_back(argv.back());
      return true;
    });
    Boot();
  }
  void TearDown() override {
    Settings::SetSignInService(nullptr);
    Links::SetLauncher(nullptr);
    ScreensTest::TearDown();
  }
  static Settings& settings() { return *Settings::Instance(); }
  static GalleryManager& gallery() { return *GalleryManager::Instance(); }
  static WikipediaManager& wiki() { return *WikipediaManager::Instance(); }

  // The menu opens and its entry is tapped, as a player does.
  static bool OpenFromMenu(const std::string& entry) {
    ui().OpenMenu();
    return Tap("Menu/" + entry);
  }
  static bool Shown(Button* button) { return button && button->gameObject().activeInHierarchy(); }
  static ToggleController* LanguageTab(int lang) {
    for (ToggleController* tab : settings().languages) {
      if (tab->TabId() == lang) return tab;
    }
    return nullptr;
  }
  void RestartGame() {
    game().Restart();
    ASSERT_TRUE(game().RunUntil([] { return !ui().mapIconList.empty(); }, 2.0f));
  }

  std::vector<std::string> opened_;
};

TEST_F(MenuPanelsTest, TheMenuOpensTheSettingsAndTheGallery) {
  ASSERT_TRUE(OpenFromMenu("SETTINGS"));
  EXPECT_TRUE(settings().isOpen());
  EXPECT_TRUE(settings().root()->activeInHierarchy());
  EXPECT_FALSE(ui().menuPanel()->activeSelf() && ui().buttonsGroup->AnyTogglesOn());
  settings().Close();
  game().Step(1.0f);
  EXPECT_FALSE(settings().root()->activeSelf());
  ASSERT_TRUE(OpenFromMenu("GALLERY"));
  EXPECT_TRUE(gallery().isOpen());
  // The encyclopedia is reached from the gallery.
  EXPECT_TRUE(Tap("GalleryPanel/Frame/Content/Encyclopedia"));
  EXPECT_TRUE(wiki().isOpen());
}

TEST_F(MenuPanelsTest, EverySwitchAndTheLanguageHoldAfterARestart) {
  ASSERT_TRUE(OpenFromMenu("SETTINGS"));
  EXPECT_TRUE(Shown(settings().soundTurnOff));
  EXPECT_TRUE(Shown(settings().notiTurnOff));
  settings().soundTurnOff->Click();
  settings().notiTurnOff->Click();
  ASSERT_NE(LanguageTab(1), nullptr);
  LanguageTab(1)->toggle()->SetIsOn(true);
  EXPECT_EQ(PlayerPrefsManager::SOUND(), 0);
  EXPECT_EQ(PlayerPrefsManager::NOTIFICATION(), 0);
  EXPECT_EQ(PlayerPrefsManager::LANGUAGE(), 1);
  EXPECT_EQ(AudioManager::Instance()->currentSnapshot(), AudioSnapshot::Mute);
  EXPECT_EQ(Localization::Instance()->SelectedLangCode(), "fr");

  RestartGame();
  EXPECT_EQ(Localization::Instance()->SelectedLangCode(), "fr");
  EXPECT_EQ(AudioManager::Instance()->currentSnapshot(), AudioSnapshot::Mute);
  EXPECT_TRUE(settings().soundTurnOn->gameObject().activeSelf());
  EXPECT_FALSE(settings().soundTurnOff->gameObject().activeSelf());
  EXPECT_TRUE(settings().notiTurnOn->gameObject().activeSelf());
  EXPECT_TRUE(LanguageTab(1)->isOn());
  EXPECT_FALSE(LanguageTab(0)->isOn());

  // And back: sound and reminders on again, English again, after another restart.
  ASSERT_TRUE(OpenFromMenu("SETTINGS"));
  settings().soundTurnOn->Click();
  settings().notiTurnOn->Click();
  LanguageTab(0)->toggle()->SetIsOn(true);
  RestartGame();
  EXPECT_EQ(Localization::Instance()->SelectedLangCode(), "en");
  EXPECT_EQ(AudioManager::Instance()->currentSnapshot(), AudioSnapshot::Unmute);
  EXPECT_TRUE(settings().soundTurnOff->gameObject().activeSelf());
  EXPECT_TRUE(settings().notiTurnOff->gameObject().activeSelf());
  EXPECT_EQ(PlayerPrefsManager::NOTIFICATION(), 1);
}

TEST_F(MenuPanelsTest, SwitchingTheLanguageRefreshesEveryVisibleTextInTheSameFrame) {
  ASSERT_TRUE(OpenFromMenu("SETTINGS"));
  game().Step(1.0f);
  // Every English text of the table, and whether German writes it the same ("Version", "Zoomix").
  const Localization& texts = *Localization::Instance();
  std::map<std::string, bool> sameInGerman;
  for (const Localize& row : texts.table().dict().at("en")) {
    const Localize* de = texts.table().Find("de", row.id);
    const std::string shown = texts.GetText(row.id);
    sameInGerman[shown] = sameInGerman[shown] || (de && de->content == row.content);
  }
  std::set<std::string> englishShown;
  for (Text* label : ui().gameObject().GetComponentsInChildren<Text>()) {
    if (sameInGerman.count(label->text()) && !sameInGerman[label->text()]) englishShown.insert(label->text());
  }
  ASSERT_TRUE(englishShown.count("Settings"));
  ASSERT_TRUE(englishShown.count("Sound"));
  ASSERT_TRUE(englishShown.count("Menu"));

  LanguageTab(3)->toggle()->SetIsOn(true);  // German, no frame in between
  ASSERT_EQ(texts.SelectedLangCode(), "de");
  int stale = 0;
  for (Text* label : ui().gameObject().GetComponentsInChildren<Text>()) {
    if (!englishShown.count(label->text())) continue;
    ++stale;
    ADD_FAILURE() << "still in English: \"" << label->text() << "\" on " << label->gameObject().name();
  }
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(UiObject("SettingsPanel/Frame/Header/Title/Label")->GetComponent<Text>()->text(), "Einstellungen");
  // The tabs' pictures follow too: the chosen one lit, the others dimmed.
  EXPECT_EQ(LanguageTab(3)->toggle()->colors().normalColor, Color::white());
  EXPECT_NE(LanguageTab(0)->toggle()->colors().normalColor, Color::white());
}

// The online side's login as the settings see it.
class FakeSignIn : public SignInService {
 public:
  bool IsAuthenticated() const override { return authenticated; }
  void Login() override { ++logins; }
  void Logout() override { ++logouts; }
  bool authenticated = false;
  int logins = 0;
  int logouts = 0;
};

TEST_F(MenuPanelsTest, TheSignInButtonIsGreyedWithItsReasonUntilTheOnlineSideRegisters) {
  ASSERT_TRUE(OpenFromMenu("SETTINGS"));
  // The gameplay scene registers the cloud save's sign-in: the button is usable.
  ASSERT_NE(Settings::signInService(), nullptr);
  EXPECT_TRUE(settings().socialLogIn->IsInteractable());
  Settings::SetSignInService(nullptr);  // a build without the online side
  EXPECT_TRUE(Shown(settings().socialLogIn));
  EXPECT_FALSE(settings().socialLogIn->IsInteractable());
  EXPECT_TRUE(settings().signInReason->gameObject().activeInHierarchy());
  EXPECT_FALSE(Tap("SettingsPanel/Frame/Content/LogIn"));

  FakeSignIn online;
  Settings::SetSignInService(&online);
  EXPECT_TRUE(settings().socialLogIn->IsInteractable());
  EXPECT_FALSE(settings().signInReason->gameObject().activeInHierarchy());
  EXPECT_TRUE(Tap("SettingsPanel/Frame/Content/LogIn"));
  EXPECT_EQ(online.logins, 1);
  online.authenticated = true;
  online.OnUpdateAuthStatus.Invoke();
  EXPECT_FALSE(Shown(settings().socialLogIn));
  EXPECT_TRUE(Tap("SettingsPanel/Frame/Content/LogOut"));
  EXPECT_EQ(online.logouts, 1);
  Settings::SetSignInService(nullptr);
}

TEST_F(MenuPanelsTest, RateUsAndContactUsOpenTheirAddresses) {
  ASSERT_TRUE(OpenFromMenu("SETTINGS"));
  EXPECT_TRUE(Tap("SettingsPanel/Frame/Content/RateUs"));
  EXPECT_TRUE(Tap("SettingsPanel/Frame/Content/ContactUs"));
  EXPECT_EQ(opened_, (std::vector<std::string>{URLManager::URL_Pipkin_Android, URLManager::URL_Support}));
  EXPECT_TRUE(Tap("SettingsPanel/Frame/Content/InviteFriends"));
  EXPECT_EQ(ui().popUpMessage(), "Invite Friends will be updated later!!!");
  // Drawn above the panel that asked for it.
  EXPECT_GT(UiObject("PopUpPanel")->transform().GetSiblingIndex(),
            settings().root()->transform().GetSiblingIndex());
  // The story album is the gallery.
  EXPECT_TRUE(Tap("SettingsPanel/Frame/Content/StoryAlbum"));
  EXPECT_TRUE(gallery().isOpen());
}

// The species without any animal owned in the record, for a clean start of a scenario.
std::int32_t UnownedSpecies(int skip) {
  std::set<std::int32_t> seen;
  for (const AnimalData& entry : AnimalManager::Instance()->AnimalDatas()) {
    const std::int32_t id = entry.animalType.id;
    if (!seen.insert(id).second) continue;
    bool any = false;
    for (int level = 1; level <= 5; ++level) any = any || PlayerManager::Instance()->HasAnimal(id, level);
    if (!any && skip-- == 0) return id;
  }
  return 0;
}

AnimalWikiCell* PageOf(std::int32_t species) {
  for (const Handle<ListCell>& handle : WikipediaManager::Instance()->list()->cells()) {
    auto* page = dynamic_cast<AnimalWikiCell*>(handle.Get());
    if (page && page->gameObject().activeSelf() && page->animalTypeID == species) return page;
  }
  return nullptr;
}

TEST_F(MenuPanelsTest, TheEncyclopediaShowsWhatTheRecordHasDiscovered) {
  const std::int32_t babyOwned = UnownedSpecies(0);
  const std::int32_t teenOnly = UnownedSpecies(1);
  ASSERT_GT(teenOnly, 0);
  pm().UpdateAccountAnimalData(babyOwned, 1, 1);
  pm().UpdateAccountAnimalData(teenOnly, 2, 1);
  wiki().Open();
  game().Step(0.1f);
  EXPECT_EQ(wiki().NumberOfSpecies, 30);
  // Only the pages in view exist.
  EXPECT_LT(wiki().list()->cells().size(), 5u);

  wiki().CenterItem(babyOwned - 1);
  game().Step(0.5f);
  AnimalWikiCell* page = PageOf(babyOwned);
  ASSERT_NE(page, nullptr);
  const AnimalData* data = AnimalManager::Instance()->GetAnimalData(babyOwned, 1);
  std::string name = data->animalType.name;
  EXPECT_TRUE(page->textsEnabled());
  EXPECT_EQ(page->TypeText->text(), Localization::Instance()->GetText("TYPEANIMALID_" + name));
  EXPECT_EQ(page->Baby->material(), UiMaterial::Default);
  EXPECT_EQ(page->Teen->material(), UiMaterial::Grey);
  EXPECT_EQ(page->Hero->material(), UiMaterial::Grey);

  // A teen without its baby: the teen in full, the name and description still hidden.
  wiki().CenterItem(teenOnly - 1);
  game().Step(0.5f);
  page = PageOf(teenOnly);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->textsEnabled());
  EXPECT_EQ(page->TypeText->text(), " ??? ");
  EXPECT_EQ(page->DesText->text(), " ?????? ");
  EXPECT_EQ(page->Teen->material(), UiMaterial::Default);
  EXPECT_EQ(page->Baby->material(), UiMaterial::Grey);
}

TEST_F(MenuPanelsTest, TheEncyclopediaArrowsStopAtBothEnds) {
  wiki().Open();
  game().Step(0.1f);
  wiki().LeftButtonAction();
  EXPECT_EQ(wiki().currentIndex, 0);
  wiki().CenterItem(wiki().NumberOfSpecies - 1);
  game().Step(0.5f);
  wiki().RightButtonAction();
  EXPECT_EQ(wiki().currentIndex, wiki().NumberOfSpecies - 1);
  game().Step(0.5f);
  EXPECT_NE(PageOf(wiki().NumberOfSpecies), nullptr);
}

// The encyclopedia under a finger: a swipe turns one page, and a drag that comes back to where it
// began settles on the page it started from.
TEST_F(MenuPanelsTest, ASwipeTurnsOnePageAndADragBackSettlesOnTheNearest) {
  Screen::SetSafeArea(Rect{});
  UiScreen::ClearViewport();
  RenderPipeline::SetDrawingEnabled(false);
  Application::InstallSystems();  // the pointer reaches the UI
  wiki().Open();
  game().Step(1.0f);
  RectTransform* content = wiki().list()->scrollRect()->content();
  const Vector2 from{270, 600};
  game().Drag(from, {from.x - 200, from.y}, 6);
  game().Step(1.0f);
  EXPECT_EQ(wiki().currentIndex, 1);
  const float page = content->anchoredPosition().x;
  EXPECT_LT(page, -100.0f);
  EXPECT_NEAR(page, -wiki().list()->defaultCellSize(), 1.0f);

  game().Press(from);
  game().MoveFinger(from, {from.x - 60, from.y}, 10);
  game().MoveFinger({from.x - 60, from.y}, from, 10);
  game().Step(0.3f);  // the finger rests: no speed left
  game().Release(from);
  game().Step(1.0f);
  EXPECT_EQ(wiki().currentIndex, 1);
  EXPECT_NEAR(content->anchoredPosition().x, page, 1.0f);

  // A swipe the other way turns back.
  game().Drag(from, {from.x + 200, from.y}, 6);
  game().Step(1.0f);
  EXPECT_EQ(wiki().currentIndex, 0);
  UiSystem::Uninstall();
  Input::Reset();
  RenderPipeline::SetDrawingEnabled(true);
}

TEST(WikipediaIds, ANameOfTwoWordsIsJoinedAfterThePrefix) {
  const AnimalWikiData data = WikipediaManager::MakeData(7, "Red Panda");
  EXPECT_EQ(data.typeLocalizeID, "TYPEANIMALID_RedPanda");
  EXPECT_EQ(data.desLocalizeID, "DESANIMALID_RedPanda");
}

TEST_F(MenuPanelsTest, TheGalleryLocksItsStoriesUntilTheyAreReached) {
  std::vector<std::int32_t> played;
  const ListenerId listener = GalleryManager::OnPlayStory().AddListener([&](std::int32_t i) { played.push_back(i); });
  ASSERT_TRUE(OpenFromMenu("GALLERY"));
  ASSERT_EQ(gallery().cell.size(), 4u);
  EXPECT_TRUE(gallery().cell[0]->unlocked());
  for (int k = 1; k < 4; ++k) EXPECT_FALSE(gallery().cell[static_cast<std::size_t>(k)]->unlocked()) << k;
  EXPECT_EQ(gallery().cell[1]->picture->color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_FALSE(Tap("GalleryPanel/Frame/Content/Story1/Picture"));
  EXPECT_TRUE(Tap("GalleryPanel/Frame/Content/Story0/Picture"));
  EXPECT_EQ(played, std::vector<std::int32_t>{0});

  // Zone 0 complete: its cut scene plays, is recorded, and marks its cell and the menu.
  gallery().Close();
  game().Step(1.0f);
  gallery().ShowCutSceneAndToggleNotification(1);
  EXPECT_EQ(played, (std::vector<std::int32_t>{0, 1}));
  EXPECT_TRUE(pm().galleryStatus()[1]);
  EXPECT_TRUE(gallery().exclamationMark->gameObject().activeSelf());
  EXPECT_TRUE(ui().menuIconNoti->gameObject().activeSelf());
  EXPECT_TRUE(gallery().cell[1]->exclamationImage->activeSelf());

  // The last zone's golden animal opens the third cut scene, which no fourth zone could.
  std::int32_t lastZoneSpecies = 0;
  for (const AnimalData& entry : AnimalManager::Instance()->AnimalDatas()) {
    if (zones().GetZoneIndexOfWorld(entry.animalType.worldIndex) == 2) lastZoneSpecies = entry.animalType.id;
  }
  ASSERT_GT(lastZoneSpecies, 0);
  pm().UpdateAccountAnimalData(lastZoneSpecies, 5, 1);
  ASSERT_TRUE(OpenFromMenu("GALLERY"));
  EXPECT_TRUE(gallery().cell[1]->unlocked());
  EXPECT_FALSE(gallery().cell[2]->unlocked());
  EXPECT_TRUE(gallery().cell[3]->unlocked());
  EXPECT_FALSE(gallery().exclamationMark->gameObject().activeSelf());  // seen
  EXPECT_TRUE(Tap("GalleryPanel/Frame/Content/Story3/Picture"));
  EXPECT_EQ(played.back(), 3);

  // The record keeps what was reached.
  RestartGame();
  ASSERT_TRUE(OpenFromMenu("GALLERY"));
  EXPECT_TRUE(gallery().cell[1]->unlocked());
  EXPECT_FALSE(gallery().cell[1]->exclamationImage->activeSelf());
  EXPECT_FALSE(gallery().cell[2]->unlocked());
  GalleryManager::OnPlayStory().RemoveListener(listener);
}

TEST_F(MenuPanelsTest, OwningEveryCatalogueEntryOpensEveryStory) {
  for (const AnimalData& entry : AnimalManager::Instance()->AnimalDatas()) {
    pm().UpdateAccountAnimalData(entry.animalType.id, entry.level, 1);
  }
  ASSERT_TRUE(OpenFromMenu("GALLERY"));
  for (GalleryCell* cell : gallery().cell) EXPECT_TRUE(cell->unlocked()) << cell->zoneIndex;
}

TEST_F(MenuPanelsTest, ClosingTheCreditsStopsOnlyTheirOwnScrolling) {
  Credits& credits = *Credits::Instance();
  ASSERT_TRUE(OpenFromMenu("SETTINGS"));
  EXPECT_TRUE(Tap("SettingsPanel/Frame/Content/CreditsButton"));
  ASSERT_TRUE(credits.isOpen());
  // Something else of the game is animating meanwhile.
  Transform& other = ui().goldText->transform();
  bool otherDone = false;
  Tweens::Scale(other, 1.5f, 30.0f).OnComplete([&] { otherDone = true; });
  const float start = credits.textTransform->anchoredPosition().y;
  game().Step(1.0f);
  const float moved = credits.textTransform->anchoredPosition().y;
  EXPECT_GT(moved, start);
  credits.Close();
  game().Step(1.0f);
  EXPECT_FALSE(Tweens::IsTweening(credits.textTransform));
  EXPECT_EQ(credits.textTransform->anchoredPosition().y, moved);
  EXPECT_TRUE(Tweens::IsTweening(&other));
  EXPECT_FALSE(otherDone);
  EXPECT_FALSE(credits.root()->activeSelf());
  // The floor's and the screen's own animations go on too.
  EXPECT_GT(Tweens::ActiveCount(), 0);
  Tweens::Kill(&other);
}

TEST_F(MenuPanelsTest, CreditsWithoutLoopCloseAtTheEndOfAPass) {
  Credits& credits = *Credits::Instance();
  credits.loop = false;
  credits.speed = 2.0f;
  credits.Open();
  game().Step(3.0f);
  EXPECT_FALSE(credits.isOpen());
  game().Step(1.0f);
  EXPECT_FALSE(credits.root()->activeSelf());
}

}  // namespace
}  // namespace zoomix::test
