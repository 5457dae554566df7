// Searching a UTF-8 version: the query language over characters, folded case,
// marks ignored unless asked for.
#include <gtest/gtest.h>

#include <memory>

#include "core/build/biblebuilder.h"
#include "core/modules/bibleversion.h"
#include "core/search/markhittext.h"
#include "core/search/runsearch.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

using Hits = std::vector<uint16_t>;

const std::vector<std::string> kVerses = {
    "Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν, καὶ θεὸς ἦν ὁ λόγος.",  // 0 John 1:1
    "οὗτος ἦν ἐν ἀρχῇ πρὸς τὸν θεόν.",                                         // 1 John 1:2
    "ΛΟΓΟΣ ΚΑΙ ΛΟΓΟΙ",                                                         // 2 capitals
    "τοῦ λογου χωρὶς τόνου",                                                   // 3 an unaccented form
    "בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים אֵ֥ת הַשָּׁמַ֖יִם וְאֵ֥ת הָאָֽרֶץ׃",              // 4 Genesis 1:1
    "וְהָאָ֗רֶץ הָיְתָ֥ה תֹ֙הוּ֙ וָבֹ֔הוּ",                                          // 5 Genesis 1:2
    "In the beginning was the Word",                                           // 6 English beside them
};

// A UTF-8 version of kVerses, built as `vbl build bible --utf8` builds it.
class Utf8Bible final {
 public:
  Utf8Bible() : m_map(VerseMap::FromBytes(test::MapBytes({{int(kVerses.size())}}), "verses0.map")) {
    std::string source;
    for (size_t i = 0; i < kVerses.size(); ++i) source += "1\t1\t" + std::to_string(i + 1) + "\t" + kVerses[i] + "\n";
    TextEncoder encoder = TextEncoder::Utf8(m_page);
    BibleOptions options;
    options.names = {"GRK", "Greek and Hebrew"};
    const BuiltModule built = BuildBible(SourceLines(source, "utf8.tsv"), m_map, options, encoder);
    m_dir.Write("utf8.dat", built.bytes);
    ModuleHeader head = ParseModuleHeader(built.bytes);
    head.fileName = "utf8.dat";
    m_version = std::make_unique<BibleVersion>(head, 0);
    m_version->LoadVersionTables(m_dir.Path(), m_map.VerseCount());
  }

  struct Found {
    Hits hits;
    int words = 0;
    SearchState state;
  };
  Found Search(const std::string& query, SearchMode mode = SearchMode::kAnyWord, bool exactMarks = false,
               const Hits* within = nullptr) const {
    const SearchTextForm form = SearchTextForm::Of(*m_version, m_page, exactMarks);
    const std::string input = form.Normalise(query, true);
    Found found;
    found.state.ResetForSearch(0, mode, input, form);
    SearchRequest request;
    request.input = input;
    request.mode = mode;
    request.range = {0, m_version->VerseCount() - 1};
    request.exactMarks = exactMarks;
    request.withinHits = within;
    const SearchOutcome outcome = RunSearch(found.state, *m_version, m_page, request);
    if (outcome.counts.found) found.hits = found.state.hits;
    found.words = outcome.counts.wordCount;
    return found;
  }
  const BibleVersion& Version() const { return *m_version; }
  const CodePage& Page() const { return m_page; }

 private:
  CodePage m_page{1252};
  test::TempDir m_dir;
  VerseMap m_map;
  std::unique_ptr<BibleVersion> m_version;
};

const Utf8Bible& Bible() {
  static const Utf8Bible bible;
  return bible;
}

