/*
 * Turns the text of a module's conf into a RepositoryModule and answers questions about such
 * modules: where the data lies, which of two versions is newer, which modules pass a filter.
 * ParseModuleConf fills the fields and derives the kind from the driver; DataFolder relies on that
 * kind to decide whether DataPath ends in a file prefix. The path is stored as written and checked
 * only when DataFolder is called, so a module with a refused path can still be listed.
 */
#include "repository/repositorymodule.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/base/error.h"

namespace vbl {
namespace {

// Returns a view into the argument's own characters, so the result must not outlive them. The
// casts matter: isspace is undefined for negative char values, which bytes outside ASCII can be.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Compares byte by byte, so the letters of a multi-byte encoding are not folded as whole
// characters.
bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool ContainsNoCase(std::string_view haystack, std::string_view needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         }) != haystack.end();
}

// Whole names are compared, so "zText4" needs its own entry beside "zText". A missing or unknown
// driver gives kOther.
RepositoryModuleKind KindOfDriver(std::string_view driver) {
  for (std::string_view d : {"RawText", "RawText4", "zText", "zText4"}) {
    if (EqualNoCase(driver, d)) return RepositoryModuleKind::kBible;
  }
  for (std::string_view d : {"RawCom", "RawCom4", "zCom", "zCom4", "HREFCom", "RawFiles"}) {
    if (EqualNoCase(driver, d)) return RepositoryModuleKind::kCommentary;
  }
  for (std::string_view d : {"RawLD", "RawLD4", "zLD"}) {
    if (EqualNoCase(driver, d)) return RepositoryModuleKind::kDictionary;
  }
  if (EqualNoCase(driver, "RawGenBook")) return RepositoryModuleKind::kBook;
  return RepositoryModuleKind::kOther;
}

}  // namespace

// RepositoryModuleKindNamed matches against these words, so changing one changes what it accepts.
std::string_view RepositoryModuleKindName(RepositoryModuleKind kind) {
  switch (kind) {
    case RepositoryModuleKind::kBible: return "bible";
    case RepositoryModuleKind::kCommentary: return "commentary";
    case RepositoryModuleKind::kDictionary: return "dictionary";
    case RepositoryModuleKind::kBook: return "book";
    case RepositoryModuleKind::kOther: break;
  }
  return "other";
}

std::optional<RepositoryModuleKind> RepositoryModuleKindNamed(std::string_view name) {
  for (RepositoryModuleKind kind : {RepositoryModuleKind::kBible, RepositoryModuleKind::kCommentary,
                                    RepositoryModuleKind::kDictionary, RepositoryModuleKind::kBook,
                                    RepositoryModuleKind::kOther}) {
    const std::string_view word = RepositoryModuleKindName(kind);
    if (EqualNoCase(name, word)) return kind;
    if (name.size() > 1 && EqualNoCase(name.substr(0, name.size() - 1), word)) return kind;  // "bibles"
  }
  // These plurals change more than the last letter: "dictionaries" less one letter is
  // "dictionarie", which the loop above does not match.
  if (EqualNoCase(name, "dictionaries")) return RepositoryModuleKind::kDictionary;
  if (EqualNoCase(name, "commentaries")) return RepositoryModuleKind::kCommentary;
  return std::nullopt;
}

// For a Bible "./modules/texts/ztext/kjv/" gives "modules/texts/ztext/kjv"; for a dictionary
// "./modules/lexdict/zld/strongs/strongs" gives "modules/lexdict/zld/strongs". The kind must be
// set before the call.
std::string RepositoryModule::DataFolder() const {
  std::string path(Trim(dataPath));
  if (path.starts_with("./")) path.erase(0, 2);
  while (path.ends_with('/')) path.pop_back();
  const bool filePrefix = kind == RepositoryModuleKind::kDictionary || kind == RepositoryModuleKind::kBook;
  if (filePrefix) {
    const size_t slash = path.rfind('/');
    path = slash == std::string::npos ? std::string() : path.substr(0, slash);
  }
  size_t start = 0;
  // Checked after the file prefix is gone, so a dictionary with "modules/x" is refused: only
  // "modules" is left, without the slash. A backslash is refused because Windows takes it as a
  // separator, which the split at "/" would miss.
  bool sound = path.starts_with("modules/") && path.find('\\') == std::string::npos;
  while (sound && start <= path.size()) {
    // Without a further slash, find gives npos and min makes it the end of the path; start then
    // passes the size and the loop ends. An empty part, as in "modules/a//b", is refused too.
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = std::string_view(path).substr(start, end - start);
    if (part.empty() || part == "." || part == "..") sound = false;
    start = end + 1;
  }
  if (!sound) {
    throw VblError::Corruption(name + ".conf", "DataPath \"" + dataPath + "\" is not a folder under modules/");
  }
  return path;
}

