/*
 * Turns verse texts and their studies into module bytes, and loads such bytes from a temporary
 * folder the way a stored module is loaded.
 */
#include "support/studyversion.h"

#include "core/base/error.h"

namespace vbl::test {

std::string StudyModuleBytes(const VerseTexts& texts, const VerseStudies& studies) {
  ModuleHeader head;
  head.kindTag = std::string(kBibleKind);
  head.abbreviation = "T";
  head.title = "Test";
  head.encoding = TextEncoding::kUtf8;
  return WriteBible(texts, head, 0, CodePage(1252), "t", [](int, const std::string& why) {
           return VblError::InvalidArgument(why);
         }, studies).bytes;
}

// The file must exist before its tables are loaded. As dir is declared before version, the version
// is destroyed before its folder.
StudyVersion::StudyVersion(const std::string& bytes) {
  dir.Write("v.dat", bytes);
  ModuleHeader head = ParseModuleHeader(bytes);
  head.fileName = "v.dat";
  version = std::make_unique<BibleVersion>(head, 0);
  version->LoadVersionTables(dir.Path(), 1000);
}

}  // namespace vbl::test
