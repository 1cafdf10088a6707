// The text table: its forgiving reading (each forgiven fault noted with its line), the first letter
// in upper case, empty and missing texts, the language choice from the device and the settings.
#include <gtest/gtest.h>

#include "tests/game/catalog/CatalogTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localize/LangController.h"
#include "game/localize/Localization.h"
#include "game/localize/LocalizeText.h"
#include "game/localize/LocalizeTable.h"
#include "game/localize/StateLanguage.h"
#include "game/localize/TextCase.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {
namespace {

TEST(LocalizeTable, ReadsEveryLanguageInFileOrder) {
  std::vector<std::string> notes;
  // The text ends without a line feed because a trailing one counts as an empty last line and
  // leaves a note, which would break the check for no notes below.
  const LocalizeTable t = LocalizeTable::Parse("ID\ten\tfr\nHELLO\thello\tbonjour\nhello\tlower id\tid minuscule", &notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(t.codes(), (std::vector<std::string>{"en", "fr"}));
  // Each language code maps to its own list of cells, one per row, so the two data rows give two
  // French cells.
  ASSERT_EQ(t.dict().at("fr").size(), 2u);
  EXPECT_EQ(t.Find("fr", "HELLO")->content, "bonjour");
  EXPECT_EQ(t.Find("en", "hello")->content, "lower id");  // ids differing in case are different ids
  // An unknown id and an unknown language both give a null pointer rather than an empty cell, so a
  // caller must test the result before reading content.
  EXPECT_EQ(t.Find("en", "Hello"), nullptr);
  EXPECT_EQ(t.Find("de", "HELLO"), nullptr);
}

// Each case parses a small table and looks up one cell, to show that a fault costs no more than
// its own line or column. Cases sharing a text check a second cell of it.
TEST(LocalizeTable, ForgivesAndNotesEachFaultWithItsLine) {
  struct Case {
    std::string text;
    std::string id;
    std::string code;
    std::string content;
    std::string note;
  };
  const Case cases[] = {
      {"ID\ten\tfr\nA\ta\tb\n\nB\tx\ty", "B", "fr", "y", "localize: line 3: empty line skipped"},
      {"ID\ten\tfr\nA\ta\tb\n", "A", "fr", "b", "localize: line 3: empty line skipped"},
      {"ID\ten\tfr\nA\tonly english\nB\tx\ty", "A", "fr", "",
       "localize: line 2: 2 columns where the header has 3; the missing texts are empty"},
      {"ID\ten\tfr\nA\tonly english\nB\tx\ty", "B", "fr", "y", ""},
      {"ID\ten\ten\tfr\nA\tfirst\tsecond\tthird", "A", "en", "first",
       "localize: line 1: language code \"en\" occurs twice; column 3 ignored"},
      {"ID\ten\ten\tfr\nA\tfirst\tsecond\tthird", "A", "fr", "third", ""},
      // Windows line ends: the header stops at the CR, the last column keeps it.
      {"ID\ten\tfr\r\nA\ta\tb\r\nB\tc\td", "A", "fr", "b\r", ""},
      {"ID\ten\tfr\r\nA\ta\tb\r\nB\tc\td", "A", "en", "a", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> notes;
    const LocalizeTable t = LocalizeTable::Parse(c.text, &notes);
    const Localize* row = t.Find(c.code, c.id);
    // Has to be fatal, since the row is dereferenced right after.
    ASSERT_NE(row, nullptr) << c.text;
    EXPECT_EQ(row->content, c.content) << c.text;
    // An empty note means the notes are not compared, not that there are none: the short row of A
    // still leaves its note when B is looked up. Where a note is given, the whole list must equal
    // it, so a second note fails too.
    if (!c.note.empty()) {
      EXPECT_EQ(notes, std::vector<std::string>{c.note}) << c.text;
    }
  }
}

// The shipped table carries a column for every language a player can choose, with no text left out.
TEST(LocalizeTable, ShippedTableIsCompleteInEveryLanguage) {
  const std::optional<std::string> text = Files::ReadAllText(std::string(ZOOMIX_CONTENT_DIR) + "/localize.tsv");
  ASSERT_TRUE(text);
  std::vector<std::string> notes;
  const LocalizeTable t = LocalizeTable::Parse(*text, &notes);
  EXPECT_TRUE(notes.empty());
  for (int lang = 0; lang < kLocalizeLanguageCount; ++lang) {
    // The path runs from index to name to state, and the state's langCode picks the column. Both
    // asserts guard what follows: the state is dereferenced and its column is fetched by key.
    const std::optional<StateLanguage> state = LoadStateLanguage(LocalizeLanguageName(lang));
    ASSERT_TRUE(state) << lang;
    ASSERT_TRUE(t.HasLanguage(state->langCode)) << LocalizeLanguageName(lang);
    for (const Localize& cell : t.dict().at(state->langCode)) {
      EXPECT_FALSE(cell.content.empty()) << cell.id << " in " << state->langCode;
    }
    // Its fonts are installed: fontconfig finds the family itself, not the fallback.
    for (const std::string& family : {state->fontName, state->descriptionFontName}) {
      const std::string file = FontLibrary::FindFile(family, false);
      EXPECT_EQ(file.find("DejaVu"), std::string::npos) << family << " for " << LocalizeLanguageName(lang) << ": " << file;
    }
  }
  // Korean is checked by family name alone, apart from the loop, which demands a full column for
  // each language it visits.
  EXPECT_NE(FontLibrary::FindFile("Noto Sans CJK KR", false).find("NotoSansCJK"), std::string::npos);
}

TEST(TextCase, FirstLetterUpperRestUnchanged) {
  struct Case { const char* in; const char* out; };
  // The first character is a UTF-8 sequence, not a byte, and its capital may need another lead
  // byte: "ё" is D1 91 and "Ё" is D0 81, "ÿ" is C3 BF and "Ÿ" is C5 B8. Only the first position
  // counts, so the digit in "9 lives" and the percent sign in "%s left" end the matter and no
  // later letter is raised. A lone lead byte such as C3 comes back as it is.
  for (const Case& c : {Case{"hello world", "Hello world"}, Case{"9 lives", "9 lives"}, Case{"%s left", "%s left"},
                        Case{"", ""}, Case{"été", "Été"}, Case{"ñu", "Ñu"}, Case{"ÿ", "Ÿ"}, Case{"łódź", "Łódź"},
                        Case{"привет", "Привет"}, Case{"ёлка", "Ёлка"}, Case{"ở đây", "Ở đây"}, Case{"日本", "日本"},
                        Case{"Already", "Already"}, Case{"\xC3", "\xC3"}}) {
    EXPECT_EQ(UpperFirst(c.in), c.out) << c.in;
  }
}

class LocalizationScene : public testing::CatalogScene {};

TEST_F(LocalizationScene, GetTextInTheChosenLanguage) {
  Localization* loc = Localization::Instance();  // made on the spot, table loaded
  ASSERT_NE(loc, nullptr);
  EXPECT_EQ(loc->GetText("TYPEANIMALID_CAT"), "");  // no language chosen yet
  int refreshed = 0;
  loc->OnLanguageChanged.AddListener([&] { ++refreshed; });
  loc->SetSelectedLangCode("fr");
  // Listeners run inside SetSelectedLangCode, so the count is already 1 without a frame in
  // between.
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(loc->GetText("DESANIMALID_CAT"), "Un cat");
  EXPECT_EQ(loc->GetText("NO_SUCH_ID"), "");
  // Loading replaces the table but keeps the chosen code, which is still "fr" and has no column
  // here. The next lookup therefore goes through the English fallback and finds an empty text
  // there as well.
  loc->LoadFromText("ID\ten\nEMPTY\t\nFULL\tx");
  EXPECT_EQ(loc->GetText("EMPTY"), "");
  loc->SetSelectedLangCode("en");
  EXPECT_EQ(loc->GetText("EMPTY"), "");
  // GetText raises the first letter on the way out: the table holds "x".
  EXPECT_EQ(loc->GetText("FULL"), "X");
  EXPECT_EQ(Localization::Instance(), loc);
}

// A language the table does not carry, or a text one language lacks, shows English instead of an
// empty field, and each such fallback is logged once however often the text is asked for.
TEST_F(LocalizationScene, MissingLanguagesAndTextsFallBackToEnglishLoggedOnce) {
  Localization* loc = Localization::Instance();
  loc->LoadFromText("ID\ten\tfr\nBOTH\tboth\tles deux\nONLY_EN\tenglish\t\nNONE\t\t");
  std::vector<std::string> warnings;
  // The listener writes into the local list, so it is removed by its number before the test ends;
  // otherwise a later log message would reach a dead variable.
  const std::uint64_t listener = Log::AddListener([&](const std::string& m, const std::string&, LogType type) {
    if (type == LogType::Warning) warnings.push_back(m);
  });
  struct Case { const char* code; const char* id; const char* text; };
  // The fallback has two levels. "fr" has a column but an empty ONLY_EN, so the warning names that
  // text; "ru" and "ja" have no column, so one warning per code covers their texts. NONE is empty
  // in English too and NO_SUCH_ID is in no row: both give an empty string without a warning, as
  // there is no English to show.
  for (const Case& c : {Case{"fr", "BOTH", "Les deux"}, Case{"fr", "ONLY_EN", "English"}, Case{"fr", "NONE", ""},
                        Case{"fr", "NO_SUCH_ID", ""}, Case{"ru", "BOTH", "Both"}, Case{"ja", "ONLY_EN", "English"},
                        Case{"en", "NONE", ""}}) {
    loc->SetSelectedLangCode(c.code);
    EXPECT_EQ(loc->GetText(c.id), c.text) << c.code << " " << c.id;
    EXPECT_EQ(loc->GetText(c.id), c.text) << c.code << " " << c.id;  // asked twice, logged once
  }
  loc->SetSelectedLangCode("ru");  // a second switch to the same missing column is not logged again
  Log::RemoveListener(listener);
  // The whole list is compared, in the order the cases first met each fallback, so a repeated or
  // additional warning fails as well.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "localize: no \"fr\" text for \"ONLY_EN\"; showing English",
                          "localize: no column for language code \"ru\"; showing English",
                          "localize: no column for language code \"ja\"; showing English",
                      }));
}

