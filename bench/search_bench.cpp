// Searches of the bundled KJV through the whole engine (query parsing,
// excluded words, CollectVerses, CombineAndCount), beside a baseline that
// reads and normalises every verse, which is what a search would cost
// without the word index. Counters: the candidate verses read and the hits.
//
// The data directory is VERBALUMEN_DATA, else the build's bin folder next to
// the bench folder (where the build writes the bundled data).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/base/codepage.h"
#include "core/base/files.h"
#include "core/maps/versemaps.h"
#include "core/modules/moduleheader.h"
#include "core/modules/bibleversion.h"
#include "core/search/markhittext.h"
#include "core/search/normalisetext.h"
#include "core/search/runsearch.h"
#include "core/search/searchtextform.h"

namespace {

std::filesystem::path DataDirectory() {
  // A variable that is set but empty still wins, since getenv then returns a pointer to an empty
  // string and not null.
  if (const char* env = std::getenv("VERBALUMEN_DATA")) return env;
  // Linux only: the link leads to the running program, the first parent_path drops its file name
  // and the second its folder, so /build/bench/search_bench gives /build/bin.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
}

// A bundled version loaded once for the whole run: the KJV (code page 1252)
// and the SBL Greek New Testament (UTF-8).
class Bundled {
 public:
  static Bundled& Get(const char* file = "kjv.dat") {
    static std::map<std::string, std::unique_ptr<Bundled>> loaded;
    std::unique_ptr<Bundled>& slot = loaded[file];
    if (!slot) slot.reset(new Bundled(file));
    return *slot;
  }
  const vbl::BibleVersion* Version() const { return m_version.get(); }
  const vbl::CodePage& Page() const { return m_codePage; }
  const std::string& Error() const { return m_error; }

