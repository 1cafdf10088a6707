// The content checker: the small valid set passes; each case copies it to a temporary folder,
// breaks one thing and expects the failure line that names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "tests/game/catalog/CatalogTestSupport.h"
#include "game/content_check/ContentChecker.h"

namespace zoomix {
namespace {

using nlohmann::json;
using testing::TempDir;
using testing::ValidContentDir;

// Puts one failure on each line for the assertion messages, so a failing test shows what the
// checker really reported. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// This is the baseline for the broken cases: they look for one expected line among the failures,
// so they prove something about their edit only while the untouched set reports nothing.
TEST(ContentChecker, ValidSetPasses) {
  const std::vector<std::string> failures = CheckContent(ValidContentDir());
  EXPECT_TRUE(failures.empty()) << Joined(failures);
}

// One row of the table below: which file to break, how, and the start of the line the checker must
// answer with. A row fills one of the two edits and leaves the other nullptr; if both were set,
// the text edit would run on the result of the JSON edit.
struct BrokenCase {
  // Becomes the last part of the test's name, so it must be unique among the rows and hold only
  // letters, digits and underscores, or GoogleTest refuses the suite.
  const char* name;
  // Relative to the content folder, so a file in a subfolder is written as "story/intro.json".
  const char* file;
  // The edits address elements by position, as in j[12], and the expected lines repeat that
  // position. Inserting or removing an element in the middle of a fixture table therefore shifts
  // both, and the rows that point past it must change too.
  std::function<void(json&)> editJson;      // for JSON tables
  // Several of these edits pass the result of find straight to replace or insert. If the fixture
  // no longer holds the text looked for, find gives npos and the string call throws
  // std::out_of_range, so the case fails instead of testing an unbroken file.
  std::function<void(std::string&)> editText;  // for the text table, or a whole file
  // Compared as a prefix, so a row may stop before the part of the message it does not want to pin
  // down, as the "story/intro: element 1: key "trigger"" row does.
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. Without it the parameter would be printed as raw bytes in the test output.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Needs no set-up of its own: a case makes its private copy of the content inside the test body,
// so the cases share no files and can run in any order.
class ContentCheckerBroken : public ::testing::TestWithParam<BrokenCase> {};

// The path of a case is copy, edit, write back, check, search. The checker runs on the whole
// folder and not on the one file, because many rules compare tables with each other, such as the
// number of zones in animalOrder against zoneData.
TEST_P(ContentCheckerBroken, NamesTheFault) {
  const BrokenCase& c = GetParam();
  TempDir dir;
  // The target folder already exists, so the contents of the valid set land directly in it;
  // recursive is needed to bring the story subfolder along. This form of copy throws on an error,
  // which ends the case before anything is checked.
  std::filesystem::copy(ValidContentDir(), dir.path(), std::filesystem::copy_options::recursive |
                                                           std::filesystem::copy_options::overwrite_existing);
  const std::string path = dir.path() + "/" + c.file;
  // A file that cannot be read gives empty text here. That is enough for a text edit that sets the
  // whole content, as the ads row does, but json::parse below would throw on it.
  std::string text = Files::ReadAllText(path).value_or("");
  if (c.editJson) {
    json j = json::parse(text);
    c.editJson(j);
    // This rewrites the whole file with an indent of 1 and the object keys in sorted order, so the
    // layout differs from the fixture even where the row changed nothing. Array order stays, and
    // with it the element numbers in the expected lines.
    text = j.dump(1);
  }
  if (c.editText) c.editText(text);
  // Empty text stands for a missing file: a row that calls clear() wants the file gone, not a file
  // of length 0. This is how the "resource is missing" rows work.
  if (text.empty()) {
    std::filesystem::remove(path);
  } else {
    // If the write failed, the folder would still hold the valid file and the search below would
    // blame the checker, so the case stops here.
    ASSERT_TRUE(Files::WriteAllText(path, text));
  }
  const std::vector<std::string> failures = CheckContent(dir.path());
  bool found = false;
  for (const std::string& f : failures) found = found || f.rfind(c.expected, 0) == 0;  // a prefix
  EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << Joined(failures);
}

// Removes the first occurrence only. The text must be present: otherwise find gives npos and erase
// throws std::out_of_range.
void Erase(std::string& s, const std::string& what) { s.erase(s.find(what), what.size()); }

const BrokenCase kBroken[] = {
    // the optional ad settings
    {"ads_bad_rate", "ads.json", nullptr, [](std::string& s) { s = R"({"firstNetwork": {"fillRate": 2}})"; },
     "ads: firstNetwork.fillRate: wants a number from 0 to 1, not 2"},
    // animalData and animalOrder
    {"missing_interval", "animalData.json", [](json& j) { j[12].erase("interval"); }, nullptr,
     R"(animalData: element 12: key "interval" is missing)"},
    {"zero_interval", "animalData.json", [](json& j) { j[3]["interval"] = 0; }, nullptr,
     R"(animalData: element 3: key "interval" must be above 0, not 0)"},
    {"missing_level", "animalData.json", [](json& j) { j[4].erase("level"); }, nullptr,
     R"(animalData: element 4: key "level" is missing)"},
    {"four_levels", "animalData.json", [](json& j) { j.erase(j.begin() + 9); }, nullptr,
     R"(animalData: element 5: key "level" species 2 has no level 5)"},
    {"two_elements", "animalData.json", [](json& j) { j[7]["decorType"] = 0; j[7]["spriteName"] = "DOG_ADULT_FIRE"; },
     nullptr, R"(animalData: element 7: key "decorType" differs from element 5 of the same species)"},
    {"tag_missing_from_picture", "animalData.json", [](json& j) { j[1]["spriteName"] = "CAT_TEEN"; }, nullptr,
     R"(animalData: element 1: key "spriteName" "CAT_TEEN" does not contain its element tag "FIRE")"},
    {"tag_inside_name", "animalData.json",
     [](json& j) { for (int i = 15; i < 20; ++i) j[i]["type"]["name"] = "MICE"; }, nullptr,
     R"(animalData: element 15: key "type" name "MICE" contains the element tag "ICE")"},
    {"lower_case_name", "animalData.json",
     [](json& j) { for (int i = 0; i < 5; ++i) j[i]["type"]["name"] = "Cat"; }, nullptr,
     R"(animalData: element 0: key "type" name "Cat" must be one upper-case word)"},
    {"wrong_world", "animalData.json", [](json& j) { for (int i = 5; i < 10; ++i) j[i]["type"]["worldIndex"] = 1; },
     nullptr, R"(animalData: element 5: key "type" worldIndex 1 of species 2 should be 0 (zone 0, place 1))"},
    {"order_not_running", "animalOrder.json", [](json& j) { j["order"] = {"2:1", "3:4"}; }, nullptr,
     R"(animalOrder: key "order" species 2 stands at running place 1; ids must run 1..n in zone order)"},
    {"order_uneven", "animalOrder.json", [](json& j) { j["order"] = {"1:2:3", "4"}; }, nullptr,
     R"(animalOrder: element 1: key "order" has 1 species where zone 0 has 3)"},
    {"order_zone_count", "animalOrder.json", [](json& j) { j["order"] = {"1:2:3:4"}; }, nullptr,
     R"(animalOrder: key "order" has 1 zones where zoneData has 2)"},
    {"order_bad_piece", "animalOrder.json", [](json& j) { j["order"] = {"1:2", "3:four"}; }, nullptr,
     R"(animalOrder: element 1: key "order" piece "four" is not a 32-bit integer)"},
    // ItemsData
    {"extra_key", "ItemsData.json", [](json& j) { j[0]["price"] = 3; }, nullptr,
     R"(ItemsData: element 0: key "price" is not a key of ItemsData)"},
    {"missing_key", "ItemsData.json", [](json& j) { j[2].erase("coefficient"); }, nullptr,
     R"(ItemsData: element 2: key "coefficient" is missing)"},
    {"duplicate_id", "ItemsData.json", [](json& j) { j[5]["id"] = 1; }, nullptr,
     R"(ItemsData: element 5: key "id" duplicates id 1)"},
    {"baby_name", "ItemsData.json", [](json& j) { j[0]["name"] = "CAT"; }, nullptr,
     R"(ItemsData: element 0: key "name" "CAT" should be "BABY CAT")"},
    {"animal_script", "ItemsData.json", [](json& j) { j[0]["itemScript"] = "buyAnimal(2, 1)"; }, nullptr,
     R"(ItemsData: element 0: key "itemScript" must call buyAnimal(1, 1))"},
    {"dress_missing", "ItemsData.json", [](json& j) { j.erase(j.begin() + 8); }, nullptr,
     R"(ItemsData: key "upgradeType" species 1 has no dress item for element 0)"},
    {"power_up_gap", "ItemsData.json", [](json& j) { j[24]["itemValue"] = 2; j[24]["itemScript"] = "setKeeper(0, 2)"; },
     nullptr, R"(ItemsData: key "itemValue" setKeeper of zone 0 has no item for level 1)"},
    {"power_up_script", "ItemsData.json", [](json& j) { j[25]["itemScript"] = "setKeeper(0, 1)"; }, nullptr,
     R"(ItemsData: element 25: key "itemScript" must call setspawntime(0, 1))"},
    {"tree_gap", "ItemsData.json", [](json& j) { j.erase(j.begin() + 33); }, nullptr,
     R"(ItemsData: key "itemValue" setTreeLevel of world 1 has no item for level 1)"},
    {"animal_item_missing", "ItemsData.json", [](json& j) { j.erase(j.begin() + 35); }, nullptr,
     R"(ItemsData: key "itemValue" species 2 has no animal item for level 3)"},
    {"animal_item_twice", "ItemsData.json", [](json& j) { j[35]["objId"] = 1; j[35]["itemScript"] = "buyAnimal(1, 3)"; },
     nullptr, R"(ItemsData: element 35: key "itemValue" repeats the animal item of element 34)"},
    {"item_type", "ItemsData.json", [](json& j) { j[0]["itemType"] = 7; }, nullptr,
     R"(ItemsData: element 0: key "itemType" must be 0..3, not 7)"},
    // PowerUpData and DressItemData
    {"power_zone_count", "PowerUpData.json", [](json& j) { j["jailQuality"].erase(1); }, nullptr,
     R"(PowerUpData: key "jailQuality" has 1 zones where zoneData has 2)"},
    {"spawn_time_short", "PowerUpData.json", [](json& j) { j["spawnTime"][1] = {9}; }, nullptr,
     R"(PowerUpData: key "spawnTime" zone 1 has 1 entries; at least 2 needed)"},
    {"quality_not_babies", "PowerUpData.json", [](json& j) { j["spawnQuality"][0][0]["teen"] = 0.5; }, nullptr,
     R"(PowerUpData: key "spawnQuality" zone 0 entry 0 must give only babies)"},
    {"dress_prices", "DressItemData.json", [](json& j) { j[2]["goldCost"].erase(3); }, nullptr,
     R"(DressItemData: element 2: key "goldCost" must hold 4 prices, not 3)"},
    {"dress_species", "DressItemData.json", [](json& j) { j.erase(3); }, nullptr,
     R"(DressItemData: key "animalId" species 4 has no dress prices)"},
    // zoneData
    {"zone_id", "zoneData.json", [](json& j) { j[1]["id"] = 5; }, nullptr,
     R"(zoneData: element 1: key "id" must equal the zone's position 1)"},
    {"world_gap", "zoneData.json", [](json& j) { j[1]["worldData"][0]["id"] = 2; }, nullptr,
     R"(zoneData: element 1: key "worldData[0].id" is 2; world ids must run on from 1)"},
    {"background", "zoneData.json", [](json& j) { j[0]["worldData"][0]["spriteNameBG"] = "BG16"; }, nullptr,
     R"(zoneData: element 0: key "worldData[0].spriteNameBG" "BG16" is not one of BG1..BG15)"},
    {"tree_pieces", "zoneData.json", [](json& j) { j[0]["worldData"][0]["treeGold"] = "10:20:30"; }, nullptr,
     R"(zoneData: element 0: key "worldData[0].treeGold" has 3 pieces where treeSpriteName has 2)"},
    {"tree_gold_word", "zoneData.json", [](json& j) { j[0]["worldData"][0]["treeGold"] = "10:lots"; }, nullptr,
     R"(zoneData: element 0: key "worldData[0].treeGold" piece "lots" is not a number)"},
    {"zone_worlds", "zoneData.json", [](json& j) { j[1]["worldData"].push_back(j[1]["worldData"][0]); j[1]["worldData"][1]["id"] = 2; },
     nullptr, R"(zoneData: element 1: key "worldData" has 2 worlds where zone 0 has 1)"},
    {"more_worlds_than_layers", "zoneData.json",
     [](json& j) {
       // Two zones of 8 worlds make 16, one more than the 15 world layers. Both zones get the same
       // number, so the rule that zones hold equally many worlds is not broken as well.
       for (int z = 0; z < 2; ++z) {
         // Collected in a separate array because the loop keeps copying from the zone's own first
         // world, which must stay in place until the copies are made.
         json worlds = json::array();
         for (int w = 0; w < 8; ++w) {
           // A copy of a valid world keeps the keys a world needs, so that the id is the one thing
           // left to set.
           worlds.push_back(j[z]["worldData"][0]);
           // Gives ids 0 to 7 in zone 0 and 8 to 15 in zone 1 (z = 1, w = 0 gives 8), an unbroken
           // run, so the edit does not trip the rule that world ids must run on.
           worlds.back()["id"] = z * 8 + w;
         }
         // Replaces the old list as a whole, after the last copy has been taken from it.
         j[z]["worldData"] = worlds;
       }
     },
     nullptr, R"(zoneData: key "worldData" 16 worlds but only 15 world layers)"},
    {"no_world_data", "zoneData.json", [](json& j) { j[0].erase("worldData"); }, nullptr,
     R"(zoneData: element 0: key "worldData" is missing)"},
    // localize
    {"header", "localize.tsv", nullptr, [](std::string& s) { s.replace(0, 2, "Key"); },
     R"(localize: line 1: the header must start with "ID", not "Key")"},
    {"duplicate_code", "localize.tsv", nullptr, [](std::string& s) { s.replace(s.find("fr"), 2, "en"); },
     R"(localize: line 1: language code "en" occurs twice)"},
    {"unknown_code", "localize.tsv", nullptr, [](std::string& s) { s.replace(s.find("fr"), 2, "xx"); },
     R"(localize: line 1: language code "xx" belongs to no language)"},
    {"crlf", "localize.tsv", nullptr, [](std::string& s) { s.insert(s.find('\n'), "\r"); },
     R"(localize: line 1: CR in the line; line ends must be LF only)"},
    {"empty_last_line", "localize.tsv", nullptr, [](std::string& s) { s += "\n"; },
     R"(localize: line 16: empty last line (the text must end without a line break))"},
    {"tab_in_text", "localize.tsv", nullptr, [](std::string& s) { s.insert(s.find("a cat"), "\t"); },
     R"(localize: line 3: id "DESANIMALID_CAT": a tab inside a text (4 columns))"},
    {"short_line", "localize.tsv", nullptr, [](std::string& s) { Erase(s, "\tun cat"); },
     R"(localize: line 3: id "DESANIMALID_CAT": 2 columns where the header has 3 (no fr text))"},
    {"empty_text", "localize.tsv", nullptr, [](std::string& s) { Erase(s, "un cat"); },
     R"(localize: line 3: id "DESANIMALID_CAT": the "fr" text is empty (no French translation))"},
    {"empty_texts_summed_per_language", "localize.tsv", nullptr, [](std::string& s) { Erase(s, "un cat"); },
     R"(localize: language "fr" lacks 1 translation; every text needs one in every column)"},
    {"missing_text_id", "localize.tsv", nullptr, [](std::string& s) { s.replace(s.find("TYPEANIMALID_OWL"), 4, "KIND"); },
     R"(localize: key "TYPEANIMALID_OWL" is missing)"},
    {"duplicate_text_id", "localize.tsv", nullptr, [](std::string& s) { s += "\nCOIN_PER_SEC\tx\ty"; },
     R"(localize: line 16: id "COIN_PER_SEC" occurs twice)"},
    {"placeholder_without_x", "localize.tsv", nullptr, [](std::string& s) { Erase(s, " : X"); },
     R"(localize: line 13: id "PURCHASED": the "fr" text has no placeholder X)"},
    {"placeholder_x_in_word", "localize.tsv", nullptr, [](std::string& s) { s.replace(s.find("XCOINS\tX coins"), 14, "XCOINS\tX BOXES"); },
     R"(localize: line 12: id "XCOINS": the "en" text has a capital X inside a word at byte 4)"},
    {"placeholder_id_missing", "localize.tsv", nullptr, [](std::string& s) { s.replace(s.find("IDLE_DESC"), 4, "AWAY"); },
     R"(localize: key "IDLE_DESC" is missing)"},
    // achievementData
    {"achievement_code_twice", "achievementData.json", [](json& j) { j[1]["shortCode"] = "AC01"; }, nullptr,
     R"(achievementData: element 1: key "shortCode" "AC01" is used twice)"},
    {"achievement_code_missing", "achievementData.json", [](json& j) { j[1]["shortCode"] = "AC02X"; }, nullptr,
     R"(achievementData: code "AC02" is raised by the game but not defined)"},
    {"achievement_unknown_predecessor", "achievementData.json", [](json& j) { j[0]["previous"] = "AC99"; }, nullptr,
     R"(achievementData: element 0: key "previous" "AC99" is not a defined code)"},
    {"achievement_cycle", "achievementData.json", [](json& j) { j[17]["previous"] = "AC15.1"; }, nullptr,
     R"(achievementData: element 17: key "previous" the chain of predecessors comes back to "AC15")"},
    {"achievement_step_zero", "achievementData.json", [](json& j) { j[0]["levels"][0]["step"] = 0; }, nullptr,
     R"(achievementData: element 0: key "levels[0].step" must be a whole number from 1 to 2^53)"},
    {"achievement_text_missing", "achievementData.json", [](json& j) { j[0]["name"] = "ACH_NONE"; }, nullptr,
     R"(achievementData: element 0: key "name" text id "ACH_NONE" has no "en" text in localize)"},
    {"achievement_species_unknown", "achievementData.json", [](json& j) { j[8]["levels"][0]["animal"] = "DRAGON"; },
     nullptr, R"(achievementData: element 8: key "levels[0].animal" "DRAGON" is no species of animalData)"},
    // the default record and missing resources
    {"default_last_login", "PlayerData_default.json", [](json& j) { j["lastLogin"] = "2024-01-01T00:00:00"; }, nullptr,
     R"(PlayerData_default: key "lastLogin" must be left out)"},
    {"default_second_world_open", "PlayerData_default.json", [](json& j) { j["AccountWorldDatas"][1]["Unlock"] = 1; },
     nullptr, R"(PlayerData_default: element 1: key "AccountWorldDatas" Unlock is 1; only the first world starts open)"},
    {"default_zone_level", "PlayerData_default.json", [](json& j) { j["PlayerZones"][0]["spawnTimeLevel"] = 2; }, nullptr,
     R"(PlayerData_default: key "PlayerZones" must hold zone 0 alone)"},
    {"default_two_zones", "PlayerData_default.json", [](json& j) { j["PlayerZones"].push_back({{"id", 1}}); }, nullptr,
     R"(PlayerData_default: key "PlayerZones" must hold zone 0 alone)"},
    {"default_animals", "PlayerData_default.json",
     [](json& j) { j["AccountAnimalDatas"].push_back({{"AnimalId", 1}, {"Level", 1}, {"Quantity", 1}, {"ItemId", 0}}); },
     nullptr, R"(PlayerData_default: key "AccountAnimalDatas" must be empty)"},
    {"default_inventory", "PlayerData_default.json",
     [](json& j) { j["Inventory"]["itemsData"]["1"] = {{"itemId", 1}, {"quantity", 1}}; }, nullptr,
     R"(PlayerData_default: key "Inventory" must be empty)"},
    {"default_gold", "PlayerData_default.json", [](json& j) { j["gold"] = 200; }, nullptr,
     R"(PlayerData_default: key "gold" is 200; the tutorial buys the species-1 Baby twice for 215)"},
    {"default_worlds", "PlayerData_default.json", [](json& j) { j["AccountWorldDatas"].erase(1); }, nullptr,
     R"(PlayerData_default: key "AccountWorldDatas" holds 1 worlds where zoneData has 2)"},
    {"default_world_order", "PlayerData_default.json", [](json& j) { j["AccountWorldDatas"][1]["WorldId"] = 3; }, nullptr,
     R"(PlayerData_default: element 1: key "AccountWorldDatas" WorldId is 3; position k must hold world k)"},
    {"missing_table", "DressItemData.json", nullptr, [](std::string& s) { s.clear(); },
     "DressItemData: resource is missing"},
    {"broken_json", "PowerUpData.json", nullptr, [](std::string& s) { s.resize(s.size() / 2); },
     "PowerUpData: is not valid JSON"},
    // the story graphs: ports, reachability, loops, texts and pictures
    {"story_port_missing_node", "story/intro.json",
     [](json& j) { j["nodes"][2]["ports"]["previousNode"] = "nowhere.node"; }, nullptr,
     "story/intro: element 2: key \"ports.previousNode\" \"nowhere.node\" is not the \"node\" port"},
    {"story_port_wrong_output", "story/intro.json",
     [](json& j) { j["nodes"][2]["ports"]["previousNode"] = "happy.reusableBG"; }, nullptr,
     "story/intro: element 2: key \"ports.previousNode\" \"happy.reusableBG\""},
    {"story_bg_from_start", "story/intro.json",
     [](json& j) { j["nodes"][5]["ports"]["background"] = "start.reusableBG"; }, nullptr,
     "story/intro: element 5: key \"ports.background\" \"start.reusableBG\" is not the \"reusableBG\" port"},
    {"story_unreached_follower", "story/intro.json",
     [](json& j) {
       // The node is appended, and the graph has nine nodes, so it stands at element 9. Its port
       // names an existing output, so the fault is not a bad port but that the story never arrives
       // there. The double braces around previousNode matter: they make an object with one key,
       // where single braces would make an array of two strings.
       j["nodes"].push_back({{"id", "extra"}, {"type", "StoryNode"}, {"ports", {{"previousNode", "happy.node"}}},
                             {"background", "STORY_STORM"}});
     },
     nullptr, "story/intro: element 9: key \"id\" node \"extra\" is never reached from the root \"happy\""},
    {"story_closed_loop", "story/intro.json",
     [](json& j) {
       // Nodes a and b name each other as predecessor, so both ports lead to existing nodes and
       // yet no way from the root enters the pair. A walk back along previousNode would go a, b, a
       // without end.
       j["nodes"].push_back({{"id", "a"}, {"type", "BaseNode"}, {"ports", {{"previousNode", "b.node"}}}});
       // Appended second, so b stands at element 10, the position the expected line names.
       j["nodes"].push_back({{"id", "b"}, {"type", "BaseNode"}, {"ports", {{"previousNode", "a.node"}}}});
     },
     nullptr, "story/intro: element 10: key \"id\" node \"b\" is never reached"},
    {"story_no_root", "story/cutscene2.json", [](json& j) { j["nodes"][1]["ports"].erase("previousNode"); },
     nullptr, "story/cutscene2: key \"nodes\" no node follows a start node"},
    {"story_text_missing", "story/cutscene1.json", [](json& j) { j["nodes"][1]["dialog"] = "STORY_NOPE"; },
     nullptr, "story/cutscene1: element 1: key \"dialog\" text id \"STORY_NOPE\" is not in the text table"},
    {"story_picture_missing", "story/cutscene1.json",
     [](json& j) { j["nodes"][1]["background"] = "STORY_NOPE"; }, nullptr,
     "story/cutscene1: element 1: key \"background\" picture \"STORY_NOPE\" is not in story/pictures"},
    {"story_portrait_missing", "story/pictures.json",
     [](json& j) { j["pictures"].erase(j["pictures"].size() - 1); }, nullptr,
     "story/cutscene2: element 3: key \"leftCharacter\" picture \"PORTRAIT_PENGUIN\""},
    {"story_trigger_unknown", "story/intro.json", [](json& j) { j["nodes"][1]["trigger"] = "INTRO_99"; }, nullptr,
     "story/intro: element 1: key \"trigger\""},
    {"story_repeated_id", "story/intro.json", [](json& j) { j["nodes"][2]["id"] = "happy"; }, nullptr,
     "story/intro: element 2: key \"id\""},
    {"story_missing", "story/cutscene3.json", nullptr, [](std::string& s) { s.clear(); },
     "story/cutscene3: resource is missing"},
};

// Makes one test per row, named after it, for example
// Cases/ContentCheckerBroken.NamesTheFault/zone_id, so a single row can be picked with a test
// filter. Without the naming function the tests would carry the row's index, which changes
// whenever a row is inserted above.
INSTANTIATE_TEST_SUITE_P(Cases, ContentCheckerBroken, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zoomix
