/*
 * Converts a module's names to code-page bytes and refuses those the header could not hold in
 * full, so NewModuleHead either returns a header with both names set or throws.
 */
#include "core/build/modulenames.h"

#include "core/base/error.h"

namespace vbl {
namespace {

std::string CheckedName(std::string_view what, const std::string& utf8, size_t capacity,
                        const CodePage& codePage) {
  size_t replaced = 0;
  std::string bytes = codePage.FromUtf8(utf8, '?', &replaced);
  if (bytes.empty()) throw VblError::InvalidArgument(std::string("the ") + std::string(what) + " is empty");
  // The count decides, not a search for '?', which a name may rightly contain.
  if (replaced > 0) {
    throw VblError::InvalidArgument(std::string("the ") + std::string(what) + " \"" + utf8 +
                                    "\" has characters outside code page " +
                                    std::to_string(codePage.Number()));
  }
  // Measured after conversion: in a single-byte code page, five accented letters count as 5 here
  // although they take ten bytes in UTF-8.
  if (bytes.size() > capacity) {
    throw VblError::InvalidArgument(std::string("the ") + std::string(what) + " \"" + utf8 +
                                    "\" is longer than " + std::to_string(capacity) +
                                    " characters");
  }
  return bytes;
}

}  // namespace

ModuleHeader NewModuleHead(std::string_view kind, const ModuleNames& names, const CodePage& codePage) {
  ModuleHeader head;
  head.kindTag = std::string(kind);
  head.abbreviation = CheckedName("abbreviation", names.abbreviation, kAbbreviationCapacity, codePage);
  head.title = CheckedName("title", names.title, kTitleCapacity, codePage);
  return head;
}

}  // namespace vbl
