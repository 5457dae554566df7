#include "core/search/unicodenormalise.h"

#include <algorithm>
#include <cstring>

#include "core/base/codepage.h"
#include "core/base/utf8.h"
#include "core/search/normalisetext.h"
#include "core/unicode/unicodecharacters.h"

namespace vbl {
namespace {

// A stripped character while normalising: it stands between words for the
// "*" rule, then goes (as the placeholder byte of the 8-bit path).
constexpr char32_t kPlaceholder = 0xFFFFFFFF;
constexpr char32_t kMaqaf = 0x05BE;

struct Character {
  char32_t c;
  int origin;
};

bool IsSeparator(char32_t c) { return c == U' ' || c == U'*' || c == U'~' || c == kPlaceholder; }

// What normalising makes of one (decomposed, not a mark) character: itself
// folded, a blank, the placeholder, or 0 when it goes without a trace.
char32_t Classify(char32_t c) {
  static const CodePage western(1252);
  if (c < 0x80 || western.FromUnicode(c) >= 0) {
    // As the 8-bit path treats it; its placeholder byte goes as well.
    return IsStripCharacter(c) || c == 0x00A4 ? kPlaceholder : unicode::FoldCase(c);
  }
  if (c == kMaqaf) return U' ';
  switch (unicode::ClassOf(c)) {
    case CharacterClass::kPunctuation: return kPlaceholder;
    case CharacterClass::kSpace: return U' ';
    case CharacterClass::kFormat: return 0;
    default: return unicode::FoldCase(c);
  }
}

// Marks of one character in canonical order, so that equal texts stored with
// their marks in another order normalise alike.
void OrderMarks(std::vector<Character>& t, size_t from) {
  std::stable_sort(t.begin() + std::ptrdiff_t(from), t.end(), [](const Character& a, const Character& b) {
    return unicode::CombiningClass(a.c) < unicode::CombiningClass(b.c);
  });
}

}  // namespace

std::string NormaliseUnicodeText(std::string_view utf8, bool collapse, bool exactMarks,
                                 std::vector<int>* origins) {
  // The blanks around the text give every "*" two neighbours.
  std::vector<Character> t;
  t.reserve(utf8.size() + 2);
  t.push_back({U' ', -1});
  std::u32string decomposed;
  size_t marksFrom = 0;
  bool hasStar = false;
  bool hasTilde = false;
  for (size_t pos = 0; pos < utf8.size();) {
    const int origin = int(pos);
    const char32_t read = DecodeUtf8(utf8, pos);
    decomposed.clear();
    unicode::AppendDecomposition(read, decomposed);
    for (const char32_t c : decomposed) {
      const CharacterClass kind = c < 0x80 ? CharacterClass::kLetterOrDigit : unicode::ClassOf(c);
      if (kind == CharacterClass::kMark) {
        if (!exactMarks) continue;
        // Canonical order moves marks only within a run of nonzero classes.
        if (unicode::CombiningClass(c) == 0) {
          if (marksFrom != 0) OrderMarks(t, marksFrom);
          marksFrom = 0;
        } else if (marksFrom == 0) {
          marksFrom = t.size();
        }
        t.push_back({c, origin});
        continue;
      }
      if (marksFrom != 0) OrderMarks(t, marksFrom);
      marksFrom = 0;
      const char32_t normal = Classify(c);
      if (normal == 0 && c != 0) continue;
      hasStar |= normal == U'*';
      hasTilde |= normal == U'~';
      t.push_back({normal, origin});
    }
  }
  if (marksFrom != 0) OrderMarks(t, marksFrom);
  t.push_back({U' ', -1});

  // Each "*" is judged by its neighbours as they stand when it is reached.
  if (hasStar) {
    for (size_t i = 1; i + 1 < t.size(); ++i) {
      if (t[i].c != U'*') continue;
      if (IsSeparator(t[i - 1].c) == IsSeparator(t[i + 1].c)) t[i].c = U' ';
    }
  }
  std::erase_if(t, [](const Character& x) { return x.c == kPlaceholder; });
  if (hasTilde) {
    const auto first = std::find_if(t.begin(), t.end(), [](const Character& x) { return x.c == U'~'; });
    for (auto it = first + 1; it != t.end(); ++it) {
      if (it->c == U'~') it->c = U' ';
    }
    const size_t at = size_t(first - t.begin());
    t.insert(t.begin() + std::ptrdiff_t(at) + 1, {U' ', -1});
    t.insert(t.begin() + std::ptrdiff_t(at), {U' ', -1});
  }
  if (collapse) {
    std::vector<Character> kept;
    kept.reserve(t.size());
    for (const Character& x : t) {
      if (x.c == U' ' && !kept.empty() && kept.back().c == U' ') continue;
      kept.push_back(x);
    }
    t = std::move(kept);
  }
  size_t begin = 0;
  size_t end = t.size();
  while (begin < end && t[begin].c <= 32) ++begin;
  while (end > begin && t[end - 1].c <= 32) --end;

  std::string out;
  out.reserve(end - begin);
  if (origins) origins->clear();
  for (size_t i = begin; i < end; ++i) {
    const size_t before = out.size();
    AppendUtf8(out, t[i].c);
    if (origins) origins->insert(origins->end(), out.size() - before, t[i].origin);
  }
  return out;
}

namespace {

// What normalising makes of one character below U+10000 outside ASCII, as
// the full steps would: nothing, a blank, or these UTF-8 bytes; with the
// combining classes of its first and last code point (exact marks keep
// marks, whose order may then have to change across characters).
struct FoldedCharacter {
  enum Kind : uint8_t { kUnknown, kNothing, kBlank, kBytes };
  Kind kind = kUnknown;
  uint8_t size = 0;
  uint8_t firstClass = 0;
  uint8_t lastClass = 0;
  char bytes[12] = {};
};

FoldedCharacter Fold(char32_t c, bool exactMarks) {
  FoldedCharacter folded;
  std::u32string decomposed;
  unicode::AppendDecomposition(c, decomposed);
  std::string bytes;
  bool blank = false;
  bool first = true;
  for (const char32_t d : decomposed) {
    const CharacterClass kind = d < 0x80 ? CharacterClass::kLetterOrDigit : unicode::ClassOf(d);
    char32_t normal = 0;
    if (kind == CharacterClass::kMark) {
      if (!exactMarks) continue;
      normal = d;
    } else {
      normal = Classify(d);
      // A placeholder, a "*" or "~" (the full steps decide about those), or
      // what goes without a trace.
      if (normal == U'*' || normal == U'~') return folded;
      if (normal == kPlaceholder || normal == 0) continue;
      if (normal == U' ') {
        blank = true;
        continue;
      }
    }
    const uint8_t combining = unicode::CombiningClass(normal);
    if (first) folded.firstClass = combining;
    folded.lastClass = combining;
    first = false;
    AppendUtf8(bytes, normal);
  }
  if (blank && bytes.empty()) {
    folded.kind = FoldedCharacter::kBlank;
  } else if (bytes.empty()) {
    folded.kind = FoldedCharacter::kNothing;
  } else if (!blank && bytes.size() <= sizeof folded.bytes) {
    folded.kind = FoldedCharacter::kBytes;
    folded.size = uint8_t(bytes.size());
    std::copy(bytes.begin(), bytes.end(), folded.bytes);
  }
  return folded;  // kUnknown: a mix the table does not hold
}

// One table per mode, filled as characters are met.
FoldedCharacter& TableEntry(char32_t c, bool exactMarks) {
  static std::vector<FoldedCharacter> tables[2] = {std::vector<FoldedCharacter>(0x10000),
                                                    std::vector<FoldedCharacter>(0x10000)};
  static std::vector<bool> known[2] = {std::vector<bool>(0x10000), std::vector<bool>(0x10000)};
  const int mode = exactMarks ? 1 : 0;
  if (!known[mode][c]) {
    tables[mode][c] = Fold(c, exactMarks);
    known[mode][c] = true;
  }
  return tables[mode][c];
}

char* NormaliseFully(char* out, std::string_view utf8, bool exactMarks) {
  const std::string normal = NormaliseUnicodeText(utf8, true, exactMarks);
  *out++ = ' ';
  std::memcpy(out, normal.data(), normal.size());
  out += normal.size();
  *out++ = ' ';
  return out;
}

}  // namespace

char* NormaliseUnicodeInto(char* out, std::string_view utf8, bool exactMarks) {
  char* const start = out;
  *out++ = ' ';
  uint8_t lastClass = 0;
  for (size_t pos = 0; pos < utf8.size();) {
    const auto lead = uint8_t(utf8[pos]);
    if (lead < 0x80) {
      ++pos;
      if (lead == '*' || lead == '~') return NormaliseFully(start, utf8, exactMarks);
      lastClass = 0;
      if (IsStripCharacter(char32_t(lead))) continue;
      if (lead == ' ') {
        if (out[-1] != ' ') *out++ = ' ';
        continue;
      }
      *out++ = char(lead >= 'A' && lead <= 'Z' ? lead + 32 : lead);
      continue;
    }
    const size_t at = pos;
    const char32_t c = DecodeUtf8(utf8, pos);
    if (c >= 0x10000 || (c == U'\uFFFD' && utf8.substr(at, 3) != "\xEF\xBF\xBD")) {
      return NormaliseFully(start, utf8, exactMarks);
    }
    const FoldedCharacter& folded = TableEntry(c, exactMarks);
    switch (folded.kind) {
      case FoldedCharacter::kUnknown:
        return NormaliseFully(start, utf8, exactMarks);
      case FoldedCharacter::kNothing:
        lastClass = 0;
        continue;
      case FoldedCharacter::kBlank:
        lastClass = 0;
        if (out[-1] != ' ') *out++ = ' ';
        continue;
      case FoldedCharacter::kBytes:
        // Marks after marks of a higher class would have to move.
        if (folded.firstClass != 0 && folded.firstClass < lastClass) {
          return NormaliseFully(start, utf8, exactMarks);
        }
        lastClass = folded.lastClass;
        std::memcpy(out, folded.bytes, folded.size);
        out += folded.size;
        continue;
    }
  }
  // Both ends trimmed of bytes up to 32, as the full steps trim them.
  char* first = start + 1;
  while (first < out && uint8_t(*first) <= 32) ++first;
  while (out > first && uint8_t(out[-1]) <= 32) --out;
  if (first != start + 1) {
    std::memmove(start + 1, first, size_t(out - first));
    out -= first - (start + 1);
  }
  *out++ = ' ';
  return out;
}

}  // namespace vbl
