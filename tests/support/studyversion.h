// StudyVersion is a small Bible version with a study layer, written to a
// temporary folder and loaded as the program loads one: what the study
// layer's readers and searches are tested on.
#pragma once

#include <memory>
#include <string>

#include "core/build/biblebuilder.h"
#include "core/modules/bibleversion.h"
#include "support/tempdir.h"

namespace vbl::test {

// The module bytes of UTF-8 `texts` with `studies`.
std::string StudyModuleBytes(const VerseTexts& texts, const VerseStudies& studies);

struct StudyVersion {
  // Loads the module `bytes` (from StudyModuleBytes, perhaps damaged).
  explicit StudyVersion(const std::string& bytes);
  TempDir dir;
  std::unique_ptr<BibleVersion> version;
};

}  // namespace vbl::test
