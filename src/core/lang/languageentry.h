// LanguageEntry is one entry of the language list: a language file found in the
// data directory, under the language name its header gives.
#pragma once

#include <string>

namespace vbl {

struct LanguageEntry {
  std::string fileName;  // directory entry's name, no directory (up to 255 bytes)
  std::string name;      // language name from the file's header (up to 23 bytes)
};

}  // namespace vbl