TEST_F(LocalizationScene, FontsFallBackToTheOrdinaryOne) {
  Localization* loc = Localization::Instance();
  loc->SetSelectedLangFont("Noto Sans");
  // Read before a description font is set: until then a description uses the ordinary font, and
  // afterwards the two are independent.
  EXPECT_EQ(loc->GetFont(true), "Noto Sans");
  loc->SetDescriptionLangFont("Noto Serif");
  EXPECT_EQ(loc->GetFont(true), "Noto Serif");
  EXPECT_EQ(loc->GetFont(false), "Noto Sans");
}

TEST_F(LocalizationScene, TextFieldsFollowTheLanguage) {
  Localization* loc = Localization::Instance();
  loc->SetSelectedLangCode("en");
  loc->SetSelectedLangFont("Noto Sans");
  loc->SetDescriptionLangFont("Noto Serif");
  // The id and the description flag are set after AddComponent, which works because the component
  // first uses them in Start, on the next frame. The text set beforehand stands for what a scene
  // already shows.
  auto field = [](const char* id, bool description) {
    RectTransform* r = RectTransform::Create(id, nullptr);
    Text* text = r->gameObject().AddComponent<Text>();
    text->SetText("as in the scene");
    auto* localize = r->gameObject().AddComponent<LocalizeText>();
    localize->textId = id;
    localize->isDescription = description;
    return std::make_pair(text, localize);
  };
  Text* description = field("DESANIMALID_CAT", true).first;
  // The names bind in the order of the pair: missing is the Text and missingText is the
  // LocalizeText beside it.
  auto [missing, missingText] = field("NO_SUCH_TEXT", false);
  Engine::Frame(1.0f / 60.0f);  // runs Start
  EXPECT_EQ(description->text(), "A cat");
  EXPECT_EQ(description->font(), "Noto Serif");
  // GetText gives an empty string for an unknown id, but the field keeps its earlier text instead
  // of being blanked.
  EXPECT_EQ(missing->text(), "as in the scene");

  loc->SetSelectedLangCode("fr");  // every registered field shows the new language
  EXPECT_EQ(description->text(), "Un cat");
  // A new id shows at once, without another frame, and the field stays on the ordinary font
  // because its description flag is false.
  missingText->SetTextId("TYPEANIMALID_DOG");
  EXPECT_EQ(missing->text(), "Dog");
  EXPECT_EQ(missing->font(), "Noto Sans");

  // A destroyed field is no longer told.
  Destroy(&description->gameObject());
  // A frame passes between the destruction and the language switch, and description must not be
  // read from here on.
  Engine::Frame(1.0f / 60.0f);
  loc->SetSelectedLangCode("en");
  EXPECT_EQ(missing->text(), "Dog");
}

