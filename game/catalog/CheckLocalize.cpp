// Content checks of the text table "localize" (header "ID" then known, unique language codes; LF
// line ends; no empty lines; exactly one text per language on every line, so no tab inside a text;
// one line per id; no empty text) and of the default record "PlayerData_default" (readable as a
// save file, one world record per world of "zoneData" in world-index order, the first open).
#include <map>
#include <set>

#include "game/catalog/ContentCheckParts.h"
#include "game/catalog/LocalizeTable.h"
#include "game/catalog/StateLanguage.h"
#include "game/state/Player.h"

namespace zoomix::contentcheck {

namespace {

const char* const kLocalize = "localize";
const char* const kDefault = "PlayerData_default";

// The line number is counted from 1, so callers pass the index into the split text plus one.
void AddAt(Failures& f, std::size_t line, const std::string& problem) {
  f.AddLine(std::string(kLocalize) + ": line " + std::to_string(line) + ": " + problem);
}

// Collects the codes from the language states themselves, so the header is compared with what can
// be loaded. A language whose state does not load adds no code, and its column is then reported as
// belonging to no language.
std::set<std::string> KnownLanguageCodes() {
  std::set<std::string> codes;
  for (int i = 0; i < kLocalizeLanguageCount; ++i) {
    if (auto s = LoadStateLanguage(LocalizeLanguageName(i))) codes.insert(s->langCode);
  }
  return codes;
}

}  // namespace

void CheckLocalize(const ContentSet& c, Failures& f) {
  if (!c.localizeText) return;
  const std::string& text = *c.localizeText;
  const std::vector<std::string> lines = SplitAt(text, '\n');
  // Cutting the header at its first CR keeps the last language code clean in a text with CRLF line
  // ends; without a CR, find gives npos and substr keeps the whole line. The CR itself is reported
  // by the line loop below. Reading lines[0] relies on SplitAt giving at least one piece, even for
  // an empty text.
  const std::vector<std::string> headings = SplitAt(lines[0].substr(0, lines[0].find('\r')), '\t');

  if (headings[0] != "ID") AddAt(f, 1, "the header must start with \"ID\", not \"" + headings[0] + "\"");
  if (headings.size() < 2) AddAt(f, 1, "the header names no language");
  const std::set<std::string> known = KnownLanguageCodes();
  std::set<std::string> codes;
  for (std::size_t k = 1; k < headings.size(); ++k) {
    if (!codes.insert(headings[k]).second) AddAt(f, 1, "language code \"" + headings[k] + "\" occurs twice");
    if (!known.count(headings[k])) AddAt(f, 1, "language code \"" + headings[k] + "\" belongs to no language");
  }

  std::set<std::string> ids;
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
    // With the header ID, en, fr (3 columns), a row of 2 cells is short and a row of 4 has a stray
    // tab. Either way the row still goes through the id and text checks below.
    if (cells.size() < headings.size()) {
      AddAt(f, number, "id \"" + cells[0] + "\": " + std::to_string(cells.size()) + " columns where the header has " +
                           std::to_string(headings.size()));
    } else if (cells.size() > headings.size()) {
      AddAt(f, number, "id \"" + cells[0] + "\": a tab inside a text (" + std::to_string(cells.size()) + " columns)");
    }
    // The id is recorded even when the row is faulty, so the species check at the end does not
    // also call it missing.
    if (!ids.insert(cells[0]).second) AddAt(f, number, "id \"" + cells[0] + "\" occurs twice");
    // Stops at the shorter of row and header: cells already reported as lacking are not reported
    // again as empty, and headings[k] stays in range. A last cell holding only the CR of a CRLF
    // line end counts as empty.
    for (std::size_t k = 1; k < cells.size() && k < headings.size(); ++k) {
      const std::string& cell = cells[k];
      if (cell.empty() || cell == "\r") AddAt(f, number, "id \"" + cells[0] + "\": the \"" + headings[k] + "\" text is empty");
    }
  }

  // Every species needs its name and description texts.
  if (c.animals) {
    // The set merges animals that share a type name, so a missing text is reported once per name.
    std::set<std::string> names;
    for (const AnimalData& a : *c.animals) names.insert(a.animalType.name);
    for (const std::string& name : names) {
      for (const char* prefix : {"TYPEANIMALID_", "DESANIMALID_"}) {
        if (!ids.count(prefix + name)) f.Add(kLocalize, -1, prefix + name, "is missing");
      }
    }
  }
}

void CheckPlayerDefault(const ContentSet& c, Failures& f) {
  if (!c.playerDefaultText) return;
  Player player;
  try {
    player = Player::ParsePlayer(*c.playerDefaultText, kDefault);
  } catch (const std::exception& e) {
    // A record that cannot be read leaves nothing to compare, so the parser's message is the only
    // failure added.
    f.AddLine(e.what());
    return;
  }
  const auto& worlds = player.AccountWorldDatas;
  for (std::size_t k = 0; k < worlds.size(); ++k) {
    // World ids 0, 2, 1 give two failures, at positions 1 and 2.
    if (worlds[k].WorldId != static_cast<std::int32_t>(k)) {
      f.Add(kDefault, static_cast<int>(k), "AccountWorldDatas", "WorldId is " + std::to_string(worlds[k].WorldId) +
                                                                    "; position k must hold world k");
    }
  }
  if (worlds.empty() || worlds[0].Unlock != 1) f.Add(kDefault, -1, "AccountWorldDatas", "the first world must be open");
  if (player.PlayerZones.empty() || player.PlayerZones[0].id != 0) {
    f.Add(kDefault, -1, "PlayerZones", "must start with zone 0");
  }
  if (c.zones) {
    std::size_t count = 0;
    // The record holds one flat list across zones: zones with 3 and 2 worlds call for 5 records.
    for (const ZoneData& z : *c.zones) count += z.WorldDatas.size();
    if (worlds.size() != count) {
      f.Add(kDefault, -1, "AccountWorldDatas",
            "holds " + std::to_string(worlds.size()) + " worlds where zoneData has " + std::to_string(count));
    }
  }
}

}  // namespace zoomix::contentcheck
