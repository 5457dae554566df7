/*
 * Searches a four-verse version by Strong's number or by lemma and checks which verses are hit and
 * which byte spans are marked. A written term goes through ParseStudyTerm and the result to
 * FindStudyHits, with a range of verse indexes and a flag for all or any of the terms. The same
 * searches run with and without the number index and must agree, and a damaged layer must raise an
 * error instead of finding nothing.
 */
#include "core/study/studysearch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/base/error.h"
#include "core/base/files.h"
#include "support/studyversion.h"

namespace vbl {
namespace {

// ἀγάπη, ἀγαπάω
const std::string kAgape = "\xE1\xBC\x80\xCE\xB3\xCE\xAC\xCF\x80\xCE\xB7";
const std::string kAgapao = "\xE1\xBC\x80\xCE\xB3\xCE\xB1\xCF\x80\xCE\xAC\xCF\x89";

// Verse numbers start at 0 here, so they equal the verse indexes that the hits carry.
const VerseTexts kTexts = {
    {0, "God is love and love is of God"},
    {1, "For God so loved the world"},
    {2, "the love of the brethren"},
    {3, "amen"},
};

VerseStudies Studies() {
  VerseStudies studies;
  // The same number appears in three written forms: G0026 alone, G26 beside G3588 on one word, and
  // g26 in verse 2.
  studies[0].words = {{0, 3, "H430", ""}, {7, 11, "G0026", "N-NSF", kAgape}, {16, 20, "G3588 G26", "N-NSF", kAgape}};
  studies[1].words = {{4, 7, "G2316", "N-NSM"}, {11, 16, "G25", "V-AAI-3S", kAgapao}};
  studies[2].words = {{4, 8, "g26", "N-NSF", kAgape}};
  studies[2].headings = {"Love"};
  return studies;
}

TEST(StudySearch, ReadsStrongsAndLemmaTerms) {
  // No value means that the text is not a study term: an ordinary word, a letter without digits,
  // or a lemma prefix with nothing after it.
  const struct {
    const char* written;
    std::optional<StudyTerm> term;
  } cases[] = {
      {"G26", StudyTerm{StudyTerm::Kind::kStrongs, "G26"}},
      {"g0026", StudyTerm{StudyTerm::Kind::kStrongs, "G26"}},
      {"H430", StudyTerm{StudyTerm::Kind::kStrongs, "H430"}},
      {"love", std::nullopt},
      {"G", std::nullopt},
      {"lemma:", std::nullopt},
      // Case and marks folded, as the text search folds them: ἀγάπη as αγαπη.
      {"Lemma:\xE1\xBC\x80\xCE\xB3\xCE\xAC\xCF\x80\xCE\xB7", StudyTerm{StudyTerm::Kind::kLemma, "\xCE\xB1\xCE\xB3\xCE\xB1\xCF\x80\xCE\xB7"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseStudyTerm(c.written), c.term) << c.written;
}

TEST(StudySearch, EachHitNamesTheWordsThatCarryTheNumber) {
  test::StudyVersion f(test::StudyModuleBytes(kTexts, Studies()));
  const std::vector<StudyHit> hits = FindStudyHits(*f.version, {*ParseStudyTerm("G0026")}, {0, 3});
  // Every written form of the number, among several numbers on one word.
  ASSERT_EQ(hits, (std::vector<StudyHit>{{0, {{7, 11}, {16, 20}}}, {2, {{4, 8}}}}));
  EXPECT_EQ(FindStudyHits(*f.version, {*ParseStudyTerm("G26")}, {1, 3}), (std::vector<StudyHit>{{2, {{4, 8}}}}));
  EXPECT_TRUE(FindStudyHits(*f.version, {*ParseStudyTerm("G27")}, {0, 3}).empty());
}

TEST(StudySearch, FindsByLemmaWithMarksFoldedAndEveryTermInTheVerse) {
  test::StudyVersion f(test::StudyModuleBytes(kTexts, Studies()));
  const std::vector<StudyHit> byLemma = FindStudyHits(*f.version, {*ParseStudyTerm("lemma:\xCE\x91\xCE\x93\xCE\x91\xCE\xA0\xCE\x97")}, {0, 3});
  ASSERT_EQ(byLemma.size(), 2u);  // ΑΓΑΠΗ: ἀγάπη, not ἀγαπάω
  EXPECT_EQ(byLemma[1].verseIndex, 2);
  // Two terms: the verses that hold both, each word that carries either marked.
  const std::vector<StudyHit> both = FindStudyHits(*f.version, {*ParseStudyTerm("H430"), *ParseStudyTerm("G26")}, {0, 3});
  EXPECT_EQ(both, (std::vector<StudyHit>{{0, {{0, 3}, {7, 11}, {16, 20}}}}));
  EXPECT_EQ(WordsCarrying(f.version->ReadVerseStudy(1), *ParseStudyTerm("lemma:" + kAgapao)),
            (std::vector<StudySpan>{{11, 16}}));
}

// A layer made before the number index is searched record by record and
// finds the same.
TEST(StudySearch, ALayerWithoutItsNumberIndexFindsTheSame) {
  const std::string bytes = test::StudyModuleBytes(kTexts, Studies());
  const size_t index = bytes.rfind(kNumberIndexMagic);
  ASSERT_NE(index, std::string::npos);
  // The index is the last part of the file, so cutting the bytes at its mark leaves a whole layer
  // without it.
  test::StudyVersion indexed(bytes), older(bytes.substr(0, index));
  ASSERT_TRUE(indexed.version->OpenedStudyLayer().HasNumberIndex());
  ASSERT_FALSE(older.version->OpenedStudyLayer().HasNumberIndex());
  for (const std::vector<std::string>& query :
       {std::vector<std::string>{"G26"}, {"H430", "G26"}, {"G25"}, {"G9999"}, {"lemma:" + kAgape, "G26"}}) {
    std::vector<StudyTerm> terms;
    for (const std::string& word : query) terms.push_back(*ParseStudyTerm(word));
    for (const bool every : {true, false}) {
      // With `every` set a verse must carry all the terms; without it one is enough.
      const std::vector<StudyHit> hits = FindStudyHits(*indexed.version, terms, {0, 3}, every);
      EXPECT_EQ(hits, FindStudyHits(*older.version, terms, {0, 3}, every)) << query[0] << " " << every;
      // The range includes both ends: G26 alone hits verses 0 and 2, and the range 1 to 2 keeps
      // the second of them.
      EXPECT_EQ(FindStudyHits(*indexed.version, terms, {1, 2}, every).size(),
                size_t(std::count_if(hits.begin(), hits.end(), [](const StudyHit& h) { return h.verseIndex >= 1 && h.verseIndex <= 2; })));
    }
  }
  // Any of two numbers: the verses of either.
  EXPECT_EQ(FindStudyHits(*indexed.version, {*ParseStudyTerm("H430"), *ParseStudyTerm("G25")}, {0, 3}, false).size(), 2u);
}

TEST(StudySearch, AVersionWithoutALayerHasNoHitsAndADamagedOneIsRefused) {
  test::StudyVersion plain(test::StudyModuleBytes(kTexts, {}));
  EXPECT_TRUE(FindStudyHits(*plain.version, {*ParseStudyTerm("G26")}, {0, 3}).empty());
  std::string bytes = test::StudyModuleBytes(kTexts, Studies());
  const size_t start = size_t(ReadLE32(bytes, kStudyLayerOffsetInHeader));
  // Four verses take five record offsets, so the first record starts 8 + 4 + 20 = 32 bytes into
  // the layer.
  bytes[start + kStudyLayerMagic.size() + 4 + 4 * 5] = '?';  // the first record's first kind
  test::StudyVersion damaged(bytes);
  EXPECT_EQ(damaged.version->ReadVerseText(0), kTexts.at(0));
  EXPECT_THROW(FindStudyHits(*damaged.version, {*ParseStudyTerm("G26")}, {0, 3}), VblError);
}

}  // namespace
}  // namespace vbl
