// Content checks of the achievement definitions "achievementData": readable by the game; codes
// unique; every code the game raises present; predecessors pointing at existing codes without a
// cycle; targets rising level by level within 64 bits; the species-unlock levels ("AC09" codes)
// naming species of the animal table; every title and description present in every language of
// the text table, each description with a standalone capital X for the number.
#include <limits>
#include <map>
#include <set>

#include "game/catalog/AchievementTables.h"
#include "game/catalog/ContentError.h"
#include "game/content_check/ContentCheckParts.h"
#include "game/localize/LocalizeTable.h"

namespace zoomix::contentcheck {

namespace {

const char* const kRes = kAchievementDataResource;

// Every code some part of the game raises; a missing one would count nothing.
const char* const kRaisedCodes[] = {"AC01", "AC02", "AC03", "AC04", "AC05", "AC06", "AC07", "AC08", "AC09",
                                    "AC10", "AC10.1", "AC10.2", "AC11", "AC13", "AC14", "AC15", "AC15.1",
                                    "AC16", "AC18", "AC19", "AC20", "AC21", "AC22", "AC23", "AC23.1",
                                    "AC23.2", "AC24", "AC25", "AC26", "AC27", "AC28", "AC29", "AC30"};

std::string ToLowerAscii(std::string s) {
  for (char& ch : s) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return s;
}

bool IsWordByte(char ch) {
  const auto b = static_cast<unsigned char>(ch);
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
}

bool HasStandaloneX(const std::string& text) {
  bool any = false;
  for (std::size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + 1)) {
    if ((at > 0 && IsWordByte(text[at - 1])) || (at + 1 < text.size() && IsWordByte(text[at + 1]))) return false;
    any = true;
  }
  return any;
}

void CheckTexts(const std::vector<Achievement>& list, const LocalizeTable& table, Failures& f) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int element = static_cast<int>(i);
    for (const auto& [key, id] : {std::pair<const char*, std::string>{"name", list[i].aName},
                                  std::pair<const char*, std::string>{"description", list[i].description}}) {
      for (const std::string& code : table.codes()) {
        const Localize* text = table.Find(code, id);
        if (!text || text->content.empty()) {
          f.Add(kRes, element, key, "text id \"" + id + "\" has no \"" + code + "\" text in localize");
        } else if (std::string(key) == "description" && !HasStandaloneX(text->content)) {
          f.Add(kRes, element, key, "the \"" + code + "\" text of \"" + id + "\" needs a standalone capital X");
        }
      }
    }
  }
}

}  // namespace

void CheckAchievements(const ContentSet& c, Failures& f) {
  if (!c.achievements) return;
  const std::vector<Achievement>& list = *c.achievements;
  std::map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!index.emplace(list[i].ShortCode, i).second) {
      f.Add(kRes, static_cast<int>(i), "shortCode", "\"" + list[i].ShortCode + "\" is used twice");
    }
  }
  for (const char* code : kRaisedCodes) {
    if (!index.count(code)) f.Add(kRes, -1, "", "code \"" + std::string(code) + "\" is raised by the game but not defined");
  }
  std::set<std::string> species;
  if (c.animals) {
    for (const AnimalData& a : *c.animals) species.insert(ToLowerAscii(a.animalType.name));
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Achievement& a = list[i];
    const int element = static_cast<int>(i);
    if (!a.previousAchievement.empty()) {
      if (!index.count(a.previousAchievement)) {
        f.Add(kRes, element, "previous", "\"" + a.previousAchievement + "\" is not a defined code");
      } else {
        // Follow the chain; coming back to this record, or walking longer than the list, is a cycle.
        std::string at = a.previousAchievement;
        for (std::size_t hops = 0; !at.empty() && index.count(at); ++hops) {
          if (at == a.ShortCode || hops > list.size()) {
            f.Add(kRes, element, "previous", "the chain of predecessors comes back to \"" + a.ShortCode + "\"");
            break;
          }
          at = list[index.at(at)].previousAchievement;
        }
      }
    }
    std::uint64_t target = 0;
    for (std::size_t l = 0; l < a.achievementLevel.size(); ++l) {
      const AchievementLevel& level = a.achievementLevel[l];
      const std::string key = "levels[" + std::to_string(l) + "]";
      if (level.step == 0 || level.step > std::numeric_limits<std::uint64_t>::max() - target) {
        f.Add(kRes, element, key + ".step", "the target does not rise within 64 bits");
        break;
      }
      target += level.step;
      const bool unlockFamily = a.ShortCode.find("AC09") != std::string::npos;
      if (unlockFamily && level.animalNameToUnlock.empty()) {
        f.Add(kRes, element, key + ".animal", "a species-unlock level must name a species");
      } else if (!level.animalNameToUnlock.empty() && c.animals && !species.count(ToLowerAscii(level.animalNameToUnlock))) {
        f.Add(kRes, element, key + ".animal", "\"" + level.animalNameToUnlock + "\" is no species of animalData");
      }
    }
  }
  if (c.localizeText) CheckTexts(list, LocalizeTable::Parse(*c.localizeText), f);
}

}  // namespace zoomix::contentcheck
