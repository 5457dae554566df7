/*
 * Runs searches over a version of eleven verses, small enough to count by hand, and compares hits,
 * word counts and the state left behind. Search takes the typed text through the steps in order:
 * NormaliseText, then ResetForSearch on the state, then RunSearch, which returns the outcome and
 * writes terms and hits into that state. Further tests call the parts alone: CombineAndCount,
 * ExcludedWords, PhraseMatcher, SplitWords and SearchStateSnapshot. The last one changes the file
 * under an opened version.
 */
#include "core/search/runsearch.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/search/combineandcount.h"
#include "core/search/normalisetext.h"
#include "core/search/phrasematcher.h"
#include "core/search/searchstatesnapshot.h"
#include "searchfixture.h"
#include "support/inplacerewrite.h"

namespace vbl {
namespace {

using Hits = std::vector<uint16_t>;

// Three books: verses 0-3, 4-7 (two chapters) and 8-10.
test::SearchFixture Bible() {
  // Hits are positions in this list, counted from 0 through all books, so a verse put in or
  // reworded changes the expected numbers of many tests. The lists after it give the verses of
  // each chapter, book by book: 4, then 3 and 1, then 3, together the 11 texts.
  return test::SearchFixture(
      {
          "In the beginning God created the heaven and the earth.",                 // 0
          "And God said, Let there be light: and there was light.",                 // 1
          "Thou shalt love the LORD thy God.",                                      // 2
          "We love him, because he first loved us.",                                // 3
          "How lovely are thy tabernacles, O LORD!",                                // 4
          "a a a",                                                                  // 5
          "He that loveth not knoweth not God; for God is love.",                   // 6
          "Love, joy, peace; [and] hope.",                                          // 7
          "Faith, hope, charity, these three; but the greatest of these is charity.",  // 8
          "God so loved the world",                                                 // 9
          "bananas and ananas",                                                     // 10
      },
      {{4}, {3, 1}, {3}});
}

struct Found {
  SearchOutcome outcome;
  SearchState state;
};

// The default range ends far beyond the last verse, so it covers the version whatever its size. A
// null within means no limit to earlier hits.
Found Search(const test::SearchFixture& f, const std::string& input, SearchMode mode,
           VerseRange range = {0, 0xFFFF}, const Hits* within = nullptr) {
  Found r;
  const std::string query = NormaliseText(input, true, f.Page());
  r.state.ResetForSearch(0, mode, query, f.Page());
  SearchRequest request;
  request.input = query;
  request.mode = mode;
  request.range = range;
  request.withinHits = within;
  r.outcome = RunSearch(r.state, f.Version(), f.Page(), request);
  return r;
}

TEST(RunSearch, HitsAndCounts) {
  struct Case {
    std::string query;
    SearchMode mode;
    Hits hits;
    int words;
  };
  const SearchMode any = SearchMode::kAnyWord, all = SearchMode::kAllWords,
                   phrase = SearchMode::kPhrase;
  // Words are counted, not verses: for lov*, verses 3 (love, loved) and 6 (loveth, love) give two
  // each and verses 2, 4, 7 and 9 one, which makes 8. With love excluded, verses 2 and 7 have
  // nothing left and drop out, and 4 words remain. For love god the sum is 4 + 6, as God stands
  // twice in verse 6.
  const Case cases[] = {
      {"love", any, {2, 3, 6, 7}, 4},
      {"LOVE", any, {2, 3, 6, 7}, 4},
      {"lov*", any, {2, 3, 4, 6, 7, 9}, 8},
      {"love*", any, {2, 3, 4, 6, 7, 9}, 8},
      {"*ove*", any, {2, 3, 4, 6, 7, 9}, 8},
      {"*eth", any, {6}, 2},
      {"lo*ve", any, {}, 0},  // two exact terms, lo and ve: no such words
      // Any word: the union in verse order whatever the order of the terms.
      {"love god", any, {0, 1, 2, 3, 6, 7, 9}, 10},
      {"god love", any, {0, 1, 2, 3, 6, 7, 9}, 10},
      {"god love", all, {2, 6}, 5},
      {"faith hope", all, {8}, 2},
      {"faith hope", any, {7, 8}, 3},
      // Phrases: punctuation between the words does not matter.
      {"and there", phrase, {1}, 1},
      {"light and", phrase, {1}, 1},
      {"the lord", phrase, {2}, 1},
      {"a a", phrase, {5}, 2},
      {"lov* the", phrase, {2, 9}, 2},
      {"there light", phrase, {}, 0},
      // Excluded words: love is excluded, so a verse with only love goes and
      // in a verse with love and loved only loved counts.
      {"lov* ~ love", any, {3, 4, 6, 9}, 4},
      // god holds no positive stem: pruned, it excludes nothing.
      {"lov* ~ god", any, {2, 3, 4, 6, 7, 9}, 8},
      {"~ love", any, {}, 0},
      {"~ love", all, {}, 0},
      {"~ love", phrase, {}, 0},
  };
  const test::SearchFixture f = Bible();
  for (const Case& c : cases) {
    const Found r = Search(f, c.query, c.mode);
    EXPECT_EQ(r.outcome.counts.found, !c.hits.empty()) << c.query;
    EXPECT_EQ(r.state.hits, c.hits) << c.query;
    EXPECT_EQ(r.outcome.counts.wordCount, c.words) << c.query;
    EXPECT_EQ(r.outcome.counts.verseCount, int(c.hits.size())) << c.query;
  }
}

TEST(RunSearch, InfixCountsEveryOccurrenceInsideAWord) {
  const test::SearchFixture f = Bible();
  const Found r = Search(f, "*an*", SearchMode::kAnyWord, {8, 10});
  EXPECT_EQ(r.state.hits, Hits{10});
  EXPECT_EQ(r.outcome.counts.wordCount, 5);  // b-an-an-as, an-d, an-an-as
}

TEST(RunSearch, RangeLimitsTheCandidates) {
  const test::SearchFixture f = Bible();
  struct Case {
    int first, last;
    Hits hits;
  };
  // The first two numbers are books counted from 0, which SearchBounds turns into a verse range.
  // Book 1 is verses 4 to 7, with love in 6 and 7; book 2 has only loved, which love without a
  // star does not match.
  const Case cases[] = {{0, 0, {2, 3}}, {1, 1, {6, 7}}, {1, 2, {6, 7}}, {0, 2, {2, 3, 6, 7}}, {2, 2, {}}};
  for (const Case& c : cases) {
    const VerseRange range = SearchBounds(f.Map(), f.Version(), c.first, c.last);
    const Found r = Search(f, "love", SearchMode::kAnyWord, range);
    EXPECT_EQ(r.state.hits, c.hits) << c.first << "-" << c.last;
    // Equal numbers show that the range is applied before verse texts are read, not to the hits
    // afterwards.
    EXPECT_EQ(r.outcome.counts.versesRead, int(c.hits.size()));
  }
}

TEST(RunSearch, SearchInResultsKeepsOnlyThePreviousHits) {
  const test::SearchFixture f = Bible();
  const Hits previous{2, 3, 4};
  const Found r = Search(f, "love", SearchMode::kAnyWord, {0, 0xFFFF}, &previous);
  EXPECT_EQ(r.state.hits, (Hits{2, 3}));

  const Hits disjoint{4, 5};
  const Found none = Search(f, "love", SearchMode::kAnyWord, {0, 0xFFFF}, &disjoint);
  EXPECT_FALSE(none.outcome.counts.found);
  EXPECT_EQ(none.outcome.counts.versesRead, 0);
}

TEST(RunSearch, FailedSearchLeavesTermsAndHitsAlone) {
  const test::SearchFixture f = Bible();
  Found r = Search(f, "love", SearchMode::kAnyWord);
  const std::string query = "nothing";
  // The reset prepares the state for the new query but leaves hits and terms, and RunSearch
  // replaces them only when it finds something. So the former results outlive a failed search.
  r.state.ResetForSearch(0, SearchMode::kAnyWord, query, f.Page());
  SearchRequest request;
  request.input = query;
  request.range = {0, 0xFFFF};
  const SearchOutcome failed = RunSearch(r.state, f.Version(), f.Page(), request);
  EXPECT_FALSE(failed.counts.found);
  EXPECT_EQ(r.state.hits, (Hits{2, 3, 6, 7}));
  EXPECT_EQ(r.state.terms, std::vector<std::string>{"love"});
}

// What decides is the number of terms before the ~, here one. Verse 3 stays a hit though it holds
// the excluded loved: exclusion takes away matching words, not whole verses.
TEST(RunSearch, OneTermInAllWordsOrPhraseRunsAsAnyWord) {
  const test::SearchFixture f = Bible();
  for (SearchMode mode : {SearchMode::kAllWords, SearchMode::kPhrase}) {
    const Found r = Search(f, "love ~ loved", mode);
    EXPECT_TRUE(r.outcome.modeChanged);
    EXPECT_EQ(r.outcome.mode, SearchMode::kAnyWord);
    EXPECT_FALSE(r.state.phrase);
    EXPECT_EQ(r.state.hits, (Hits{2, 3, 6, 7}));
  }
  const Found two = Search(f, "god love", SearchMode::kAllWords);
  EXPECT_FALSE(two.outcome.modeChanged);
  EXPECT_EQ(two.outcome.mode, SearchMode::kAllWords);
}

// Verse 2 holds love and God but is no hit, because love is excluded and nothing else there fits
// lov*. Verse 6 counts loveth and God twice, verse 9 God and loved: 5 words.
TEST(RunSearch, StateOfASuccessfulSearch) {
  const test::SearchFixture f = Bible();
  const Found r = Search(f, "Lov* God ~ love", SearchMode::kAllWords);
  EXPECT_EQ(r.state.highlightQuery, "lov* god");
  EXPECT_EQ(r.state.terms, (std::vector<std::string>{"lov*", "god"}));
  EXPECT_EQ(r.state.excluded.Words(), std::vector<std::string>{"love"});
  EXPECT_EQ(r.state.hits, (Hits{6, 9}));
  EXPECT_EQ(CountsText(r.outcome.counts, "words", "verses"), "5 words, 2 verses, ");
}

// The engine may count in neighbouring verses laid end to end; a term or an
// excluded word that holds two blanks (which only the query never gives)
// must still see each verse alone.
TEST(CombineAndCount, NothingMatchesAcrossTwoVerses) {
  const test::SearchFixture f({"x a", "a x", "a a"});
  struct Case {
    std::vector<std::string> terms;
    std::vector<std::string> excluded;
    int words;
  };
  // With a blank on both sides of each verse, "x a" and "a x" laid end to end hold "a  a" at the
  // seam, which must count 0. In the last case x* gives 2 and *a gives 4. The hits come from the
  // marks, so all three verses stay hits even at 0 words.
  const Case cases[] = {
      {{"a"}, {}, 4},
      {{"a  a"}, {}, 0},
      {{"a"}, {"a  a"}, 4},
      {{"x*", "*a"}, {"a  a"}, 6},
  };
  for (const Case& c : cases) {
    SearchState state;
    state.excluded = ExcludedWords(c.excluded);
    const SearchCounts counts = CombineAndCount(SearchMode::kAnyWord, {VerseMarks{1, 1, 1}}, c.terms,
                                                nullptr, f.Version(), f.Page(), state);
    EXPECT_EQ(counts.wordCount, c.words) << c.terms[0];
    EXPECT_EQ(state.hits, (Hits{0, 1, 2})) << c.terms[0];
  }
}

// lov* becomes the words of the version that fit it, and love, which arrives twice, is kept once.
// Pruning keeps the words that fit one of the given terms: loved for *ed, loveth for *eth. With no
// terms, nothing is kept.
TEST(ExcludedWords, ExpandSortedWithoutDuplicatesThenPrune) {
  const test::SearchFixture f = Bible();
  ExcludedWords list;
  list.ExpandExcluded({"lov*", "love", "the"}, f.Version());
  EXPECT_EQ(list.Words(), (std::vector<std::string>{"love", "loved", "lovely", "loveth", "the"}));
  EXPECT_TRUE(list.IsExcluded("loved"));
  EXPECT_FALSE(list.IsExcluded("lov"));
  list.PruneExcluded({"*ed", "*eth"});
  EXPECT_EQ(list.Words(), (std::vector<std::string>{"loved", "loveth"}));
  list.PruneExcluded({});
  EXPECT_TRUE(list.Empty());
}

// After a match the search goes on at its last word, so "a b a" is found in "a b a b a" at words 0
// and 2. A phrase of one word would never move on that way, hence its step of one.
TEST(CountPhrase, OverlappingMatchesShareTheirLastWord) {
  const ExcludedWords none;
  const ExcludedWords theExcluded(std::vector<std::string>{"the"});
  struct Case {
    std::string phrase, verse;
    const ExcludedWords* excluded;
    int count;
  };
  const Case cases[] = {
      {"a a", "a a a", &none, 2},
      {"a a", "a a a a", &none, 3},
      {"a b a", "a b a b a", &none, 2},
      {"lov* god", "we love god and loved god", &none, 2},
      {"a b", "a", &none, 0},
      {"in the", "in the beginning", &none, 1},
      // An excluded phrase word matches only an excluded verse word.
      {"in the", "in the beginning", &theExcluded, 1},
      {"in the", "in a beginning", &theExcluded, 0},
      {"a", "a a", &none, 2},  // a one-word phrase moves on by one
      {"", "a", &none, 0},
  };
  for (const Case& c : cases) {
    // Phrase and verse must be split with the same list: an excluded word becomes an empty one on
    // both sides, and empty matches empty.
    const PhraseMatcher matcher(SplitWords(c.phrase, *c.excluded));
    EXPECT_EQ(matcher.Count(SplitWords(c.verse, *c.excluded)), c.count) << c.phrase << " in " << c.verse;
  }
}

TEST(SplitWords, BlanksEndWordsAndExcludedWordsBecomeEmpty) {
  const ExcludedWords excluded(std::vector<std::string>{"b"});
  // The second blank gives the first empty word, the excluded b the other; the result does not
  // tell them apart.
  EXPECT_EQ(SplitWords("a  b c", excluded), (std::vector<std::string_view>{"a", "", "", "c"}));
  EXPECT_EQ(SplitWords("", excluded), std::vector<std::string_view>{""});
}

TEST(SearchStateSnapshot, WipePutsTheSavedStateBackOnlyWhenAsked) {
  const CodePage cp(1252);
  SearchState state;
  state.ResetForSearch(1, SearchMode::kPhrase, "in the ~ beginning", cp);
  state.excluded.Add("then");
  state.hits = {4, 5};
  state.terms = {"in", "the"};
  for (bool restore : {true, false}) {
    SearchState target = state;
    // Must be made before the reset, or it would save the new search's state. hits and terms come
    // out the same with and without restoring, since the reset does not touch them.
    SearchStateSnapshot snapshot(target, "Results", "KJV [Genesis]");
    target.ResetForSearch(2, SearchMode::kAnyWord, "love", cp);
    target.excluded.Add("loved");
    snapshot.Wipe(restore);
    EXPECT_TRUE(snapshot.excludedWords.Empty());
    EXPECT_EQ(snapshot.caption, "Results");
    EXPECT_EQ(snapshot.statusText, "KJV [Genesis]");
    EXPECT_EQ(target.phrase, restore) << restore;
    EXPECT_EQ(target.versionSlot, restore ? 1 : 2);
    EXPECT_EQ(target.highlightQuery, restore ? "in the" : "love");
    EXPECT_EQ(target.excluded, restore ? state.excluded : ExcludedWords(std::vector<std::string>{"loved"}));
    EXPECT_EQ(target.hits, state.hits);
    EXPECT_EQ(target.terms, state.terms);
  }
}

// Another program writes other texts of the same size into the module after
// it was opened: the search fails instead of reporting from a mix of the two.
TEST(RunSearch, FileRewrittenInPlaceFailsTheSearch) {
  for (const test::InPlaceRewrite how : test::kInPlaceRewrites) {
    SCOPED_TRACE(int(how));
    const test::SearchFixture f = Bible();
    ASSERT_EQ(Search(f, "love", SearchMode::kAnyWord).state.hits, (Hits{2, 3, 6, 7}));
    test::RewriteInPlace(f.File(), test::WithOtherVerseTexts(ReadWholeFile(f.File())), how);
    for (const SearchMode mode : {SearchMode::kAnyWord, SearchMode::kPhrase}) {
      // Each mode has its own try, so the second search must fail as well: the change is not
      // forgotten once reported. An exception of another type is not caught here and fails the
      // test.
      try {
        Search(f, "god love", mode);
        ADD_FAILURE() << "searched a changed file";
      } catch (const VblError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::kIo);
      }
    }
  }
}

}  // namespace
}  // namespace vbl