TEST(LangController, DeviceLanguageToStoredLanguage) {
  struct Case { const char* device; int lang; };
  // Both plain names ("French") and locale strings ("fr_FR.UTF-8") are understood, and the
  // encoding suffix does not matter. Chinese is matched only without a region: "zh" and "zh.UTF-8"
  // give 8, while "zh_CN.UTF-8" and "zh_TW" give 0. Whatever is not recognised, the empty string
  // included, also ends at 0, which is English.
  for (const Case& c : {Case{"French", 1}, Case{"fr_FR.UTF-8", 1}, Case{"de_DE", 3}, Case{"it", 6}, Case{"ja_JP.UTF-8", 7},
                        Case{"pt_BR", 4}, Case{"ru_RU.UTF-8", 5}, Case{"Chinese", 8}, Case{"zh", 8}, Case{"zh.UTF-8", 8},
                        Case{"zh_CN.UTF-8", 0}, Case{"zh_TW", 0}, Case{"es_ES", 2}, Case{"vi_VN", 9}, Case{"Korean", 0},
                        Case{"ko_KR.UTF-8", 0}, Case{"C", 0}, Case{"", 0}, Case{"en_GB", 0}}) {
    EXPECT_EQ(LangController::LangFromDeviceLanguage(c.device), c.lang) << c.device;
  }
}

