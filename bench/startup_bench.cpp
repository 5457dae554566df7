// What a vbl command pays before it does its work: loading the bundled data
// directory as far as the command needs it (ref: no version opened; show,
// copy, modules: versions opened for texts), and the pieces of that load that
// run on every start: parsing a verse map and making the code page.
//
// The data directory is VERBALUMEN_DATA, else the build's bin folder next to
// the bench folder (where the build writes the bundled data).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app/dataloader.h"
#include "core/base/codepage.h"
#include "core/base/files.h"
#include "core/maps/versemap.h"

namespace {

std::filesystem::path DataDirectory() {
  if (const char* env = std::getenv("VERBALUMEN_DATA")) return env;
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
}

void BM_ParseVerseMap(benchmark::State& state) {
  const std::string bytes = vbl::ReadWholeFile(DataDirectory() / "verses0.map");
  for (auto _ : state) {
    vbl::VerseMap map = vbl::VerseMap::FromBytes(bytes, "verses0.map");
    benchmark::DoNotOptimize(map);
  }
  state.counters["verses"] = double(bytes.size() / vbl::kVerseRecordSize);
}
BENCHMARK(BM_ParseVerseMap)->Unit(benchmark::kMicrosecond);

void BM_MakeCodePage(benchmark::State& state) {
  for (auto _ : state) {
    vbl::CodePage page(int(state.range(0)));
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_MakeCodePage)->Arg(1250)->Arg(1251)->Arg(1252)->Unit(benchmark::kMicrosecond);

void LoadData(benchmark::State& state, vbl::VersionTables tables) {
  const std::filesystem::path dir = DataDirectory();
  for (auto _ : state) {
    vbl::ProgramData data;
    vbl::LoadDataDirectory(data, dir, {}, tables);
    if (data.versions.empty()) {
      state.SkipWithError("no version loaded (build the data or set VERBALUMEN_DATA)");
      return;
    }
    benchmark::DoNotOptimize(data);
  }
}
void BM_LoadDataDirectory_SlotsOnly(benchmark::State& state) { LoadData(state, vbl::VersionTables::kSlotsOnly); }
void BM_LoadDataDirectory_Texts(benchmark::State& state) { LoadData(state, vbl::VersionTables::kTexts); }
BENCHMARK(BM_LoadDataDirectory_SlotsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDataDirectory_Texts)->Unit(benchmark::kMicrosecond);

}  // namespace
