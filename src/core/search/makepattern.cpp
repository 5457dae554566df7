#include "core/search/makepattern.h"

#include <cstdint>
#include <cstring>

namespace vbl {

Pattern MakePattern(std::string_view term) {
  Pattern p;
  const size_t firstStar = term.find('*');
  if (firstStar == std::string_view::npos) {
    p.kind = PatternKind::kExact;
    p.stem = std::string(term);
    p.pattern = " " + p.stem + " ";
    return p;
  }
  if (firstStar == 0) {
    std::string_view stem = term.substr(1);
    if (!stem.empty() && stem.find('*') == stem.size() - 1) {
      stem.remove_suffix(1);
      p.kind = PatternKind::kInfix;
      p.pattern = std::string(stem);
    } else {
      p.kind = PatternKind::kSuffix;
      p.pattern = std::string(stem) + " ";
    }
    p.stem = std::string(stem);
  } else if (firstStar == term.size() - 1) {
    p.kind = PatternKind::kPrefix;
    p.stem = std::string(term.substr(0, firstStar));
    p.pattern = " " + p.stem;
  } else {
    p.kind = PatternKind::kNone;
  }
  // A stem with stars left inside, or none at all, would match everywhere or
  // nowhere sensible: such a term matches no word.
  if (p.kind != PatternKind::kNone &&
      (p.stem.empty() || p.stem.find('*') != std::string::npos)) {
    p.kind = PatternKind::kNone;
  }
  if (p.kind == PatternKind::kNone) {
    p.pattern = std::string(term);
    p.stem.clear();
    for (char c : term) {
      if (c != '*') p.stem += c;
    }
  }
  return p;
}

size_t Pattern::FindIn(std::string_view text, size_t from) const {
  const std::string_view p = pattern;
  if (p.size() < 2) return text.find(p, from);
  if (text.size() < p.size() || from > text.size() - p.size()) return std::string_view::npos;
  // Verse texts are short and the first bytes of a pattern (often a blank
  // and a letter) are common: comparing the first two bytes at every place
  // beats calling memchr for each occurrence of the first byte.
  uint16_t head;
  std::memcpy(&head, p.data(), 2);
  const char* const begin = text.data();
  const char* const last = begin + (text.size() - p.size());
  for (const char* at = begin + from; at <= last; ++at) {
    uint16_t two;
    std::memcpy(&two, at, 2);
    if (two != head) continue;
    size_t i = 2;
    while (i < p.size() && at[i] == p[i]) ++i;
    if (i == p.size()) return size_t(at - begin);
  }
  return std::string_view::npos;
}

bool Pattern::MatchesWord(std::string_view word) const {
  switch (kind) {
    case PatternKind::kExact:
      return word == stem;
    case PatternKind::kSuffix:
      return word.ends_with(stem);
    case PatternKind::kPrefix:
      return word.starts_with(stem);
    case PatternKind::kInfix:
      return word.find(stem) != std::string_view::npos;
    case PatternKind::kNone:
      break;
  }
  return false;
}

}  // namespace vbl