 private:
  explicit Bundled(const std::string& file) {
    try {
      const std::filesystem::path dir = DataDirectory();
      m_maps = vbl::LoadVerseMaps(dir);
      const std::string bytes = vbl::ReadWholeFile(dir / file);
      vbl::ModuleHeader head = vbl::ParseModuleHeader(bytes);
      head.fileName = file;
      m_version = std::make_unique<vbl::BibleVersion>(head, 0);
      m_version->LoadVersionTables(dir, m_maps.LargestVerseCount());
    } catch (const std::exception& e) {
      m_error = "bundled " + file + " not found (build the data or set VERBALUMEN_DATA): " + e.what();
      m_version.reset();
    }
  }
  vbl::CodePage m_codePage{1252};
  vbl::VerseMaps m_maps;
  std::unique_ptr<vbl::BibleVersion> m_version;
  std::string m_error;
};
using Kjv = Bundled;

void SearchVersion(benchmark::State& state, const char* file, const char* query, vbl::SearchMode mode,
                   bool exactMarks) {
  const Bundled& bundled = Bundled::Get(file);
  if (!bundled.Version()) {
    state.SkipWithError(bundled.Error().c_str());
    return;
  }
  const vbl::BibleVersion& version = *bundled.Version();
  const vbl::SearchTextForm form = vbl::SearchTextForm::Of(version, bundled.Page(), exactMarks);
  const std::string input = form.Normalise(query, true);
  vbl::SearchRequest request;
  request.input = input;
  request.mode = mode;
  request.range = {0, version.VerseCount() - 1};
  request.exactMarks = exactMarks;
  vbl::SearchCounts counts;
  for (auto _ : state) {
    vbl::SearchState search;
    search.ResetForSearch(0, mode, input, form);
    counts = vbl::RunSearch(search, version, bundled.Page(), request).counts;
    benchmark::DoNotOptimize(search.hits.data());
  }
  state.counters["read"] = counts.versesRead;
  state.counters["hits"] = counts.verseCount;
  state.counters["words"] = counts.wordCount;
}

void BM_Search(benchmark::State& state, const char* query, vbl::SearchMode mode) {
  SearchVersion(state, "kjv.dat", query, mode, false);
}

// The Greek New Testament beside queries of the same shape on the KJV: a
// very common word (and, the), a rare one, a phrase.
void BM_GreekSearch(benchmark::State& state, const char* query, vbl::SearchMode mode, bool exactMarks) {
  SearchVersion(state, "sblgnt.dat", query, mode, exactMarks);
}

using vbl::SearchMode;
BENCHMARK_CAPTURE(BM_Search, love, "love", SearchMode::kAnyWord)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Search, lov_prefix, "lov*", SearchMode::kAnyWord)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Search, love_infix, "*love*", SearchMode::kAnyWord)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Search, eth_suffix, "*eth", SearchMode::kAnyWord)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Search, faith_hope_all, "faith hope", SearchMode::kAllWords)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Search, faith_hope_charity_any, "faith hope charity", SearchMode::kAnyWord)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Search, in_the_beginning_phrase, "in the beginning", SearchMode::kPhrase)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Search, and_it_came_to_pass_phrase, "and it came to pass", SearchMode::kPhrase)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Search, lov_not_love, "lov* ~ love", SearchMode::kAnyWord)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Search, the, "the", SearchMode::kAnyWord)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Search, and_common, "and", SearchMode::kAnyWord)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Search, rare_word, "shibboleth", SearchMode::kAnyWord)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GreekSearch, kai_common, "καί", SearchMode::kAnyWord, false)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GreekSearch, kai_exact_marks, "καί", SearchMode::kAnyWord, true)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GreekSearch, rare_word, "Γεθσημανί", SearchMode::kAnyWord, false)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GreekSearch, logos_prefix, "λόγ*", SearchMode::kAnyWord, false)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GreekSearch, in_the_beginning_phrase, "ἐν ἀρχῇ", SearchMode::kPhrase, false)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Excluded words with exact marks are found in the candidates' texts (the
// word list holds words without marks): beside lov_not_love on the KJV.
BENCHMARK_CAPTURE(BM_GreekSearch, logos_not_logon_exact_marks, "λόγ* ~ λόγον", SearchMode::kAnyWord, true)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Baseline: every verse read, normalised and lower-cased, as a search
// without the word index would have to.
void BM_ReadAndNormaliseEveryVerse(benchmark::State& state) {
  const Kjv& kjv = Kjv::Get();
  if (!kjv.Version()) {
    state.SkipWithError(kjv.Error().c_str());
    return;
  }
  const vbl::BibleVersion& version = *kjv.Version();
  for (auto _ : state) {
    size_t bytes = 0;
    for (int v = 0; v < version.VerseCount(); ++v) {
      const std::string t = kjv.Page().LowerString(
          vbl::NormaliseText(version.ReadVerseText(version.FirstVerseNumber() + v), true, kjv.Page()));
      // Summing the lengths gives the loop a result that depends on every verse, so the work
      // cannot be dropped.
      bytes += t.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["read"] = version.VerseCount();
}
// Reported in milliseconds, the searches in microseconds: 1 here equals 1,000 there.
BENCHMARK(BM_ReadAndNormaliseEveryVerse)->Unit(benchmark::kMillisecond);

// A page of results: the first 20 hits of "lov*" read and marked.
void BM_MarkPageOfHits(benchmark::State& state) {
  const Kjv& kjv = Kjv::Get();
  if (!kjv.Version()) {
    state.SkipWithError(kjv.Error().c_str());
    return;
  }
  const vbl::BibleVersion& version = *kjv.Version();
  vbl::SearchState search;
  search.ResetForSearch(0, SearchMode::kAnyWord, "lov*", kjv.Page());
  vbl::SearchRequest request;
  request.input = "lov*";
  request.range = {0, version.VerseCount() - 1};
  // Run once before the loop, so only reading and marking the hits is timed.
  vbl::RunSearch(search, version, kjv.Page(), request);
  for (auto _ : state) {
    size_t bytes = 0;
    // The second test stops early when the search found fewer than 20 verses.
    for (size_t k = 0; k < 20 && k < search.hits.size(); ++k) {
      // Hits are offsets from the version's first verse, so hit 0 is FirstVerseNumber() itself.
      const int verse = version.FirstVerseNumber() + search.hits[k];
      bytes += vbl::HitParagraph("Ref", vbl::MarkHitText(version.ReadVerseText(verse), search, kjv.Page())).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
// With no unit given, the time is reported in nanoseconds.
BENCHMARK(BM_MarkPageOfHits);

}  // namespace
