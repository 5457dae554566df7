// The Get modules dialog over a repository of 2,000 modules, as a user sees
// it: opening it (the list read from the last refresh and filled), and one
// keystroke in its filter box (the list filtered again and its rows hidden
// or shown; the budget is 50 ms a keystroke). Beside the core filter of
// repositoryfilter_bench, this is what the widget adds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "core/app/programdata.h"
#include "repository/moduleinstaller.h"
#include "ui/library/getmodulesdialog.h"

namespace {

constexpr int kModules = 2000;

struct Places {
  QTemporaryDir dir;
  vbl::InstallPlaces places;
};

std::unique_ptr<Places> g_places;
std::unique_ptr<vbl::ProgramData> g_data;

// A cached index of 2,000 confs, as a refresh leaves it, for repository "Bench".
void MakeCachedRepository(Places& p) {
  const std::filesystem::path root = p.dir.path().toStdString();
  const char* drivers[] = {"zText", "zCom", "zLD", "RawGenBook", "RawText"};
  const char* languages[] = {"en", "de", "fr", "es", "grc", "he", "zh", "ru"};
  std::filesystem::create_directories(root / "index/mods.d");
  for (int i = 0; i < kModules; ++i) {
    const std::string name = "Module" + std::to_string(i);
    std::ofstream(root / "index/mods.d" / (name + ".conf"))
        << "[" << name << "]\nDataPath=./modules/texts/ztext/" << name << "/\nModDrv=" << drivers[i % 5]
        << "\nLang=" << languages[i % 8] << "\nVersion=1." << i % 13 << "\nDescription="
        << (i % 7 == 0 ? "King James Version with Strong's numbers " : "A translation ") << i
        << "\nInstallSize=" << 1000 + i << "\n";
  }
  std::filesystem::create_directories(root / "cache");
  const std::string tar = "tar -czf '" + (root / "cache/Bench.mods.d.tar.gz").string() + "' -C '" +
                          (root / "index").string() + "' mods.d";
  if (std::system(tar.c_str()) != 0) std::abort();
  p.places.listFile = root / "repositories.conf";
  p.places.cacheDir = root / "cache";
  p.places.swordDir = root / "sword";
  vbl::RepositoryList list = vbl::RepositoryList::Load(p.places.listFile);
  list.Add("Bench", "http://127.0.0.1:9/bench");
  list.SetMasterListUrl("none");
  list.Save();
}

void BM_OpenWithTwoThousandModules(benchmark::State& state) {
  for (auto _ : state) {
    vbl::ui::GetModulesDialog dialog(*g_data, g_places->places, vbl::DownloadPolicy());
    benchmark::DoNotOptimize(dialog.ModuleList()->topLevelItemCount());
  }
}
BENCHMARK(BM_OpenWithTwoThousandModules)->Unit(benchmark::kMillisecond);

// One iteration is one keystroke of "king james" typed over and over into
// the shown dialog's filter box, its rows laid out again.
void BM_FilterKeystroke(benchmark::State& state) {
  vbl::ui::GetModulesDialog dialog(*g_data, g_places->places, vbl::DownloadPolicy());
  dialog.show();
  QApplication::processEvents();
  const QString typed = QStringLiteral("king james");
  qsizetype keys = 0;
  for (auto _ : state) {
    keys = keys % typed.size() + 1;
    dialog.FilterEdit()->setText(typed.left(keys));
    QApplication::processEvents();
  }
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  g_places = std::make_unique<Places>();
  MakeCachedRepository(*g_places);
  g_data = std::make_unique<vbl::ProgramData>();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_data.reset();
  g_places.reset();
  return 0;
}
