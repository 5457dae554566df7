// Reading a page of rich text as the results window reloads it after every
// added verse, beside a plain scan of the same bytes for control characters:
// the ratio shows what parsing costs above touching the bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/base/codepage.h"
#include "core/rtf/rtfreader.h"

namespace {

// A results page of `verses` verses with highlighted matches and italics.
std::string ResultsPage(int verses) {
  std::string page =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\fi-300\\li360\\ri60\\f0\\fs20 ";
  for (int v = 0; v < verses; ++v) {
    page += "{\\b John 3:" + std::to_string(v + 1) +
            "} \xA0" "For God so {\\cf1\\b loved} the world, that he gave his only begotten "
            "{\\i Son,} that whosoever {\\cf1\\b believeth} in him should not perish, but have "
            "everlasting life. \\par ";
  }
  return page + "}";
}

void BM_ReadResultsPage(benchmark::State& state) {
  const std::string page = ResultsPage(int(state.range(0)));
  const vbl::CodePage codePage(1252);
  const vbl::RtfReader reader(codePage);
  for (auto _ : state) benchmark::DoNotOptimize(reader.Read(page));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_ReadResultsPage)->Arg(10)->Arg(40);

void BM_ScanBaseline(benchmark::State& state) {
  const std::string page = ResultsPage(int(state.range(0)));
  for (auto _ : state) {
    size_t controls = 0;
    for (char c : page) controls += (c == '\\' || c == '{' || c == '}');
    benchmark::DoNotOptimize(controls);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_ScanBaseline)->Arg(10)->Arg(40);

}  // namespace
