#include "core/search/markhittext.h"

#include <algorithm>

#include "core/search/makepattern.h"
#include "core/search/normalisetext.h"
#include "core/search/phrasematcher.h"

namespace vbl {
namespace {

constexpr uint8_t kVerseStart = 0xA0;

// One byte of the marked copy: a byte of the text (kept by normalising or put
// back afterwards), or the start or end of a highlighted stretch. Marks are
// kept apart from the text, so an "@" or "#" of the verse stays text.
struct Cell {
  enum Role : uint8_t { kText, kStart, kEnd };
  Role role = kText;
  char c = ' ';
  int origin = -1;  // index in the padded text; -1 for a blank set beside "~"
};

// The matching copy `t` and the marked copy `m` stay the same length: every
// mark inserted into m has a "*" in t at the same place.
struct Copies {
  std::string t;
  std::vector<Cell> m;

  void Mark(size_t start, size_t length) {
    m.insert(m.begin() + std::ptrdiff_t(start + length), Cell{Cell::kEnd, '#', -1});
    m.insert(m.begin() + std::ptrdiff_t(start), Cell{Cell::kStart, '@', -1});
    t.replace(start, length, length + 2, '*');
  }
};

void MarkPhrase(Copies& copies, const SearchState& state) {
  const std::vector<std::string_view> phraseWords = SplitWords(state.highlightQuery, state.excluded);
  const PhraseMatcher matcher(phraseWords);
  if (matcher.WordCount() == 0) return;
  // The words of t with their places; runs of blanks count as one, as in the
  // collapsed text the search counted in.
  struct Span {
    size_t begin, end;
  };
  std::vector<Span> spans;
  std::vector<std::string_view> words;
  const std::string& t = copies.t;
  for (size_t i = 0; i < t.size();) {
    if (t[i] == ' ') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < t.size() && t[j] != ' ') ++j;
    std::string_view w(t.data() + i, j - i);
    if (state.excluded.IsExcluded(w)) w = w.substr(0, 0);
    spans.push_back({i, j});
    words.push_back(w);
    i = j;
  }
  std::vector<Span> stretches;
  for (size_t at : matcher.Occurrences(words)) {
    const Span s{spans[at].begin, spans[at + matcher.WordCount() - 1].end};
    // An occurrence that shares its first word with the one before is not
    // marked again.
    if (!stretches.empty() && s.begin < stretches.back().end) continue;
    stretches.push_back(s);
  }
  for (auto s = stretches.rbegin(); s != stretches.rend(); ++s) copies.Mark(s->begin, s->end - s->begin);
}

void MarkWords(Copies& copies, const SearchState& state) {
  std::string& t = copies.t;
  for (const std::string& e : state.excluded.Words()) {
    const Pattern needle{PatternKind::kExact, e, " " + e + " "};
    for (size_t at = needle.FindIn(t); at != std::string::npos; at = needle.FindIn(t, at + 1)) {
      t.replace(at + 1, e.size(), e.size(), '*');
    }
  }
  for (const std::string& term : state.terms) {
    const Pattern p = MakePattern(term);
    if (!p.CanMatch()) continue;
    for (size_t at = p.FindIn(t); at != std::string::npos; at = p.FindIn(t, at + 1)) {
      copies.Mark(at + p.StemOffset(), p.stem.size());
    }
  }
}

// The marked copy with every byte that normalising removed put back: after
// the end of a stretch that closes before it, before the start of one that
// opens after it, except that an opening bracket goes inside that stretch.
std::vector<Cell> PutBackRemoved(const std::vector<Cell>& m, std::string_view d) {
  std::vector<bool> kept(d.size(), false);
  for (const Cell& c : m) {
    if (c.role == Cell::kText && c.origin >= 0) kept[size_t(c.origin)] = true;
  }
  std::vector<Cell> out;
  out.reserve(m.size() + d.size());
  std::vector<Cell> starts;  // stretch starts waiting for their first byte
  size_t next = 0;           // the next index of d to put back
  for (const Cell& c : m) {
    if (c.role == Cell::kStart) {
      starts.push_back(c);
      continue;
    }
    if (c.role == Cell::kText && c.origin >= 0) {
      std::vector<Cell> brackets;
      for (; next < size_t(c.origin); ++next) {
        if (kept[next]) continue;
        const Cell back{Cell::kText, d[next], int(next)};
        if (d[next] == '[' && !starts.empty()) {
          brackets.push_back(back);
        } else {
          out.push_back(back);
        }
      }
      next = size_t(c.origin) + 1;
      out.insert(out.end(), starts.begin(), starts.end());
      out.insert(out.end(), brackets.begin(), brackets.end());
      starts.clear();
    }
    out.push_back(c);
  }
  out.insert(out.end(), starts.begin(), starts.end());
  return out;
}

// Shown bytes: a verse-start byte or a line break of the text is a blank.
char Shown(char c) {
  return uint8_t(c) == kVerseStart || uint8_t(c) < 32 ? ' ' : c;
}

MarkedText Pieces(const std::vector<Cell>& cells) {
  MarkedText pieces;
  bool highlighted = false;
  int italics = 0;
  for (const Cell& c : cells) {
    if (c.role == Cell::kStart || c.role == Cell::kEnd) {
      highlighted = c.role == Cell::kStart;
      continue;
    }
    if (c.origin < 0) continue;  // a blank of normalising, not of the text
    if (c.c == '[') {
      ++italics;
      continue;
    }
    if (c.c == ']') {
      if (italics > 0) --italics;
      continue;
    }
    const bool italic = italics > 0;
    if (pieces.empty() || pieces.back().highlighted != highlighted || pieces.back().italic != italic) {
      pieces.push_back({std::string(), highlighted, italic});
    }
    pieces.back().text += Shown(c.c);
  }
  // Trim both ends, dropping pieces that become empty.
  while (!pieces.empty()) {
    std::string& s = pieces.front().text;
    const auto keep = std::find_if(s.begin(), s.end(), [](char c) { return uint8_t(c) > 32; });
    s.erase(s.begin(), keep);
    if (!s.empty()) break;
    pieces.erase(pieces.begin());
  }
  while (!pieces.empty()) {
    std::string& s = pieces.back().text;
    while (!s.empty() && uint8_t(s.back()) <= 32) s.pop_back();
    if (!s.empty()) break;
    pieces.pop_back();
  }
  return pieces;
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += Shown(c);
  }
}

}  // namespace

