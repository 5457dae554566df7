// LanguageEntry is one entry of the language list: a language file found in the
// data directory, under the language name its header gives.
#pragma once

#include <string>

namespace vbl {

struct LanguageEntry {
  // The directory entry's name in the data directory, or the full path of a
  // file found in the user's module folder.
  std::string fileName;
  std::string name;      // language name from the file's header (up to 23 bytes)
};

}  // namespace vbl
