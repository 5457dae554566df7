/*
 * Builds small modules in memory with and without a study layer, opens them and checks what the
 * version's readers give back. Studies() supplies sample data, Module() turns it into file bytes,
 * and OpenVersionFile holds the opened version. Some tests also work on the bytes themselves: they
 * measure the layer, clear its pointer in the header or damage one spot, then look at what still
 * reads and which error is raised.
 */
#include "core/study/studylayer.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/build/biblebuilder.h"
#include "core/modules/bibleversion.h"
#include "support/studyversion.h"

namespace vbl {
namespace {

// Verse numbers start at 5, so a verse's number and its index differ: verse 5 is index 0 and verse
// 7, the last, is index 2.
const VerseTexts kTexts = {
    {5, "For God so loved the world"},
    {6, "Jesus answered, Verily I say"},
    {7, "amen"},
};

VerseStudies Studies() {
  VerseStudies studies;
  // Spans are byte offsets with the end left out: 4 to 7 is "God" and 11 to 16 is "loved".
  studies[5].words = {{4, 7, "G2316", "N-NSM"}, {11, 16, "G25", "V-AAI-3S"}};
  // Position 26 is the length of the verse, so this note stands after its last byte.
  studies[5].footnotes = {{26, "Or, \xD7\x90\xD7\x94\xD7\x91 only"}};
  studies[6].headings = {"The New Birth"};
  studies[6].crossReferences = {{14, "Matt.5.18 Mark.3.28"}};
  studies[6].wordsOfChrist = {{16, 28}};
  studies[7].words = {{0, 4, "G281", "HEB", "\xE1\xBC\x80\xCE\xBC\xCE\xAE\xCE\xBD"}};  // with its lemma
  return studies;
}

std::string Module(const VerseStudies& studies) { return test::StudyModuleBytes(kTexts, studies); }

using OpenVersionFile = test::StudyVersion;

TEST(StudyLayer, EachVerseReadsBackWhatWasStored) {
  OpenVersionFile f(Module(Studies()));
  ASSERT_TRUE(f.version->HasStudyLayer());
  const VerseStudies studies = Studies();
  for (int n = 5; n <= 7; ++n) {
    EXPECT_EQ(f.version->ReadVerseText(n), kTexts.at(n));
    const auto it = studies.find(n);
    EXPECT_EQ(f.version->ReadVerseStudy(n), it == studies.end() ? VerseStudy() : it->second) << n;
  }
  EXPECT_EQ(f.version->ReadVerseStudy(8), VerseStudy());
}

// Most words of a tagged translation carry one number and nothing else:
// they take 6 bytes and read back with the number as written without its
// zeros; anything else keeps its every byte.
TEST(StudyLayer, AWordWithOneNumberOnlyTakesTheShortForm) {
  VerseStudies one;
  one[5].words = {{4, 7, "G0026", ""}, {11, 16, "H8674", ""}};
  // The mark, the count, 4 record offsets, two words of 6 bytes; then the
  // number index.
  const std::string bytes = Module(one);
  // Without studies a module has no layer and ends where the layer would start, so the difference
  // is the layer's length up to its index: 8 + 4 + 16 + 12 = 40 bytes. Three verses take four
  // offsets.
  EXPECT_EQ(bytes.rfind(kNumberIndexMagic) - Module({}).size(), 8u + 4u + 4u * 4u + 2u * 6u);
  OpenVersionFile f(Module(one));
  EXPECT_EQ(f.version->ReadVerseStudy(5).words, (std::vector<StudyWord>{{4, 7, "G26", ""}, {11, 16, "H8674", ""}}));
  // Each of these departs from the short form in one way: a letter after the number, two numbers,
  // a lemma, a span of 300 that one byte cannot count, a letter other than G or H, the number
  // zero, and a number above the 16-bit range.
  const struct {
    StudyWord word;
  } kept[] = {{{0, 4, "H430a", ""}}, {{0, 4, "G3588 G26", ""}}, {{0, 4, "G26", "", "\xCE\xB1"}}, {{0, 300, "G26", ""}},
              {{0, 4, "X12", ""}}, {{0, 4, "G0", ""}}, {{0, 4, "G99999", ""}}};
  for (const auto& k : kept) {
    VerseStudies studies;
    studies[5].words = {k.word};
    OpenVersionFile g(Module(studies));
    EXPECT_EQ(g.version->ReadVerseStudy(5).words, std::vector<StudyWord>{k.word}) << k.word.strongs;
  }
}

// The words of the originals share a few tags: each is stored once and
// every word names it.
TEST(StudyLayer, WordsOfTheSameTagsShareThem) {
  VerseStudies studies;
  const StudyWord the{0, 3, "G3588", "RA----NSM-", "\xE1\xBD\x81"};
  studies[5].words = {the, {4, 7, "G2316", "N-----NSM-", "\xCE\xB8\xCE\xB5\xCF\x8C\xCF\x82"}};
  studies[6].words = {{5, 8, the.strongs, the.morph, the.lemma}, {11, 12, "", "C---------", ""}};
  studies[7].words = {{0, 4, the.strongs, the.morph, the.lemma}};
  OpenVersionFile f(Module(studies));
  for (int n = 5; n <= 7; ++n) EXPECT_EQ(f.version->ReadVerseStudy(n).words, studies[n].words) << n;
  std::vector<std::string> lemmas;
  std::string why;
  // VisitWords takes the index, not the verse number: 1 is verse 6, whose second word has no lemma
  // and yields an empty one.
  ASSERT_TRUE(f.version->OpenedStudyLayer().VisitWords(1, [&](const StudyWordView& w) { lemmas.emplace_back(w.lemma); }, why));
  EXPECT_EQ(lemmas, (std::vector<std::string>{the.lemma, ""}));
  const std::string bytes = Module(studies);
  EXPECT_EQ(bytes.find(the.morph), bytes.rfind(the.morph));  // stored once
}

TEST(StudyLayer, TextsAndSearchTablesAreThoseOfTheModuleWithout) {
  const std::string plain = Module({});
  const std::string study = Module(Studies());
  EXPECT_EQ(ReadLE32(plain, kStudyLayerOffsetInHeader), 0);
  const int32_t start = ReadLE32(study, kStudyLayerOffsetInHeader);
  ASSERT_EQ(size_t(start), plain.size());
  // Only the pointer in the header and the layer after the texts differ.
  std::string pointerCleared = study.substr(0, plain.size());
  WriteLE32(pointerCleared, kStudyLayerOffsetInHeader, 0);
  EXPECT_EQ(pointerCleared, plain);
  EXPECT_EQ(study.compare(start, kStudyLayerMagic.size(), kStudyLayerMagic), 0);

  // A reader that does not know the layer (the pointer unread) sees the
  // same texts: the last verse ends at its 0 byte.
  std::string unknowing = study;
  WriteLE32(unknowing, kStudyLayerOffsetInHeader, 0);
  OpenVersionFile old(unknowing), plainFile(plain), studyFile(study);
  EXPECT_EQ(old.version->ReadVerseText(7), "amen");
  EXPECT_EQ(old.version->ReadVerseStudy(5), VerseStudy());
  // Verse 7 borders on the layer, so equal bytes here show that the last text does not run on into
  // it.
  EXPECT_EQ(studyFile.version->StoredTextBytes(5, 7), plainFile.version->StoredTextBytes(5, 7));
  for (const BibleVersion* v : {old.version.get(), studyFile.version.get()}) {
    ASSERT_EQ(v->WordCount(), plainFile.version->WordCount());
    for (int w = 0; w < v->WordCount(); ++w) EXPECT_EQ(v->Words()[size_t(w)], plainFile.version->Words()[size_t(w)]);
    EXPECT_EQ(v->Postings().size(), plainFile.version->Postings().size());
  }
}

TEST(StudyLayer, ADamagedLayerIsRefusedByNameWhileTheTextsRead) {
  const std::string good = Module(Studies());
  const size_t start = size_t(ReadLE32(good, kStudyLayerOffsetInHeader));
  const size_t records = start + kStudyLayerMagic.size() + 4 + 4 * 4;
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* reason;
  };
  // Front parts are found from the layer's start, the tables behind them from the last occurrence
  // of their mark, with a count at +8 and the first entry at +12. The pointer case aims three
  // bytes back, into the text "amen". The index verse case writes 3, low byte first, where the
  // highest index is 2.
  const Case cases[] = {
      {"mark", [&](std::string& b) { b[start] = 'X'; }, "does not begin with its mark"},
      {"count", [&](std::string& b) { WriteLE32(b, start + 8, 4); }, "has 4 verses for a version of 3"},
      {"offsets", [&](std::string& b) { WriteLE32(b, start + 12 + 4, 100000); }, "record offset 1 is out of order"},
      {"cut", [&](std::string& b) { b.resize(b.size() - 1); }, "is out of order or past its end"},
      {"tail", [&](std::string& b) { b.push_back('h'); }, "do not end at the end of the file"},
      {"pointer", [&](std::string& b) { WriteLE32(b, kStudyLayerOffsetInHeader, int32_t(start - 3)); },
       "is not after the last verse text"},
      {"field", [&](std::string& b) { b[records + 5] = '\xf0';
         b[records + 6] = '\xff'; }, "record of verse index 0 is malformed"},
      {"kind", [&](std::string& b) { b[records] = '?'; }, "record of verse index 0 is malformed"},
      {"tag count", [&](std::string& b) { WriteLE32(b, b.rfind(kWordTagsMagic) + 8, 1000); }, "word tag table is cut short"},
      {"index count", [&](std::string& b) { WriteLE32(b, b.rfind(kNumberIndexMagic) + 8, 1000); },
       "number index is cut short"},
      {"index verse", [&](std::string& b) { b[b.size() - 2] = 3; b[b.size() - 1] = 0; }, "number index names a verse past the version"},
      {"index keys", [&](std::string& b) { WriteLE32(b, b.rfind(kNumberIndexMagic) + 12, 0x7fffffff); },
       "number index entry 1 is out of order"},
      {"tag offset", [&](std::string& b) { WriteLE32(b, b.rfind(kWordTagsMagic) + 12 + 4, 9999); },
       "word tag offset 1 is out of order"},
  };
  for (const Case& c : cases) {
    // Each case damages its own copy, so the damage does not add up.
    std::string bytes = good;
    c.damage(bytes);
    // Opening the file and reading texts must not throw: the layer is checked when a study is
    // asked for. Damage to the tag table or the number index then refuses verse 5 as well, though
    // its own record is whole.
    OpenVersionFile f(bytes);
    EXPECT_EQ(f.version->ReadVerseText(5), kTexts.at(5)) << c.what;
    EXPECT_EQ(f.version->ReadVerseText(7), "amen") << c.what;
    try {
      f.version->ReadVerseStudy(5);
      ADD_FAILURE() << c.what << ": read";
    } catch (const VblError& e) {
      EXPECT_NE(std::string(e.what()).find("v.dat"), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace vbl
