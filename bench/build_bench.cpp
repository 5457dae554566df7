// What `vbl build bible` costs on a whole Bible: building the KJV module from
// its verse table (31,102 verses), beside a baseline that only splits the
// table, converts the texts to the code page and normalises them, which every
// build must do before it can index a word. The gap is the word index:
// collecting, sorting and writing the words and their postings.
#include <benchmark/benchmark.h>

#include "core/base/codepage.h"
#include "core/base/files.h"
#include "core/build/biblebuilder.h"
#include "core/build/mapbuilder.h"
#include "core/search/normalisetext.h"

namespace {

const std::string kSources = VBL_SOURCE_DIR;

struct Kjv {
  std::string table = vbl::ReadWholeFile(kSources + "/kjv.tsv");
  vbl::VerseMap map = vbl::VerseMap::FromBytes(
      vbl::BuildMap(vbl::SourceLines(vbl::ReadWholeFile(kSources + "/kjv-versification.tsv"),
                                     "kjv-versification.tsv")),
      "verses0.map");
};

const Kjv& Sources() {
  static const Kjv kjv;
  return kjv;
}

void BM_BuildKjvModule(benchmark::State& state) {
  const Kjv& kjv = Sources();
  const vbl::CodePage codePage(1252);
  vbl::BibleOptions options;
  options.names = {"KJV", "King James Version"};
  vbl::BuiltModule built;
  for (auto _ : state) {
    vbl::TextEncoder encoder(codePage);
    built = vbl::BuildBible(vbl::SourceLines(kjv.table, "kjv.tsv"), kjv.map, options, encoder);
    benchmark::DoNotOptimize(built.bytes.data());
  }
  state.counters["verses"] = built.verseCount;
  state.counters["words"] = built.wordCount;
  state.counters["postings"] = double(built.postingCount);
  state.counters["module_bytes"] = double(built.bytes.size());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kjv.table.size()));
}
BENCHMARK(BM_BuildKjvModule)->Unit(benchmark::kMillisecond);

// Baseline: the same source read, encoded and normalised, but not indexed.
void BM_EncodeAndNormaliseKjvTexts(benchmark::State& state) {
  const Kjv& kjv = Sources();
  const vbl::CodePage codePage(1252);
  for (auto _ : state) {
    vbl::TextEncoder encoder(codePage);
    const vbl::SourceLines source(kjv.table, "kjv.tsv");
    size_t length = 0;
    for (const vbl::SourceLine& line : source.Lines()) {
      const auto fields = source.Fields(line, 4);
      length += codePage.LowerString(vbl::NormaliseText(encoder.Encode(source, line, fields[3]), true, codePage)).size();
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kjv.table.size()));
}
BENCHMARK(BM_EncodeAndNormaliseKjvTexts)->Unit(benchmark::kMillisecond);

}  // namespace
