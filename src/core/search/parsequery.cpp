/*
 * Scans a query byte by byte into positive and excluded terms, and cuts the highlight query from
 * the same normalised form, relying on the blank set before "~".
 */
#include "core/search/parsequery.h"

#include <algorithm>

#include "core/search/normalisetext.h"

namespace vbl {

std::string MakeHighlightQuery(std::string_view input, const SearchTextForm& form) {
  std::string query = form.NormaliseLower(input);
  const size_t tilde = query.find('~');
  // "foo ~ bar" has its "~" at 4 and keeps 3 bytes, "foo"; at 0 no blank precedes it, and 0 - 1
  // would wrap.
  if (tilde != std::string::npos) query.resize(tilde == 0 ? 0 : tilde - 1);
  return query;
}

ParsedQuery ParseQuery(std::string_view input, bool phrase, const SearchTextForm& form) {
  // The added blank ends the last word, since the loop stores a word only at a blank.
  const std::string q = form.Lower(input) + ' ';
  ParsedQuery parsed;
  std::vector<std::string>* part = &parsed.positive;
  std::string word;
  for (char c : q) {
    if (c == ' ') {
      if (!word.empty()) {
        if (word.size() > kMaxTermLength) word.resize(form.CutTerm(word, kMaxTermLength).size());
        part->push_back(std::move(word));
        word.clear();
      }
    } else if (c == '~') {
      // A word still open carries on into the excluded part.
      part = &parsed.excluded;
    } else {
      word += c;
    }
  }
  if (!phrase) {
    std::stable_sort(parsed.positive.begin(), parsed.positive.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  }
  return parsed;
}

}  // namespace vbl
