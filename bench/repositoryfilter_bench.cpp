// Listing a repository of 2,000 modules and filtering it as the user types:
// each keystroke filters the whole list again by language, kind and the
// text typed so far (the budget is 50 ms a keystroke). Beside it, reading
// the 2,000 conf texts, as a refresh and the list's first showing do.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "repository/repositorymodule.h"

namespace {

constexpr int kModules = 2000;

std::vector<std::string> ConfTexts() {
  const char* drivers[] = {"zText", "zCom", "zLD", "RawGenBook", "RawText"};
  const char* languages[] = {"en", "de", "fr", "es", "grc", "he", "zh", "ru"};
  std::vector<std::string> texts;
  for (int i = 0; i < kModules; ++i) {
    const std::string name = "Module" + std::to_string(i);
    texts.push_back("[" + name + "]\nDataPath=./modules/texts/ztext/" + name + "/\nModDrv=" + drivers[i % 5] +
                    "\nLang=" + languages[i % 8] + "\nVersion=1." + std::to_string(i % 13) +
                    "\nDescription=" + (i % 7 == 0 ? "King James Version with Strong's numbers " : "A translation ") +
                    std::to_string(i) + "\nInstallSize=" + std::to_string(1000 + i) +
                    "\nAbout=A long text about the module, as repositories give, \\\nrunning over lines.\n");
  }
  return texts;
}

void BM_ReadTwoThousandConfs(benchmark::State& state) {
  const std::vector<std::string> texts = ConfTexts();
  for (auto _ : state) {
    std::vector<vbl::RepositoryModule> modules;
    modules.reserve(texts.size());
    for (const std::string& t : texts) modules.push_back(vbl::ParseModuleConf(t, "bench.conf"));
    benchmark::DoNotOptimize(modules.data());
  }
}
BENCHMARK(BM_ReadTwoThousandConfs)->Unit(benchmark::kMillisecond);

// One iteration is one keystroke of "king james", typed over and over: the
// reported time is the time a keystroke takes (Arg 1: with a language set).
void BM_FilterAsTyped(benchmark::State& state) {
  std::vector<vbl::RepositoryModule> modules;
  for (const std::string& t : ConfTexts()) modules.push_back(vbl::ParseModuleConf(t, "bench.conf"));
  const std::string typed = "king james";
  size_t keys = 0;
  for (auto _ : state) {
    keys = keys % typed.size() + 1;
    auto shown = vbl::FilterModules(modules, state.range(0) ? "en" : "", std::nullopt, typed.substr(0, keys));
    benchmark::DoNotOptimize(shown.data());
  }
}
BENCHMARK(BM_FilterAsTyped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