TEST_F(LocalizationScene, FirstStartTakesTheDeviceLanguage) {
  // The device language and the first-play flag must be in place before the component is added,
  // because the choice is made while adding it: the checks below run without a frame.
  // "fr_CA.UTF-8" gives index 1, which is stored and then selects "fr".
  LangController::SetDeviceLanguage("fr_CA.UTF-8");
  PlayerPrefsManager::SetFIRST_PLAY(1);
  GameObject::Create("lang")->AddComponent<LangController>();
  EXPECT_EQ(PlayerPrefsManager::LANGUAGE(), 1);
  EXPECT_EQ(Localization::Instance()->SelectedLangCode(), "fr");
  EXPECT_EQ(Localization::Instance()->GetText("TYPEANIMALID_DOG"), "Dog");

  // Later choices come from the settings; an unknown index falls back to English.
  EXPECT_EQ(LangController::Instance()->SetUserLanguage(10), "LoadingScreen/loading_ko");
  EXPECT_EQ(Localization::Instance()->SelectedLangCode(), "ko");
  EXPECT_EQ(Localization::Instance()->GetText("TYPEANIMALID_DOG"), "Dog");  // no Korean column: English
  // 42 belongs to no language, and the code goes back from "ko" to "en" rather than staying on the
  // previous choice.
  LangController::Instance()->SetLanguage(42);
  EXPECT_EQ(Localization::Instance()->SelectedLangCode(), "en");
  // The device language is static and outlives the scene, so it is cleared for the tests that
  // follow.
  LangController::SetDeviceLanguage("");
}

// The generic Chinese of the device gives the Chinese column with its own CJK font.
TEST_F(LocalizationScene, FirstStartOnGenericChineseTakesChineseWithItsFont) {
  LangController::SetDeviceLanguage("zh");
  PlayerPrefsManager::SetFIRST_PLAY(1);
  GameObject::Create("lang")->AddComponent<LangController>();
  // One stored index decides the text code, the font and the loading title together, so the three
  // checks below follow from this value.
  EXPECT_EQ(PlayerPrefsManager::LANGUAGE(), static_cast<int>(LocalizeLanguage::Chinese));
  EXPECT_EQ(Localization::Instance()->SelectedLangCode(), "zh");
  EXPECT_EQ(Localization::Instance()->SelectedLangFont(), "Noto Sans CJK SC");
  EXPECT_EQ(Localization::Instance()->LoadingTitleImage(), "title_zh");
  LangController::SetDeviceLanguage("");
}

TEST_F(LocalizationScene, LaterStartsKeepTheStoredLanguage) {
  LangController::SetDeviceLanguage("de_DE");
  // With the flag at 0 the stored index 1 wins over the device: reading "de_DE" again would give 3
  // and select German.
  PlayerPrefsManager::SetFIRST_PLAY(0);
  PlayerPrefsManager::SetLANGUAGE(1);
  GameObject::Create("lang")->AddComponent<LangController>();
  EXPECT_EQ(Localization::Instance()->SelectedLangCode(), "fr");
  LangController::SetDeviceLanguage("");
}

}  // namespace
}  // namespace zoomix
