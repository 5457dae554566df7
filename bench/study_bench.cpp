// The study layer on the bundled versions: a Strong's number and a lemma
// found through the whole layer (FindStudyHits), beside the word search for
// "love" (the engine's index) as the baseline it should keep up with; and
// reading one page's worth of study records, what a text window with every
// toggle on adds to a page.
//
// The data directory is VERBALUMEN_DATA, else the build's bin folder next to
// the bench folder (where the build writes the bundled data).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/base/codepage.h"
#include "core/base/files.h"
#include "core/maps/versemaps.h"
#include "core/modules/bibleversion.h"
#include "core/modules/moduleheader.h"
#include "core/search/runsearch.h"
#include "core/search/searchtextform.h"
#include "core/study/studysearch.h"

namespace {

std::filesystem::path DataDirectory() {
  if (const char* env = std::getenv("VERBALUMEN_DATA")) return env;
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
}

// A bundled version, loaded once for the whole run.
const vbl::BibleVersion* Bundled(const std::string& file, std::string& error) {
  static std::map<std::string, std::unique_ptr<vbl::BibleVersion>> loaded;
  static vbl::VerseMaps maps;
  std::unique_ptr<vbl::BibleVersion>& slot = loaded[file];
  if (slot) return slot.get();
  try {
    const std::filesystem::path dir = DataDirectory();
    if (maps.Count() == 0) maps = vbl::LoadVerseMaps(dir);
    vbl::ModuleHeader head = vbl::ParseModuleHeader(vbl::ReadWholeFile(dir / file));
    head.fileName = file;
    slot = std::make_unique<vbl::BibleVersion>(head, 0);
    slot->LoadVersionTables(dir, maps.LargestVerseCount());
  } catch (const std::exception& e) {
    error = "bundled " + file + " not found (build the data or set VERBALUMEN_DATA): " + e.what();
    slot.reset();
  }
  return slot.get();
}

void BM_StudySearch(benchmark::State& state, const char* file, const char* term) {
  std::string error;
  const vbl::BibleVersion* version = Bundled(file, error);
  if (!version) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<vbl::StudyTerm> terms = {*vbl::ParseStudyTerm(term)};
  size_t hits = 0, words = 0;
  for (auto _ : state) {
    const std::vector<vbl::StudyHit> found = vbl::FindStudyHits(*version, terms, {0, version->VerseCount() - 1});
    hits = found.size();
    words = 0;
    for (const vbl::StudyHit& hit : found) words += hit.words.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["hits"] = double(hits);
  state.counters["words"] = double(words);
}

// The baseline: the word search of the same version for a word as common.
void BM_WordSearchBaseline(benchmark::State& state, const char* file, const char* query) {
  std::string error;
  const vbl::BibleVersion* version = Bundled(file, error);
  if (!version) {
    state.SkipWithError(error.c_str());
    return;
  }
  const vbl::CodePage page(1252);
  const vbl::SearchTextForm form = vbl::SearchTextForm::Of(*version, page, false);
  const std::string input = form.Normalise(query, true);
  vbl::SearchRequest request;
  request.input = input;
  request.range = {0, version->VerseCount() - 1};
  for (auto _ : state) {
    vbl::SearchState search;
    search.ResetForSearch(0, vbl::SearchMode::kAnyWord, input, form);
    benchmark::DoNotOptimize(vbl::RunSearch(search, *version, page, request).counts.verseCount);
  }
}

// Thirty verses' study records, as a page of a text window reads them.
void BM_ReadPageStudy(benchmark::State& state, const char* file, int firstVerse) {
  std::string error;
  const vbl::BibleVersion* version = Bundled(file, error);
  if (!version) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    for (int n = firstVerse; n < firstVerse + 30; ++n) benchmark::DoNotOptimize(version->ReadVerseStudy(n));
  }
}

BENCHMARK_CAPTURE(BM_StudySearch, kjv_G26, "kjv.dat", "G26")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StudySearch, kjv_H430, "kjv.dat", "H430")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StudySearch, web_G26, "web.dat", "G26")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StudySearch, sblgnt_lemma_agape, "sblgnt.dat", "lemma:ἀγάπη")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StudySearch, wlc_H430, "wlc.dat", "H430")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WordSearchBaseline, kjv_love, "kjv.dat", "love")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadPageStudy, kjv_john3, "kjv.dat", 26120)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadPageStudy, web_matthew5, "web.dat", 23370)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadPageStudy, sblgnt_john3, "sblgnt.dat", 2790)->Unit(benchmark::kMicrosecond);

}  // namespace
