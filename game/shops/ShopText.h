// ShopText: the shops' texts from the text table, with "{0}"-style arguments filled in order, and
// the sound effects they play (both skipped quietly while their manager is missing, as in tests).
#pragma once
#include <string>
#include <vector>

namespace zoomix::shoptext {

// The text of `id` in the current language; the id itself while no table is loaded.
std::string Get(const std::string& id);
// "{0}", "{1}", ... of `pattern` replaced by the arguments.
std::string Format(const std::string& pattern, const std::vector<std::string>& args);
// Every "X" of `text` replaced by `value`.
std::string ReplaceX(const std::string& text, const std::string& value);
void PlaySound(const std::string& name);

}  // namespace zoomix::shoptext
