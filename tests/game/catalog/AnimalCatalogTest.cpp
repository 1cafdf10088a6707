// The animal catalogue: reading both tables, look-ups, running levels, pictures, dress bonus and
// worn element, drawing order of the touched animal, and the loud failures of broken tables.
#include <gtest/gtest.h>

#include <memory>

#include "CatalogTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/AnimalTables.h"
#include "game/catalog/ContentError.h"
#include "game/catalog/ItemManager.h"

namespace zoomix {
namespace {

using testing::ReadValid;

// Runs the animal tables through parsing, look-up and display choices. The plain tests build an
// AnimalManager directly and hand it the two table texts through LoadFromText, or call the parsers
// and static helpers alone. The AnimalCatalogScene tests add the manager as a component instead,
// which loads the tables itself and sets the shared Instance. Most expectations rest on the
// entries of the valid test tables, such as species 1 at level 2 being the fire cat, so a change
// to those tables must be carried over here.
std::unique_ptr<AnimalManager> LoadedAnimals() {
  auto m = std::make_unique<AnimalManager>();
  m->LoadFromText(ReadValid("animalData.json"), ReadValid("animalOrder.json"));
  return m;
}

// A running level numbers the levels of all species in the order list one after the other. With
// three levels a species, species 2 level 1 is 3 + 1 = 4. GetDataBasedOnLevel goes the other way.
TEST(AnimalCatalog, LooksUpEntriesAndRunningLevels) {
  AnimalManager m;
  m.LoadFromText(ReadValid("animalData.json"), ReadValid("animalOrder.json"));
  // The table has 20 entries, yet the running levels checked below end at 12: four species in the
  // order list with three levels each.
  ASSERT_EQ(m.AnimalDatas().size(), 20u);
  const AnimalData* catTeen = m.GetAnimalData(1, 2);
  ASSERT_NE(catTeen, nullptr);
  EXPECT_EQ(catTeen->spriteName, "CAT_TEEN_FIRE");
  EXPECT_EQ(catTeen->animalType.name, "CAT");
  EXPECT_EQ(m.GetAnimalDataIndex(1, 2), 1);
  // A miss is a null entry or index -1, whether the species or only the level is unknown.
  EXPECT_EQ(m.GetAnimalData(9, 1), nullptr);
  EXPECT_EQ(m.GetAnimalDataIndex(1, 7), -1);

  EXPECT_EQ(m.GetAnimalOrderList(), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(m.GetLevelWithoutSpecies(*catTeen), 2);
  EXPECT_EQ(m.GetLevelWithoutSpecies(*m.GetAnimalData(2, 1)), 4);
  // Changes a copy, so the loaded table stays intact. Species 42 is not in the order list and
  // therefore has no running level.
  AnimalData stray = *catTeen;
  stray.animalType.id = 42;
  EXPECT_EQ(m.GetLevelWithoutSpecies(stray), -1);

  struct Case { int n; std::int32_t species; std::int32_t level; };
  // The cases take the first and last level of species 1, the step to species 2, and the last
  // level of all: 12 is 3 × 3 + 3, so the fourth species at level 3.
  for (const Case& c : {Case{1, 1, 1}, Case{3, 1, 3}, Case{4, 2, 1}, Case{12, 4, 3}}) {
    const AnimalData* d = m.GetDataBasedOnLevel(c.n);
    ASSERT_NE(d, nullptr) << c.n;
    EXPECT_EQ(d->animalType.id, c.species) << c.n;
    EXPECT_EQ(d->level, c.level) << c.n;
  }
  EXPECT_EQ(m.GetDataBasedOnLevel(13), nullptr);
}

TEST(AnimalCatalog, FirstDuplicateEntryWins) {
  // Both entries have species 1 and level 1 and differ in name and gold, so the name tells which
  // one was found.
  const std::string data = R"([
    {"level":1,"spriteName":"A","gold":1,"interval":5,"decorType":0,"type":{"id":1,"name":"CAT"}},
    {"level":1,"spriteName":"B","gold":2,"interval":5,"decorType":0,"type":{"id":1,"name":"CAT"}}])";
  AnimalManager m;
  m.LoadFromText(data, R"({"order":["1"]})");
  EXPECT_EQ(m.GetAnimalData(1, 1)->spriteName, "A");
  EXPECT_EQ(m.GetAnimalDataIndex(1, 1), 0);
}

TEST(AnimalCatalog, OrderPiecesAndBareNumbers) {
  // Each element becomes its own group: colons split a string into several ids, while a single id
  // may be a string or a bare number.
  EXPECT_EQ(ParseAnimalOrder(R"({"order":["1:2:3", "4", 5]})"),
            (std::vector<std::vector<std::int32_t>>{{1, 2, 3}, {4}, {5}}));
}

TEST(AnimalCatalog, BrokenTablesFailNamingResourceElementAndKey) {
  // The keys shared by most cases are valid, so the fault lies in what each case adds. In the
  // first case element 0 is complete, so the message must count from zero and name element 1.
  const std::string ok = R"("level":1,"spriteName":"A","gold":1,)";
  struct Case { std::string data; std::string message; };
  const Case cases[] = {
      {"[{" + ok + R"("interval":5,"decorType":0,"type":{"id":1}}, {"level":2,"gold":1,"decorType":0,"type":{"id":1}}])",
       R"(animalData: element 1: key "interval" is missing)"},
      {"[{" + ok + R"("interval":5,"type":{"id":1}}])", R"(animalData: element 0: key "decorType" is missing)"},
      {"[{" + ok + R"("interval":5,"decorType":0}])", R"(animalData: element 0: key "type" is missing)"},
      {"[{" + ok + R"("interval":5,"decorType":7,"type":{"id":1}}])", R"(animalData: element 0: key "decorType" must be 0..3, not 7)"},
      {"[{" + ok + R"("interval":"5","decorType":0,"type":{"id":1}}])", R"(animalData: element 0: key "interval" is not a 32-bit integer)"},
      {"[{" + ok + R"("interval":5.5,"decorType":0,"type":{"id":1}}])", R"(animalData: element 0: key "interval" is not a 32-bit integer)"},
      {"[{" + ok, "animalData: is not valid JSON"},
      {"{}", "animalData: is not a JSON array"},
  };
  for (const Case& c : cases) {
    try {
      ParseAnimalDatas(c.data);
      // Without this, a table that is wrongly accepted would pass unnoticed.
      ADD_FAILURE() << "no failure for " << c.data;
    } catch (const ContentError& e) {
      // Only the start is compared, which leaves room for further detail after the expected words.
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
    }
  }
  try {
    ParseAnimalOrder(R"({"order":["1:2", "3:x"]})");
    ADD_FAILURE();
  } catch (const ContentError& e) {
    // Here the whole message must match, down to the one bad piece: the 3 before it is fine.
    EXPECT_STREQ(e.what(), R"(animalOrder: element 1: key "order" piece "x" is not a 32-bit integer)");
  }
  // An empty piece, a double sign, a number above the 32-bit limit of 2147483647 and a missing
  // "order" key must each be refused, not read as 0 or cut short.
  EXPECT_THROW(ParseAnimalOrder(R"({"order":["1::2"]})"), ContentError);
  EXPECT_THROW(ParseAnimalOrder(R"({"order":["+-2"]})"), ContentError);
  EXPECT_THROW(ParseAnimalOrder(R"({"order":["99999999999"]})"), ContentError);
  EXPECT_THROW(ParseAnimalOrder(R"({"zones":[]})"), ContentError);
}

TEST(AnimalCatalog, SpriteNamesFollowTheElement) {
  auto m = LoadedAnimals();
  const AnimalData& teen = *m->GetAnimalData(1, 2);  // FIRE by default
  // The name's element tag is swapped for that of the wanted element. Water's tag is ICE, not
  // WATER.
  EXPECT_EQ(AnimalManager::GetSpriteName(teen, DecorType::Water), "CAT_TEEN_ICE");
  EXPECT_EQ(AnimalManager::GetSpriteName(teen, DecorType::Fire), "CAT_TEEN_FIRE");
  AnimalData plain = teen;
  // A name without a tag comes back unchanged, and a tag that occurs twice is replaced in both
  // places.
  plain.spriteName = "NO_TAG";
  EXPECT_EQ(AnimalManager::GetSpriteName(plain, DecorType::Fire), "NO_TAG");
  plain.spriteName = "FIRE_X_FIRE";
  EXPECT_EQ(AnimalManager::GetSpriteName(plain, DecorType::Thunder), "THUNDER_X_THUNDER");

  // Blade's atlas index 3 matches its place in animalAtlases. A level 1 animal has no element in
  // its picture name, so it keeps the name and takes the shared atlas whatever the element.
  const AnimalSpriteChoice dressed = AnimalManager::GetAnimalSpriteChoice(teen, DecorType::Blade);
  EXPECT_EQ(dressed.atlas, 3);
  EXPECT_EQ(dressed.spriteName, "CAT_TEEN_BLADE");
  const AnimalSpriteChoice baby = AnimalManager::GetAnimalSpriteChoice(*m->GetAnimalData(1, 1), DecorType::Water);
  EXPECT_EQ(baby.atlas, AnimalSpriteChoice::kOtherLevelsAtlas);
  EXPECT_EQ(baby.spriteName, "CAT_BABY");
  EXPECT_EQ(AnimalManager::GetDecorTypeString(2), "ICE");
  // Elements run from 0 to 3; a number beyond them gives an empty string, not a failure.
  EXPECT_EQ(AnimalManager::GetDecorTypeString(4), "");
}

TEST(AnimalCatalog, DressBonusUsesOwnedDressesClampedToTheTable) {
  AnimalData d;
  d.gold = 100.0f;
  d.interval = 4;
  // Percentages are indexed by owned dresses minus one: 2 owned reads entry 1, so 100 gold grows
  // by 2 % to 102. None owned gives no bonus, and 9 owned stays at the last entry, 10 %.
  const std::vector<float> pct{0.0f, 2.0f, 5.0f, 10.0f};
  struct Case { int owned; float gold; };
  for (const Case& c : {Case{0, 100.0f}, Case{1, 100.0f}, Case{2, 102.0f}, Case{4, 110.0f}, Case{9, 110.0f}}) {
    EXPECT_FLOAT_EQ(AnimalManager::GoldWithDressBonus(d, c.owned, pct), c.gold) << c.owned;
  }
  // An empty table means no bonus rather than a read outside it.
  EXPECT_FLOAT_EQ(AnimalManager::GoldWithDressBonus(d, 3, {}), 100.0f);
  AnimalManager m;
  // 100 gold every 4 seconds is 25 a second; an interval of 0 gives 0 instead of a division by
  // zero.
  EXPECT_FLOAT_EQ(m.GetGoldPerSecond(d), 25.0f);
  d.interval = 0;
  EXPECT_FLOAT_EQ(m.GetGoldPerSecond(d), 0.0f);
}

// The atlas look-ups here go by name alone, so a sprite without a picture is enough.
SpritePtr Named(const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  return s;
}

TEST(AnimalCatalog, PicturesComeFromTheElementsAtlasOrTheLastOne) {
  auto m = LoadedAnimals();
  // The same picture name in two atlases tells which atlas was asked.
  Sprites::AddAtlas(SpriteAtlas::FromSprites("test_ice", {Named("CAT_TEEN_ICE")}));
  Sprites::AddAtlas(SpriteAtlas::FromSprites("test_other", {Named("CAT_BABY"), Named("CAT_TEEN_ICE")}));
  // The position in this list is the atlas index, with the shared atlas last. Only test_ice and
  // test_other are registered, which is why the Fire look-up below gives null.
  m->animalAtlases = {"test_fire", "test_thunder", "test_ice", "test_blade", "test_other"};
  const AnimalData& teen = *m->GetAnimalData(1, 2);
  EXPECT_EQ(m->GetAnimalSprite(teen, DecorType::Water), Sprites::Get("test_ice", "CAT_TEEN_ICE"));
  EXPECT_NE(m->GetAnimalSprite(teen, DecorType::Water), Sprites::Get("test_other", "CAT_TEEN_ICE"));
  EXPECT_EQ(m->GetAnimalSprite(*m->GetAnimalData(1, 1), DecorType::Water), Sprites::Get("test_other", "CAT_BABY"));
  EXPECT_EQ(m->GetAnimalSprite(teen, DecorType::Fire), nullptr);
  // The atlas registry is global, so these atlases would otherwise stay for the tests that follow.
  Sprites::Clear();
}

// A stand-in for the floor's animal: only what the drawing order needs.
class FakeAnimal : public Component {
 public:
  // Counts calls as well as keeping the value, since setting the same order twice would not show
  // in sortingOrder.
  void SetSortingOrder(int order) { sortingOrder = order; ++changes; }
  int sortingOrder = 0;
  int changes = 0;
};

// GoogleTest wants a single fixture class per suite, so the tests that need a scene cannot share
// the AnimalCatalog name with the plain ones.
class AnimalCatalogScene : public testing::CatalogScene {};

TEST_F(AnimalCatalogScene, AwakeLoadsAndSecondManagerRemovesItself) {
  // No LoadFromText is called: the 20 entries must be there as soon as the component is added.
  auto* first = GameObject::Create("animals")->AddComponent<AnimalManager>();
  ASSERT_EQ(AnimalManager::Instance(), first);
  EXPECT_EQ(first->AnimalDatas().size(), 20u);
  GameObject::Create("animals2")->AddComponent<AnimalManager>();
  EXPECT_EQ(AnimalManager::Instance(), first);
}

TEST_F(AnimalCatalogScene, TouchedAnimalIsDrawnOnTop) {
  auto* m = GameObject::Create("animals")->AddComponent<AnimalManager>();
  // Orders 1 and 50 are far enough apart to tell which one was applied.
  m->defaultSortinOrder = 1;
  m->topSortingOrder = 50;
  auto* a = GameObject::Create("a")->AddComponent<FakeAnimal>();
  auto* b = GameObject::Create("b")->AddComponent<FakeAnimal>();
  m->SetAnimalOnTop(a);
  EXPECT_EQ(a->sortingOrder, 50);
  m->SetAnimalOnTop(a);  // already on top: nothing changes
  EXPECT_EQ(a->changes, 1);
  // Touching b must first put a back to the default order, or two animals would share the top.
  m->SetAnimalOnTop(b);
  EXPECT_EQ(a->sortingOrder, 1);
  EXPECT_EQ(b->sortingOrder, 50);
  EXPECT_EQ(m->GetTopAnimal<FakeAnimal>(), b);
}

TEST_F(AnimalCatalogScene, WornElementComesFromTheDressItemOrTheEntry) {
  auto* m = GameObject::Create("animals")->AddComponent<AnimalManager>();
  // The manager looks up the worn item through ItemManager, so one must exist before a dress id is
  // resolved.
  GameObject::Create("items")->AddComponent<ItemManager>();
  const AnimalData& teen = *m->GetAnimalData(1, 2);
  // With no record of a worn dress, the entry's own element counts.
  EXPECT_EQ(m->GetDecorType(teen, std::nullopt), DecorType::Fire);
  const std::int32_t waterDress = ItemManager::Instance()->GetCustomId(1, 2);
  // Id 0 reads as no record, so the dress must have a real id for the next check to mean anything.
  ASSERT_GT(waterDress, 0);
  EXPECT_EQ(m->GetDecorType(teen, waterDress), DecorType::Water);
  // Item 0 of a Baby record, or any id the catalogue lacks, reads as no record.
  EXPECT_EQ(m->GetDecorType(teen, 0), DecorType::Fire);
  EXPECT_EQ(m->GetDecorType(teen, 9999), DecorType::Fire);
  // Only a dress item gives an element: a power-up's type is no element.
  EXPECT_EQ(m->GetDecorType(teen, ItemManager::Instance()->GetPowerUpItemId(3, 0, 1)), DecorType::Fire);
}

TEST_F(AnimalCatalogScene, DressRedrawsTeenAndAdultAnimals) {
  auto* m = GameObject::Create("animals")->AddComponent<AnimalManager>();
  std::vector<std::int32_t> redrawn;
  // The callback stands in for the redrawing of the floor and notes levels in call order: 2, then
  // 3, and never the baby's level 1.
  m->redrawDressedAnimals = [&](const AnimalData& d) { redrawn.push_back(d.level); };
  m->SetDress(2, 17);
  EXPECT_EQ(redrawn, (std::vector<std::int32_t>{2, 3}));
}

TEST_F(AnimalCatalogScene, NotifyOpenNewAnimalRaisesTheEvent) {
  auto* obj = GameObject::Create("animals");
  auto* m = obj->AddComponent<AnimalManager>();
  int heard = 0;
  // Counts only when the entry and the flag both arrive, so an event raised with lost arguments
  // fails too. The animal itself may be null.
  m->OnOpenNewAnimal.AddListener([&](Animal*, const AnimalData* d, bool flag) { heard += (d && flag) ? 1 : 0; });
  m->NotifyOpenNewAnimal(nullptr, m->GetAnimalData(1, 1), true);
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace zoomix