// Works through logical lines: `line` gathers physical ones until one has no trailing backslash,
// then is read as a section header or a key and cleared. When a key is repeated, the later value
// replaces the earlier.
RepositoryModule ParseModuleConf(std::string_view text, const std::string& file) {
  RepositoryModule module;
  module.confText = std::string(text);
  std::string line;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // A value continues on the next line after a trailing backslash.
    if (!raw.empty() && raw.back() == '\\') {
      // The pieces are joined with nothing between them: "About=one\" followed by "two" reads as
      // "About=onetwo".
      line.append(raw.substr(0, raw.size() - 1));
      continue;
    }
    line.append(raw);
    // A view into `line`, valid only until the clear below; what is kept is copied into strings
    // first.
    const std::string_view l = Trim(line);
    if (l.size() > 2 && l.front() == '[' && l.back() == ']') {
      // The first non-empty section name wins. Keys before it are ignored, while those under a
      // later section still count.
      if (module.name.empty()) module.name = std::string(Trim(l.substr(1, l.size() - 2)));
    } else if (const size_t eq = l.find('='); eq != std::string_view::npos && !module.name.empty()) {
      const std::string_view key = Trim(l.substr(0, eq));
      const std::string value(Trim(l.substr(eq + 1)));
      if (EqualNoCase(key, "Description")) module.description = value;
      else if (EqualNoCase(key, "Lang")) module.language = value;
      else if (EqualNoCase(key, "ModDrv")) module.driver = value;
      else if (EqualNoCase(key, "DataPath")) module.dataPath = value;
      else if (EqualNoCase(key, "Version")) module.version = value;
      else if (EqualNoCase(key, "InstallSize")) {
        uint64_t size = 0;
        const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The whole value must be a number that fits: "12 KB" or an overflowing one leaves
        // installSize as it was, so an unknown size differs from 0.
        if (ec == std::errc() && p == value.data() + value.size()) module.installSize = size;
      }
    }
    line.clear();
  }
  if (module.name.empty()) throw VblError::Corruption(file, "no [module name] section");
  if (module.language.empty()) module.language = "en";
  // Derived after the loop because ModDrv may stand on any line of the section.
  module.kind = KindOfDriver(module.driver);
  return module;
}

// A version that has run out of parts goes on as zeros, so "1" equals "1.0" and is below "1.0.1".
int CompareModuleVersions(std::string_view a, std::string_view b) {
  while (!a.empty() || !b.empty()) {
    // Cuts the first part off `s`, so each round shortens whatever is left and the loop ends.
    // Leading digits count, so "2b" is 2; a part without them leaves the value at 0.
    auto take = [](std::string_view& s) {
      const size_t dot = s.find('.');
      const std::string_view part = s.substr(0, dot);
      s = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
      long value = 0;
      std::from_chars(part.data(), part.data() + part.size(), value);
      return value;
    };
    const long x = take(a), y = take(b);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// The pointers lead into `modules`, so the caller must keep that vector alive and unchanged while
// using the result. Language has to match in full ("en" does not keep "en-US"), while `text` may
// be found anywhere in the name or description.
std::vector<const RepositoryModule*> FilterModules(const std::vector<RepositoryModule>& modules,
                                                  std::string_view language,
                                                  std::optional<RepositoryModuleKind> kind,
                                                  std::string_view text) {
  std::vector<const RepositoryModule*> kept;
  for (const RepositoryModule& m : modules) {
    if (!language.empty() && !EqualNoCase(m.language, language)) continue;
    if (kind && m.kind != *kind) continue;
    if (!text.empty() && !ContainsNoCase(m.name, text) && !ContainsNoCase(m.description, text)) continue;
    kept.push_back(&m);
  }
  return kept;
}

}  // namespace vbl
