#include "core/search/unicodenormalise.h"

#include <algorithm>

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
        if (marksFrom == 0) marksFrom = t.size();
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

}  // namespace vbl
