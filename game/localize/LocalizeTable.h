// LocalizeTable: the text table "localize" by language. The resource is tab-separated text: line 1
// "ID" then the language codes, every further line a text id and one text per language. Parsing
// is forgiving and says what it forgave, one note per case with its line number: empty lines are
// skipped, a line with fewer columns than the header gives empty texts for the missing languages,
// and a language code that occurs twice keeps its first column. Texts are kept as written (a CR
// before the LF stays in the last column's text).
#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace zoomix {

// One cell of the table for one language.
struct Localize {
  std::string id;
  std::string content;
};

class LocalizeTable {
 public:
  // `notes` (may be null) receives lines such as "localize: line 7: empty line skipped".
  static LocalizeTable Parse(const std::string& text, std::vector<std::string>* notes = nullptr);

  // Language codes in header order (duplicates left out).
  const std::vector<std::string>& codes() const { return codes_; }
  // For each language code, all rows in file order.
  const std::map<std::string, std::vector<Localize>>& dict() const { return dict_; }
  bool HasLanguage(const std::string& code) const { return dict_.count(code) > 0; }
  // The first row of that id in that language, nullptr if none (ids are case-sensitive).
  const Localize* Find(const std::string& code, const std::string& id) const;

 private:
  std::vector<std::string> codes_;
  std::map<std::string, std::vector<Localize>> dict_;
  std::unordered_map<std::string, std::unordered_map<std::string, std::size_t>> firstRow_;
};

// Splits at every occurrence of `separator`; "" gives one empty piece.
std::vector<std::string> SplitAt(const std::string& text, char separator);

}  // namespace zoomix
