/*
 * Turns UTF-8 text into the bytes a module stores, one character at a time: the code page is asked
 * first, then a cache of close forms, and what neither can express is left out and counted. Encode
 * throws nothing for a refused character; Check turns the gathered refusals into one error, so a
 * caller encodes its texts first and calls Check before it writes. iconv serves two ends: finding
 * a close form for the active page, and testing which other page could hold the refused
 * characters.
 */
#include "core/import/importencoder.h"

#include <iconv.h>
#include <locale.h>

#include <algorithm>

#include "core/base/error.h"
#include "core/base/utf8.h"
#include "core/build/textencoder.h"

namespace vbl {
namespace {

constexpr size_t kPlacesShown = 5;
constexpr size_t kCharactersShown = 5;

// `c` in the iconv encoding `target` (with "//TRANSLIT" for close forms);
// empty when it cannot be converted.
std::string ConvertOne(char32_t c, const std::string& target) {
  iconv_t cd = iconv_open(target.c_str(), "UTF-32LE");
  if (cd == iconv_t(-1)) return {};
  // The bytes are laid low byte first by hand to match "UTF-32LE" whatever the byte order of the
  // host: U+2019 becomes 19 20 00 00.
  char in[4] = {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF), char((c >> 24) & 0xFF)};
  char out[16];
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = sizeof in, outLeft = sizeof out;
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // A positive result is still a success: iconv then counts the characters it converted
  // irreversibly, as transliteration does. A form longer than `out` fails with -1 and so counts as
  // none.
  if (done == size_t(-1) || inLeft != 0) return {};
  return std::string(out, sizeof out - outLeft);
}

// glibc's close form of `c` in code page `page`. Its transliteration
// follows the thread's LC_CTYPE, so it runs under C.UTF-8 whatever locale the
// program has: the same text gives the same module everywhere.
std::string Transliterated(char32_t c, int page) {
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  if (utf8 == locale_t(0)) return {};
  // uselocale changes the calling thread alone. The previous locale must be back in place before
  // freelocale, because a locale still in use must not be freed.
  const locale_t previous = uselocale(utf8);
  std::string form = ConvertOne(c, "CP" + std::to_string(page) + "//TRANSLIT");
  uselocale(previous);
  freelocale(utf8);
  return form;
}

// Close forms chosen here, before glibc's transliteration.
const char* OwnCloseForm(char32_t c) {
  switch (c) {
    case 0x2018: case 0x2019: case 0x201A: case 0x2032: return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x2033: return "\"";
    case 0x2013: case 0x2014: case 0x2015: case 0x2212: return "-";
    case 0x2026: return "...";
    case 0x2192: return "->";
    case 0x2190: return "<-";
    default: return nullptr;
  }
}

}  // namespace

// An empty list would be held by the first page tried, 1250, so Check asks only after a refusal.
// For a lone Greek alpha the pages 1250, 1251 and 1252 fail and 1253 is returned.
int CodePageHolding(const std::vector<char32_t>& characters) {
  for (int page : {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874}) {
    const std::string name = page == 874 ? "CP874" : "CP" + std::to_string(page);
    if (std::all_of(characters.begin(), characters.end(),
                    [&](char32_t c) { return !ConvertOne(c, name).empty(); })) {
      return page;
    }
  }
  return 0;
}

ImportEncoder::ImportEncoder(const CodePage& codePage, TextEncoding encoding)
    : m_codePage(codePage), m_encoding(encoding) {}

// An empty form is cached as well, so a character without one is looked up once. The reference
// stays valid while the map grows, since unordered_map does not move its elements.
const std::string& ImportEncoder::CloseForm(char32_t c) {
  const auto it = m_closeForms.find(c);
  if (it != m_closeForms.end()) return it->second;
  std::string form;
  const auto fits = [&](const std::string& utf8) {
    std::string bytes;
    for (size_t pos = 0; pos < utf8.size();) {
      const char32_t k = DecodeUtf8(utf8, pos);
      // A negative value (not in the page) and a control byte both fall under 0x20. One unfit
      // character discards the whole form, so half a form is not stored.
      const int b = m_codePage.FromUnicode(k);
      // Brackets are the italics markup of verse texts; never a stand-in.
      if (b < 0x20 || k == '[' || k == ']' || k == 0xA0) return std::string();
      bytes.push_back(char(b));
    }
    return bytes;
  };
  if (const char* own = OwnCloseForm(c)) form = fits(own);
  if (form.empty()) {
    const std::string translit = Transliterated(c, m_codePage.Number());
    // glibc writes "?" for a character it has no close form for.
    if (!translit.empty() && translit.find('?') == std::string::npos) {
      // The transliteration comes back as bytes of the page, so it is decoded again to pass the
      // same test as the forms chosen here.
      form = fits(m_codePage.ToUtf8(translit));
    }
  }
  return m_closeForms.emplace(c, std::move(form)).first->second;
}

std::string ImportEncoder::Encode(std::string_view utf8, std::string_view place) {
  if (m_encoding == TextEncoding::kUtf8) return RepairUtf8(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t c = DecodeUtf8(utf8, pos);
    if (c < 0x80) {
      out.push_back(char(c));
      continue;
    }
    const int byte = m_codePage.FromUnicode(c);
    if (byte >= 0 && c != 0xA0) {
      out.push_back(char(byte));
      continue;
    }
    const std::string& form = CloseForm(c);
    if (!form.empty()) {
      out += form;
      ++m_replaced;
      continue;
    }
    ++m_refused;
    // The count above takes every occurrence, this list each character once: three alphas add 3 to
    // the count and one entry here, which is enough for CodePageHolding.
    if (std::find(m_refusedCharacters.begin(), m_refusedCharacters.end(), c) ==
        m_refusedCharacters.end()) {
      m_refusedCharacters.push_back(c);
    }
    if (m_firstPlaces.size() < kPlacesShown) {
      m_firstPlaces.push_back(std::string(place) + " (" + DescribeCharacter(c) + ")");
    }
  }
  return out;
}

void ImportEncoder::Check(const std::string& module) const {
  if (m_refused == 0) return;
  std::string reason = std::to_string(m_refused) + " characters are not in code page " +
                       std::to_string(m_codePage.Number()) + ", first at ";
  for (size_t i = 0; i < m_firstPlaces.size(); ++i) {
    if (i > 0) reason += ", ";
    reason += m_firstPlaces[i];
  }
  reason += "; ";
  const int holding = CodePageHolding(m_refusedCharacters);
  if (holding != 0) {
    reason += "code page " + std::to_string(holding) + " would hold them";
  } else {
    reason += "no one 8-bit code page holds them all (";
    for (size_t i = 0; i < m_refusedCharacters.size() && i < kCharactersShown; ++i) {
      if (i > 0) reason += ", ";
      reason += DescribeCharacter(m_refusedCharacters[i]);
    }
    reason += m_refusedCharacters.size() > kCharactersShown ? ", ...)" : ")";
  }
  throw VblError(ErrorKind::kInvalidArgument, module, reason);
}

}  // namespace vbl
