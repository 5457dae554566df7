// What `vbl import sword engKJV2006eb` costs, beside the baseline of building
// the same module from the bundled verse table (`vbl build bible`): reading
// the module through libsword (decompressing its blocks), converting its
// OSIS markup, and the shared writer (word index and file). The import makes
// the same bytes as the build.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "core/base/codepage.h"
#include "core/base/files.h"
#include "core/build/biblebuilder.h"
#include "core/build/mapbuilder.h"
#include "core/build/outputfile.h"
#include "core/import/swordimport.h"
#include "core/import/versemarkup.h"
#include "sword/swordlibrary.h"

namespace {

const std::string kSources = VBL_SOURCE_DIR;
const std::filesystem::path kDataDir = VBL_DATA_DIR;
const std::filesystem::path kSystemSword = "/usr/share/sword";

std::filesystem::path OutFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vbl-import-bench-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  return folder;
}

// Argument 0: kept as UTF-8 (what an import writes); 1: to code page 1252,
// the import as it was before, beside it.
void BM_ImportKjvFromSword(benchmark::State& state) {
  const vbl::CodePage codePage(1252);
  const vbl::SwordLibrary library(kSystemSword);
  vbl::ImportOptions options;
  options.toCodePage = state.range(0) != 0;
  vbl::ImportReport report;
  for (auto _ : state) {
    const auto content = library.Read("engKJV2006eb");
    report = vbl::ImportSwordModule(*content, {kDataDir, OutFolder()}, codePage, options);
  }
  state.counters["verses"] = report.built.verseCount;
  state.counters["words"] = report.built.wordCount;
}
BENCHMARK(BM_ImportKjvFromSword)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The libsword part alone: every raw entry of the KJV.
void BM_ReadKjvThroughLibsword(benchmark::State& state) {
  const vbl::SwordLibrary library(kSystemSword);
  size_t bytes = 0;
  for (auto _ : state) {
    const auto content = library.Read("engKJV2006eb");
    bytes = 0;
    for (const auto& verse : content->verses) bytes += verse.raw.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["raw_bytes"] = double(bytes);
}
BENCHMARK(BM_ReadKjvThroughLibsword)->Unit(benchmark::kMillisecond);

// The markup conversion alone, on entries already read.
void BM_ConvertKjvMarkup(benchmark::State& state) {
  const auto content = vbl::SwordLibrary(kSystemSword).Read("engKJV2006eb");
  for (auto _ : state) {
    size_t bytes = 0;
    for (const auto& verse : content->verses) bytes += vbl::ConvertVerseMarkup(verse.raw, vbl::SourceMarkup::kOsis).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ConvertKjvMarkup)->Unit(benchmark::kMillisecond);

// Baseline: the bundled verse table built and written as the build does.
void BM_BuildKjvFromBundledText(benchmark::State& state) {
  const vbl::CodePage codePage(1252);
  const vbl::VerseMap map = vbl::VerseMap::FromBytes(vbl::ReadWholeFile(kDataDir / "verses0.map"), "verses0.map");
  vbl::BibleOptions options;
  options.names = {"KJV", "King James Version"};
  for (auto _ : state) {
    vbl::TextEncoder encoder(codePage);
    const vbl::BuiltModule built =
        vbl::BuildBible(vbl::SourceLines::FromFile(kSources + "/kjv.tsv"), map, options, encoder);
    vbl::WriteOutputFile(OutFolder() / "kjv.dat", built.bytes);
  }
}
BENCHMARK(BM_BuildKjvFromBundledText)->Unit(benchmark::kMillisecond);

}  // namespace
