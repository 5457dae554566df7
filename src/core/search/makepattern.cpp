#include "core/search/makepattern.h"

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
  if (p.size() < 2 || p[0] != ' ') return text.find(p, from);
  const std::string_view rest = p.substr(1);
  for (size_t k = text.find(rest, from + 1); k != std::string_view::npos; k = text.find(rest, k + 1)) {
    if (text[k - 1] == ' ') return k - 1;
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