MarkedText MarkHitText(std::string_view verseText, const SearchState& state, const CodePage& codePage) {
  const std::string d = " " + std::string(verseText) + " ";
  std::vector<int> origins;
  const std::string normal = NormaliseText(d, false, codePage, origins);

  Copies copies;
  copies.t = " " + codePage.LowerString(normal) + " ";
  copies.m.reserve(normal.size() + 2);
  copies.m.push_back({Cell::kText, ' ', 0});
  for (size_t i = 0; i < normal.size(); ++i) {
    const int o = origins[i];
    copies.m.push_back({Cell::kText, o >= 0 ? d[size_t(o)] : ' ', o});
  }
  copies.m.push_back({Cell::kText, ' ', int(d.size() - 1)});

  if (state.phrase) {
    MarkPhrase(copies, state);
  } else {
    MarkWords(copies, state);
  }
  return Pieces(PutBackRemoved(copies.m, d));
}

std::string PlainText(const MarkedText& text) {
  std::string plain;
  for (const MarkedPiece& p : text) plain += p.text;
  return plain;
}

std::string HitParagraph(std::string_view reference, const MarkedText& text) {
  std::string out = "{\\b ";
  AppendEscaped(out, reference);
  out += "} ";
  out += char(kVerseStart);
  bool highlighted = false;
  bool italic = false;
  for (const MarkedPiece& p : text) {
    if (p.highlighted != highlighted) {
      if (italic) out += '}';
      out += p.highlighted ? "{\\cf1\\b " : "}";
      highlighted = p.highlighted;
      italic = false;
    }
    if (p.italic != italic) {
      out += p.italic ? "{\\i " : "}";
      italic = p.italic;
    }
    AppendEscaped(out, p.text);
  }
  if (italic) out += '}';
  if (highlighted) out += '}';
  out += " \\par ";
  return out;
}

}  // namespace vbl
