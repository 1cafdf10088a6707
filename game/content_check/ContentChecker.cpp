/*
 * Reads the tables of one content folder into a ContentSet, runs the check of each area over it
 * and returns the collected failure lines. A table that is missing or does not parse leaves its
 * member empty and adds a line, and the checks shown skip what depends on it, so one run reports
 * as much as it can. Loading has to come before the checks, since they compare tables with each
 * other. The helpers for scripts, species ids and world counts are shared with the area checks.
 */
#include "game/content_check/ContentChecker.h"

#include <cctype>
#include <set>

#include "engine/core/Files.h"
#include "game/catalog/AchievementTables.h"
#include "game/catalog/AnimalTables.h"
#include "game/content_check/ContentCheckParts.h"
#include "game/catalog/ContentError.h"
#include "game/catalog/ContentJson.h"
#include "game/catalog/ItemTables.h"
#include "game/catalog/ZoneTables.h"
#include "platform/ads/AdsSettings.h"
#include "platform/store/StoreSettings.h"

namespace zoomix {

namespace contentcheck {

void Failures::Add(const std::string& resource, int element, const std::string& key, const std::string& problem) {
  lines_.push_back(ContentError::Describe(resource, element, key, problem));
}

std::optional<std::string> ReadContentText(const std::string& dir, const std::string& name) {
  // The bare name is tried first, so it wins over "name.json" when both exist.
  for (const char* ext : {"", ".json", ".txt", ".tsv"}) {
    const std::string path = dir + "/" + name + ext;
    if (!Files::Exists(path)) continue;
    // A file that exists but cannot be read does not end the search; the next extension is tried.
    if (std::optional<std::string> text = Files::ReadAllText(path)) return text;
  }
  return std::nullopt;
}

// Blanks are stripped from the script but not from `function`, so that name must be passed without
// any. "buyAnimal( 1, 1 )" becomes "buyAnimal(1,1)" and matches; the closing bracket in the search
// text keeps (1,1) from matching (1,12).
bool ScriptCalls(const std::string& script, const std::string& function, std::int32_t a, std::int32_t b) {
  std::string compact;
  for (char ch : script) {
    if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r') compact += ch;
  }
  const std::string call = function + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
  const std::size_t at = compact.find(call);
  // "xbuyAnimal(1,1)" is another function; the call must not continue a longer name.
  if (at == std::string::npos) return false;
  if (at == 0) return true;
  const char before = compact[at - 1];
  // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes, hence the cast.
  return !(std::isalnum(static_cast<unsigned char>(before)) || before == '_');
}

std::vector<std::int32_t> SpeciesIds(const std::vector<AnimalData>& animals) {
  std::vector<std::int32_t> ids;
  std::set<std::int32_t> seen;
  for (const AnimalData& a : animals) {
    // insert reports true just for the first sighting, so ids 3, 1, 3 give 3, 1.
    if (seen.insert(a.animalType.id).second) ids.push_back(a.animalType.id);
  }
  return ids;
}

// Zones that all hold zero worlds agree with each other and give 0, not an absent value.
std::optional<int> WorldsPerZone(const std::vector<ZoneData>& zones) {
  if (zones.empty()) return std::nullopt;
  const std::size_t n = zones[0].WorldDatas.size();
  for (const ZoneData& z : zones) {
    if (z.WorldDatas.size() != n) return std::nullopt;
  }
  return static_cast<int>(n);
}

namespace {

// Reads one table with the game's own reader; a failure becomes the table's failure line.
template <class T, class Parse>
std::optional<T> ReadTable(const std::string& dir, const std::string& name, Parse parse, Failures& f,
                           std::optional<std::string>* rawText = nullptr) {
  std::optional<std::string> text = ReadContentText(dir, name);
  if (!text) {
    f.Add(name, -1, "", "resource is missing");
    return std::nullopt;
  }
  // Handed out before parsing, so the raw JSON checks can still work on a table the game's reader
  // rejects.
  if (rawText) *rawText = text;
  try {
    return parse(*text);
  } catch (const ContentError& e) {
    // Other exception types are not caught here and would leave CheckContent.
    f.AddLine(e.what());
  }
  return std::nullopt;
}

std::optional<nlohmann::json> RawJson(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  // Syntax errors give no value and no failure line from here; the table's own reader has had the
  // same text.
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace
}  // namespace contentcheck

std::vector<std::string> CheckContent(const std::string& dir) {
  using namespace contentcheck;
  Failures f;
  ContentSet c;
  std::optional<std::string> raw;
  c.animals = ReadTable<std::vector<AnimalData>>(dir, "animalData", ParseAnimalDatas, f, &raw);
  c.animalDataJson = RawJson(raw);
  c.order = ReadTable<std::vector<std::vector<std::int32_t>>>(dir, "animalOrder", ParseAnimalOrder, f);
  // ReadTable leaves raw untouched when the resource is missing. Without this reset, a folder
  // lacking ItemsData would get the animal table's JSON as itemsJson.
  raw.reset();
  c.items = ReadTable<std::vector<ItemData>>(dir, "ItemsData", ParseItemsData, f, &raw);
  c.itemsJson = RawJson(raw);
  c.powerUps = ReadTable<PowerUpData>(dir, "PowerUpData", ParsePowerUpData, f);
  c.dresses = ReadTable<std::vector<DressItemData>>(dir, "DressItemData", ParseDressItemData, f);
  c.zones = ReadTable<std::vector<ZoneData>>(dir, "zoneData", ParseZoneData, f);
  // Kept as plain text, because CheckLocalize judges line ends and tabs that a parsed table would
  // no longer show.
  c.localizeText = ReadContentText(dir, "localize");
  if (!c.localizeText) f.Add("localize", -1, "", "resource is missing");
  c.playerDefaultText = ReadContentText(dir, "PlayerData_default");
  if (!c.playerDefaultText) f.Add("PlayerData_default", -1, "", "resource is missing");

  c.achievements = ReadTable<std::vector<Achievement>>(dir, kAchievementDataResource, ParseAchievementData, f);

  // The order of these calls is the order of the lines in the result, after the lines from
  // loading.
  CheckAnimals(c, f);
  CheckItems(c, f);
  CheckPowerUps(c, f);
  CheckZones(c, f);
  CheckLocalize(c, f);
  CheckPlayerDefault(c, f);
  CheckStories(dir, c, f);
  CheckAchievements(c, f);
  // The local ad networks' settings are optional (built-in defaults), but a shipped file must be clean.
  if (std::optional<std::string> ads = ReadContentText(dir, AdsSettings::kResourceName)) {
    // A throwaway object: Apply needs a target, but just the messages it returns are used.
    AdsSettings settings;
    for (std::string& line : AdsSettings::Apply(settings, *ads, AdsSettings::kResourceName)) f.AddLine(std::move(line));
  }
  // The same for the sandbox store's settings.
  if (std::optional<std::string> store = ReadContentText(dir, StoreSettings::kResourceName)) {
    StoreSettings settings;
    for (std::string& line : StoreSettings::Apply(settings, *store, StoreSettings::kResourceName)) {
      f.AddLine(std::move(line));
    }
  }
  // An empty list means that no check had anything to report.
  return f.lines();
}

}  // namespace zoomix
