// The bundled verse maps and English book names, as tests that name
// and read references use them. REQUIRES: VBL_BUNDLED_DATA_DIR defined.
#pragma once

#include <vector>

#include "core/base/codepage.h"
#include "core/exchange/referencenaming.h"
#include "core/lang/languages.h"
#include "core/maps/versemaps.h"

namespace vbl::test {

struct BundledReferences {
  CodePage codePage{1252};
  Languages languages;
  VerseMaps maps = LoadVerseMaps(VBL_BUNDLED_DATA_DIR);
  ReferenceNaming naming{languages, codePage};

  BundledReferences() {
    std::vector<VblError> dropped;
    languages.ScanLanguages(VBL_BUNDLED_DATA_DIR, codePage, "English", dropped);
    languages.LoadRecognitionLists(dropped);
  }
  const VerseMap& Map0() const { return maps.Map(0); }
  int Verse(int book, int chapter, int verse) const { return Map0().VerseNumberOf(book, chapter, verse); }

  static const BundledReferences& Get() {
    static const BundledReferences references;
    return references;
  }
};

}  // namespace vbl::test
