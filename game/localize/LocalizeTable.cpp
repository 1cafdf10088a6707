/*
 * Parses the tab-separated table into rows per language plus an index from id to row number, which
 * Find uses instead of searching. Parse fills both structures in step, so a position in the index
 * is valid in the row list of the same language.
 */
#include "game/localize/LocalizeTable.h"

#include <set>

namespace zoomix {

// N separators give N + 1 pieces: "a\t\tb" gives "a", "" and "b", and a final newline gives a last
// empty line.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

LocalizeTable LocalizeTable::Parse(const std::string& text, std::vector<std::string>* notes) {
  auto note = [notes](std::size_t lineNumber, const std::string& what) {
    if (notes) notes->push_back("localize: line " + std::to_string(lineNumber) + ": " + what);
  };

  LocalizeTable table;
  // Cut at CR as well as LF, so that with CRLF files the last language code does not end in a CR
  // and fail to match.
  const std::string header = text.substr(0, text.find_first_of("\r\n"));
  const std::vector<std::string> headings = SplitAt(header, '\t');

  // Column of each kept language; a repeated code keeps its first column.
  std::vector<std::size_t> columns;
  std::set<std::string> seen;
  // Starts at 1 because column 0 holds the text ids.
  for (std::size_t c = 1; c < headings.size(); ++c) {
    if (!seen.insert(headings[c]).second) {
      note(1, "language code \"" + headings[c] + "\" occurs twice; column " + std::to_string(c + 1) + " ignored");
      continue;
    }
    table.codes_.push_back(headings[c]);
    columns.push_back(c);
  }
  // Creates an entry for each language even if no row follows, so HasLanguage depends on the
  // header alone.
  for (const std::string& code : table.codes_) table.dict_[code];

  const std::vector<std::string> lines = SplitAt(text, '\n');
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t lineNumber = i + 1;
    const std::string& line = lines[i];
    if (line.empty() || line == "\r") {
      note(lineNumber, "empty line skipped");
      continue;
    }
    const std::vector<std::string> cells = SplitAt(line, '\t');
    if (cells.size() < headings.size()) {
      note(lineNumber, std::to_string(cells.size()) + " columns where the header has " +
                           std::to_string(headings.size()) + "; the missing texts are empty");
    }
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const std::size_t c = columns[k];
      Localize row{cells[0], c < cells.size() ? cells[c] : std::string()};
      std::vector<Localize>& rows = table.dict_[table.codes_[k]];
      // Must run before the push: rows.size() is then the index the new row will get, and row.id
      // has not been moved away yet.
      table.firstRow_[table.codes_[k]].emplace(row.id, rows.size());  // keeps the first row of an id
      rows.push_back(std::move(row));
    }
  }
  return table;
}

const Localize* LocalizeTable::Find(const std::string& code, const std::string& id) const {
  auto lang = firstRow_.find(code);
  if (lang == firstRow_.end()) return nullptr;
  auto row = lang->second.find(id);
  if (row == lang->second.end()) return nullptr;
  // The pointer refers into this table, so it must not be used after the table is replaced or
  // destroyed.
  return &dict_.at(code)[row->second];
}

}  // namespace zoomix
