/*
 * Looks up, fills in and voices the shops' texts, keeping no state of its own.
 */
#include "game/shops/ShopText.h"

#include "game/localize/Localization.h"
#include "game/audio/AudioManager.h"

namespace zoomix::shoptext {

std::string Get(const std::string& id) {
  const Localization* loc = Localization::Instance();
  return loc ? loc->GetText(id) : id;
}

// With "3" and "5", "{0}/{1}" becomes "3/5". Only digits between braces count; "{}" or "{a}" is
// copied as it stands. Inserted text is not scanned again.
std::string Format(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i);
      if (close != std::string::npos && close > i + 1) {
        const std::string number = pattern.substr(i + 1, close - i - 1);
        if (number.find_first_not_of("0123456789") == std::string::npos) {
          const std::size_t k = std::stoul(number);
          // An index past the arguments drops the placeholder.
          if (k < args.size()) out += args[k];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

// Each capital X is replaced, even inside a word; "+X%" with "5" gives "+5%".
std::string ReplaceX(const std::string& text, const std::string& value) {
  std::string out;
  for (char c : text) {
    if (c == 'X') {
      out += value;
    } else {
      out += c;
    }
  }
  return out;
}

void PlaySound(const std::string& name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(name);
}

}  // namespace zoomix::shoptext
