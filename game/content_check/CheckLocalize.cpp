// Content checks of the text table "localize" (header "ID" then known, unique language codes; LF
// line ends; no empty lines; exactly one text per language on every line, so no tab inside a text;
// one line per id; no empty text; the placeholder texts with a lone capital X in every language)
// and of the default record "PlayerData_default" (readable as a save file, no "lastLogin", one
// world record per world of "zoneData" in world-index order with only the first open, zone 0 alone
// at level 0, no animals, an empty inventory, and gold for the species-1 Baby twice).
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "game/content_check/ContentCheckParts.h"
#include "game/catalog/ItemPrices.h"
#include "game/localize/LocalizeTable.h"
#include "game/localize/PlaceholderTexts.h"
#include "game/localize/StateLanguage.h"
#include "game/state/NumberText.h"
#include "game/record/Player.h"

namespace zoomix::contentcheck {

namespace {

const char* const kLocalize = "localize";
const char* const kDefault = "PlayerData_default";

void AddAt(Failures& f, std::size_t line, const std::string& problem) {
  f.AddLine(std::string(kLocalize) + ": line " + std::to_string(line) + ": " + problem);
}

bool IsWordByte(char ch) {
  const auto b = static_cast<unsigned char>(ch);
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
}

// Every capital X of a placeholder text is replaced, so there must be one and each must stand
// alone: "XP" or "BOX" would lose a letter to the number.
void CheckPlaceholder(const std::vector<std::string>& headings, const std::vector<std::string>& cells,
                      std::size_t line, Failures& f) {
  for (std::size_t k = 1; k < cells.size() && k < headings.size(); ++k) {
    const std::string& text = cells[k];
    const std::string where = "id \"" + cells[0] + "\": the \"" + headings[k] + "\" text ";
    std::size_t count = 0;
    for (std::size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + 1)) {
      ++count;
      const bool joined = (at > 0 && IsWordByte(text[at - 1])) || (at + 1 < text.size() && IsWordByte(text[at + 1]));
      if (joined) {
        AddAt(f, line, where + "has a capital X inside a word at byte " + std::to_string(at) +
                           "; every capital X is replaced by the number");
      }
    }
    if (count == 0) AddAt(f, line, where + "has no placeholder X");
  }
}

// Column code -> language name ("pt" -> "Portuguese") of every language with a settings object.
std::map<std::string, std::string> KnownLanguages() {
  std::map<std::string, std::string> codes;
  for (int i = 0; i < kLocalizeLanguageCount; ++i) {
    if (auto s = LoadStateLanguage(LocalizeLanguageName(i))) codes[s->langCode] = LocalizeLanguageName(i);
  }
  return codes;
}

}  // namespace

void CheckLocalize(const ContentSet& c, Failures& f) {
  if (!c.localizeText) return;
  const std::string& text = *c.localizeText;
  const std::vector<std::string> lines = SplitAt(text, '\n');
  const std::vector<std::string> headings = SplitAt(lines[0].substr(0, lines[0].find('\r')), '\t');

  if (headings[0] != "ID") AddAt(f, 1, "the header must start with \"ID\", not \"" + headings[0] + "\"");
  if (headings.size() < 2) AddAt(f, 1, "the header names no language");
  const std::map<std::string, std::string> known = KnownLanguages();
  std::set<std::string> codes;
  for (std::size_t k = 1; k < headings.size(); ++k) {
    if (!codes.insert(headings[k]).second) AddAt(f, 1, "language code \"" + headings[k] + "\" occurs twice");
    if (!known.count(headings[k])) AddAt(f, 1, "language code \"" + headings[k] + "\" belongs to no language");
  }

  std::set<std::string> ids;
  // Empty cells per column, so a language missing many translations is also named once as a whole.
  std::map<std::size_t, std::size_t> emptyCells;
  const std::set<std::string> placeholders(kPlaceholderTextIds.begin(), kPlaceholderTextIds.end());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t number = i + 1;
    const std::string& line = lines[i];
    if (line.find('\r') != std::string::npos) AddAt(f, number, "CR in the line; line ends must be LF only");
    if (i == 0) continue;
    if (line.empty() || line == "\r") {
      AddAt(f, number, i + 1 == lines.size() ? "empty last line (the text must end without a line break)" : "empty line");
      continue;
    }
    const std::vector<std::string> cells = SplitAt(line, '\t');
    if (cells.size() < headings.size()) {
      // A row written before the later columns were added: name the languages it lacks.
      std::string lacking;
      for (std::size_t k = std::max<std::size_t>(cells.size(), 1); k < headings.size(); ++k) {
        lacking += (lacking.empty() ? "" : ", ") + headings[k];
        ++emptyCells[k];
      }
      AddAt(f, number, "id \"" + cells[0] + "\": " + std::to_string(cells.size()) + " columns where the header has " +
                           std::to_string(headings.size()) + " (no " + lacking + " text)");
    } else if (cells.size() > headings.size()) {
      AddAt(f, number, "id \"" + cells[0] + "\": a tab inside a text (" + std::to_string(cells.size()) + " columns)");
    }
    if (!ids.insert(cells[0]).second) {
      AddAt(f, number, "id \"" + cells[0] + "\" occurs twice");
    } else if (placeholders.count(cells[0])) {
      CheckPlaceholder(headings, cells, number, f);
    }
    for (std::size_t k = 1; k < cells.size() && k < headings.size(); ++k) {
      const std::string& cell = cells[k];
      if (!cell.empty() && cell != "\r") continue;
      const auto language = known.find(headings[k]);
      AddAt(f, number, "id \"" + cells[0] + "\": the \"" + headings[k] + "\" text is empty (no " +
                           (language != known.end() ? language->second : headings[k]) + " translation)");
      ++emptyCells[k];
    }
  }
  for (const auto& [k, count] : emptyCells) {
    f.AddLine(std::string(kLocalize) + ": language \"" + headings[k] + "\" lacks " + std::to_string(count) +
              (count == 1 ? " translation" : " translations") + "; every text needs one in every column");
  }

  for (const char* id : kPlaceholderTextIds) {
    if (!ids.count(id)) f.Add(kLocalize, -1, id, "is missing");
  }

  // Every species needs its name and description texts.
  if (c.animals) {
    std::set<std::string> names;
    for (const AnimalData& a : *c.animals) names.insert(a.animalType.name);
    for (const std::string& name : names) {
      for (const char* prefix : {"TYPEANIMALID_", "DESANIMALID_"}) {
        if (!ids.count(prefix + name)) f.Add(kLocalize, -1, prefix + name, "is missing");
      }
    }
  }
}

