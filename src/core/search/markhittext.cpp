#include "core/search/markhittext.h"

#include <algorithm>

#include "core/base/textcodec.h"

#include "core/search/makepattern.h"
#include "core/search/normalisetext.h"
#include "core/search/phrasematcher.h"

namespace vbl {
namespace {

constexpr uint8_t kVerseStart = 0xA0;

// One byte of the marked copy: a byte of the text (kept by normalising or put
// back afterwards), or the start or end of a highlighted stretch. Marks are
// kept apart from the text, so an "@" or "#" of the verse stays text.
// A character of a UTF-8 text gives several bytes of the copy: the first
// cell holds the character's bytes, the others none.
struct Cell {
  enum Role : uint8_t { kText, kStart, kEnd };
  Role role = kText;
  std::string_view text = " ";
  int origin = -1;  // index in the padded text; -1 for a blank set beside "~"
};

// The bytes of the character at `at` of `d`: one in an 8-bit text.
size_t CharacterLength(std::string_view d, size_t at, bool utf8) {
  if (!utf8) return 1;
  const auto lead = uint8_t(d[at]);
  const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  size_t n = 1;
  while (n < length && at + n < d.size() && (uint8_t(d[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// The matching copy `t` and the marked copy `m` stay the same length: every
// mark inserted into m has a "*" in t at the same place.
struct Copies {
  std::string t;
  std::vector<Cell> m;

  void Mark(size_t start, size_t length) {
    m.insert(m.begin() + std::ptrdiff_t(start + length), Cell{Cell::kEnd, "#", -1});
    m.insert(m.begin() + std::ptrdiff_t(start), Cell{Cell::kStart, "@", -1});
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
std::vector<Cell> PutBackRemoved(const std::vector<Cell>& m, std::string_view d, bool utf8) {
  std::vector<bool> kept(d.size(), false);
  for (const Cell& c : m) {
    if (c.role != Cell::kText || c.origin < 0) continue;
    for (size_t i = 0; i < std::max<size_t>(1, c.text.size()); ++i) kept[size_t(c.origin) + i] = true;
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
      while (next < size_t(c.origin)) {
        const size_t length = CharacterLength(d, next, utf8);
        if (kept[next]) {
          next += length;
          continue;
        }
        const Cell back{Cell::kText, d.substr(next, length), int(next)};
        if (d[next] == '[' && !starts.empty()) {
          brackets.push_back(back);
        } else {
          out.push_back(back);
        }
        next += length;
      }
      next = std::max(next, size_t(c.origin) + std::max<size_t>(1, c.text.size()));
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

// Appends a character (8-bit: a byte) as shown: the verse-start character
// (U+00A0 in UTF-8) and control characters as blanks.
void AppendShown(std::string& out, std::string_view character, bool utf8) {
  if (!utf8) {
    for (char c : character) out += Shown(c);
  } else if (character == "\xC2\xA0" || (character.size() == 1 && uint8_t(character[0]) < 32)) {
    out += ' ';
  } else {
    out += character;
  }
}

MarkedText Pieces(const std::vector<Cell>& cells, bool utf8) {
  MarkedText pieces;
  bool highlighted = false;
  int italics = 0;
  for (const Cell& c : cells) {
    if (c.role == Cell::kStart || c.role == Cell::kEnd) {
      highlighted = c.role == Cell::kStart;
      continue;
    }
    if (c.origin < 0) continue;  // a blank of normalising, not of the text
    if (c.text == "[") {
      ++italics;
      continue;
    }
    if (c.text == "]") {
      if (italics > 0) --italics;
      continue;
    }
    const bool italic = italics > 0;
    if (pieces.empty() || pieces.back().highlighted != highlighted || pieces.back().italic != italic) {
      pieces.push_back({std::string(), highlighted, italic});
    }
    AppendShown(pieces.back().text, c.text, utf8);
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

void AppendEscaped(std::string& out, std::string_view text, bool utf8) {
  for (char c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    // UTF-8 pieces are shown already, and 0xA0 is a continuation byte there.
    out += utf8 ? c : Shown(c);
  }
}

}  // namespace

MarkedText MarkHitText(std::string_view verseText, const SearchState& state, const SearchTextForm& form) {
  const bool utf8 = form.IsUtf8();
  const std::string d = " " + (utf8 ? RepairUtf8(verseText) : std::string(verseText)) + " ";
  std::vector<int> origins;
  const std::string normal = form.NormaliseLowerWithOrigins(d, origins);

  Copies copies;
  copies.t = " " + normal + " ";
  copies.m.reserve(normal.size() + 2);
  copies.m.push_back({Cell::kText, std::string_view(d).substr(0, 1), 0});
  int given = 0;  // the last origin whose character a cell holds
  for (size_t i = 0; i < normal.size(); ++i) {
    const int o = origins[i];
    std::string_view text = " ";
    if (o >= 0) {
      text = o > given ? std::string_view(d).substr(size_t(o), CharacterLength(d, size_t(o), utf8)) : std::string_view();
      given = std::max(given, o);
    }
    copies.m.push_back({Cell::kText, text, o});
  }
  copies.m.push_back({Cell::kText, std::string_view(d).substr(d.size() - 1), int(d.size() - 1)});

  if (state.phrase) {
    MarkPhrase(copies, state);
  } else {
    MarkWords(copies, state);
  }
  return Pieces(PutBackRemoved(copies.m, d, utf8), utf8);
}

std::string PlainText(const MarkedText& text) {
  std::string plain;
  for (const MarkedPiece& p : text) plain += p.text;
  return plain;
}

std::string HitParagraph(std::string_view reference, const MarkedText& text, TextEncoding encoding) {
  const bool utf8 = encoding == TextEncoding::kUtf8;
  std::string out = "{\\b ";
  AppendEscaped(out, reference, false);
  out += "} ";
  out += utf8 ? std::string_view("\xC2\xA0") : std::string_view("\xA0");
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
    AppendEscaped(out, p.text, utf8);
  }
  if (italic) out += '}';
  if (highlighted) out += '}';
  out += " \\par ";
  return out;
}

}  // namespace vbl
