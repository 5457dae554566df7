#include "core/search/makepattern.h"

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
  if (p.size() < 2 || p[0] != ' ') return text.find(p, from);
  // Look for the first byte after the blank, check the blank before it (few
  // candidates survive that), and only then compare the rest.
  const char lead = p[1];
  const std::string_view tail = p.substr(2);
  if (text.size() < p.size() || from > text.size() - p.size()) return std::string_view::npos;
  const char* const begin = text.data();
  const char* const last = begin + (text.size() - p.size()) + 1;  // where the lead can be
  for (const char* at = begin + from + 1; at <= last;) {
    at = static_cast<const char*>(std::memchr(at, lead, size_t(last - at) + 1));
    if (!at) break;
    if (at[-1] == ' ' && std::memcmp(at + 1, tail.data(), tail.size()) == 0) return size_t(at - begin) - 1;
    ++at;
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