namespace {

// The gold of the species-1 Baby item bought `times` times in a row, none without such an item.
std::optional<float> FirstBabyCost(const ContentSet& c, int times) {
  if (!c.items) return std::nullopt;
  for (const ItemData& item : *c.items) {
    if (item.itemType != static_cast<std::int32_t>(ItemType::Animal) || item.objId != 1 || item.itemValue != 1) continue;
    float total = 0.0f;
    for (int bought = 0; bought < times; ++bought) total += AnimalGoldCost(item, bought);
    return total;
  }
  return std::nullopt;
}

}  // namespace

void CheckPlayerDefault(const ContentSet& c, Failures& f) {
  if (!c.playerDefaultText) return;
  Player player;
  try {
    player = Player::ParsePlayer(*c.playerDefaultText, kDefault);
  } catch (const std::exception& e) {
    f.AddLine(e.what());
    return;
  }
  // Left out, it reads as "now" at the first start, so no offline time is paid for it.
  const nlohmann::json raw = nlohmann::json::parse(*c.playerDefaultText, nullptr, false);
  if (raw.is_object() && raw.contains("lastLogin")) {
    f.Add(kDefault, -1, "lastLogin", "must be left out (a new game has no time away to pay)");
  }
  const auto& worlds = player.AccountWorldDatas;
  for (std::size_t k = 0; k < worlds.size(); ++k) {
    if (worlds[k].WorldId != static_cast<std::int32_t>(k)) {
      f.Add(kDefault, static_cast<int>(k), "AccountWorldDatas", "WorldId is " + std::to_string(worlds[k].WorldId) +
                                                                    "; position k must hold world k");
    }
    if (k > 0 && worlds[k].Unlock != 0) {
      f.Add(kDefault, static_cast<int>(k), "AccountWorldDatas", "Unlock is " + std::to_string(worlds[k].Unlock) +
                                                                    "; only the first world starts open");
    }
  }
  if (worlds.empty() || worlds[0].Unlock != 1) f.Add(kDefault, -1, "AccountWorldDatas", "the first world must be open");
  const auto& zones = player.PlayerZones;
  if (zones.size() != 1 || !(zones[0] == PlayerZone(0))) {
    f.Add(kDefault, -1, "PlayerZones", "must hold zone 0 alone, every level and numBoxes 0, unlockedAllAnimals false");
  }
  if (!player.AccountAnimalDatas.empty()) {
    f.Add(kDefault, -1, "AccountAnimalDatas", "must be empty (the tutorial delivers the first animals)");
  }
  if (!player.Inventory.itemsData.empty()) f.Add(kDefault, -1, "Inventory", "must be empty");
  if (const std::optional<float> twoBabies = FirstBabyCost(c, 2); twoBabies && player.gold < *twoBabies) {
    f.Add(kDefault, -1, "gold",
          "is " + NumberText::FormatShortest(player.gold) + "; the tutorial buys the species-1 Baby twice for " +
              NumberText::FormatShortest(*twoBabies));
  }
  if (c.zones) {
    std::size_t count = 0;
    for (const ZoneData& z : *c.zones) count += z.WorldDatas.size();
    if (worlds.size() != count) {
      f.Add(kDefault, -1, "AccountWorldDatas",
            "holds " + std::to_string(worlds.size()) + " worlds where zoneData has " + std::to_string(count));
    }
  }
}

}  // namespace zoomix::contentcheck