TEST(Utf8Search, QueryLanguageOverCharacters) {
  struct Case {
    const char* query;
    SearchMode mode;
    bool exactMarks;
    Hits hits;
    int words;
  };
  const Case cases[] = {
      // Case folding, final sigma, accents and breathings ignored by default.
      {"λόγος", SearchMode::kAnyWord, false, {0, 2}, 4},
      {"ΛΌΓΟΣ", SearchMode::kAnyWord, false, {0, 2}, 4},
      {"λογοσ", SearchMode::kAnyWord, false, {0, 2}, 4},
      {"ἐν", SearchMode::kAnyWord, false, {0, 1}, 2},
      // With exact marks the accent must be there: the capitals have none.
      {"λόγος", SearchMode::kAnyWord, true, {0}, 3},
      {"λογος", SearchMode::kAnyWord, true, {2}, 1},
      {"λογου", SearchMode::kAnyWord, true, {3}, 1},
      // Wildcards at both ends, across combining marks.
      {"λόγ*", SearchMode::kAnyWord, false, {0, 2, 3}, 6},
      {"λό*", SearchMode::kAnyWord, true, {0}, 3},
      {"*γος", SearchMode::kAnyWord, false, {0, 2}, 4},
      {"*ογ*", SearchMode::kAnyWord, false, {0, 2, 3}, 6},
      // All words, phrase, excluded words.
      {"λόγος θεόν", SearchMode::kAllWords, false, {0}, 4},
      {"ἀρχῇ θεόν", SearchMode::kAllWords, true, {0, 1}, 4},
      {"ὁ λόγος", SearchMode::kPhrase, false, {0}, 3},
      {"πρὸς τὸν θεόν", SearchMode::kPhrase, false, {0, 1}, 2},
      {"λογ* ~ λογοσ", SearchMode::kAnyWord, false, {2, 3}, 2},
      // With exact marks an excluded word is the word with its marks: a word
      // that differs from it in marks only is neither dropped nor masked,
      // and the excluded one is never counted.
      {"λόγ* ~ λογος", SearchMode::kAnyWord, true, {0}, 3},
      {"λ* ~ λόγος", SearchMode::kAnyWord, true, {2, 3}, 3},
      {"θε* ~ θεόν", SearchMode::kAnyWord, true, {0}, 1},
      {"θε* ~ θεόν", SearchMode::kAllWords, true, {0}, 1},
      {"ὁ λ* ~ λόγος", SearchMode::kPhrase, true, {}, 0},
      {"ὁ λ* ~ λογος", SearchMode::kPhrase, true, {0}, 3},
      // Hebrew: points and cantillation ignored, sof pasuq stripped.
      {"בראשית", SearchMode::kAnyWord, false, {4}, 1},
      {"הארץ", SearchMode::kAnyWord, false, {4}, 1},
      {"*ארץ", SearchMode::kAnyWord, false, {4, 5}, 2},
      {"בְּרֵאשִׁית", SearchMode::kAnyWord, false, {4}, 1},
      {"תהו ובהו", SearchMode::kPhrase, false, {5}, 1},
      // English in a UTF-8 version as in any other.
      {"WORD", SearchMode::kAnyWord, false, {6}, 1},
      {"the beginning", SearchMode::kPhrase, false, {6}, 1},
  };
  for (const Case& c : cases) {
    const auto found = Bible().Search(c.query, c.mode, c.exactMarks);
    EXPECT_EQ(found.hits, c.hits) << c.query << (c.exactMarks ? " (exact marks)" : "");
    EXPECT_EQ(found.words, c.words) << c.query << (c.exactMarks ? " (exact marks)" : "");
  }
}

TEST(Utf8Search, SearchWithinResultsKeepsOnlyThoseVerses) {
  const Hits previous = {1, 3};
  EXPECT_EQ(Bible().Search("ἦν λογου", SearchMode::kAnyWord, false, &previous).hits, (Hits{1, 3}));
  EXPECT_EQ(Bible().Search("λόγος", SearchMode::kAnyWord, false, &previous).hits, Hits{});
}

TEST(Utf8Search, HitsAreMarkedOnWholeCharactersWithTheirMarks) {
  const auto found = Bible().Search("λόγος");
  const SearchTextForm form = SearchTextForm::Of(Bible().Version(), Bible().Page());
  const MarkedText marked = MarkHitText(Bible().Version().ReadVerseText(0), found.state, form);
  EXPECT_EQ(PlainText(marked), kVerses[0]);
  std::vector<std::string> highlighted;
  for (const MarkedPiece& p : marked) {
    if (p.highlighted) highlighted.push_back(p.text);
  }
  EXPECT_EQ(highlighted, (std::vector<std::string>{"λόγος", "λόγος", "λόγος"}));

  const auto hebrew = Bible().Search("הארץ");
  const MarkedText genesis = MarkHitText(Bible().Version().ReadVerseText(4), hebrew.state, form);
  EXPECT_EQ(PlainText(genesis), kVerses[4]);
  ASSERT_EQ(genesis.size(), 3u);
  EXPECT_EQ(genesis[1].text, "הָאָֽרֶץ");
  EXPECT_TRUE(genesis[1].highlighted);

  // The page paragraph carries U+00A0 as its verse start, and no byte of the
  // text is taken for one.
  const std::string paragraph = HitParagraph("Jn 1:1", marked, TextEncoding::kUtf8);
  EXPECT_NE(paragraph.find("} \xC2\xA0"), std::string::npos);
  EXPECT_TRUE(IsValidUtf8(paragraph));
}

TEST(Utf8Search, ExcludedWordsWithExactMarksAreNotMarkedAsHits) {
  const auto found = Bible().Search("θε* ~ θεόν", SearchMode::kAnyWord, true);
  const SearchTextForm form = SearchTextForm::Of(Bible().Version(), Bible().Page(), true);
  std::vector<std::string> highlighted;
  for (const MarkedPiece& p : MarkHitText(Bible().Version().ReadVerseText(0), found.state, form)) {
    if (p.highlighted) highlighted.push_back(p.text);
  }
  EXPECT_EQ(highlighted, (std::vector<std::string>{"θε"}));
}

TEST(Utf8Search, MalformedTextIsMarkedWithReplacementsNotReadPast) {
  SearchState state;
  const SearchTextForm form = SearchTextForm::Of(Bible().Version(), Bible().Page());
  state.ResetForSearch(0, SearchMode::kAnyWord, "λογοσ", form);
  state.terms = {"λογοσ"};
  const MarkedText marked = MarkHitText("ὁ λόγος \xCF", state, form);
  EXPECT_EQ(PlainText(marked), "ὁ λόγος \uFFFD");
}

}  // namespace
}  // namespace vbl
