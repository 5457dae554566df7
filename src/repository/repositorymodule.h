// What a SWORD repository offers: one RepositoryModule per .conf file of its
// mods.d.tar.gz, read from the conf text alone (nothing of the module is
// fetched to list it). A conf comes from outside: DataFolder() refuses a
// DataPath that would reach out of the repository.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vbl {

enum class RepositoryModuleKind { kBible, kCommentary, kDictionary, kBook, kOther };

// "bible", "commentary", "dictionary", "book", "other".
std::string_view RepositoryModuleKindName(RepositoryModuleKind kind);
// The kind named so (as above, or its plural); nothing for another word.
std::optional<RepositoryModuleKind> RepositoryModuleKindNamed(std::string_view name);

struct RepositoryModule {
  std::string name;         // the conf's [Name]
  std::string description;  // Description=
  std::string language;     // Lang=, "en" when absent as SWORD reads it
  std::string driver;       // ModDrv=
  std::string dataPath;     // DataPath=, as written
  std::string version = "1.0";  // Version=, SWORD's default
  std::optional<uint64_t> installSize;  // InstallSize=, bytes
  RepositoryModuleKind kind = RepositoryModuleKind::kOther;
  std::string confText;     // the whole conf, written as it came on install

  // The folder of the module's files, relative to the repository (e.g.
  // "modules/texts/ztext/kjv"): DataPath, less its last part for the
  // drivers whose DataPath names a file prefix (dictionaries, books).
  // Throws VblError (kCorruption) when DataPath is absolute, climbs with
  // "..", or lies outside modules/.
  std::string DataFolder() const;
};

// The module a conf describes. Throws VblError (kCorruption, naming
// `file`) when the text has no [Name] section.
RepositoryModule ParseModuleConf(std::string_view text, const std::string& file);

// Version strings compared as SWORD compares them: dotted numbers, part by
// part ("1.10" > "1.9"); returns <0, 0 or >0.
int CompareModuleVersions(std::string_view a, std::string_view b);

// The modules whose language is `language` (when given, ignoring case) and
// whose kind is `kind` (when given), and whose name or description holds
// `text` (when not empty, ignoring case), in the order given.
std::vector<const RepositoryModule*> FilterModules(const std::vector<RepositoryModule>& modules,
                                                  std::string_view language,
                                                  std::optional<RepositoryModuleKind> kind,
                                                  std::string_view text = {});

}  // namespace vbl
