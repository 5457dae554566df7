// The Copier's whole-Bible copy to the clipboard in the program (offscreen):
// the Copy button with the progress window and the Escape watch, beside the
// core's copy of the same range that `vbl copy` runs, as the baseline. The
// program's copy should stay within twice the baseline: the progress window
// and the event passes for Escape are paced, not run for every verse.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>

#include "core/app/programdata.h"
#include "core/copier/copyitems.h"
#include "ui/copier/copierdialog.h"
#include "ui/frame/mainwindow.h"

#include "support/bundledprogram.h"

namespace {

struct Fixture {
  vbl::ProgramData data;
  vbl::ui::CopierDialog* copier = nullptr;
  int kjv = 0;
};

Fixture* g_fixture = nullptr;

void BM_CoreCopyOfTheWholeBible(benchmark::State& state) {
  const vbl::BibleVersion& version = *g_fixture->data.versions[size_t(g_fixture->kjv)];
  size_t bytes = 0;
  for (auto _ : state) {
    const auto text = vbl::CopyBibleRange(version, g_fixture->data.maps, g_fixture->data.languages, g_fixture->data.codePage,
                                          version.FirstVerseNumber(), version.LastVerseNumber(), 1);
    bytes = text->size();
    benchmark::DoNotOptimize(text->data());
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_CoreCopyOfTheWholeBible)->Unit(benchmark::kMillisecond);

void BM_CopierCopyOfTheWholeBibleToTheClipboard(benchmark::State& state) {
  vbl::ui::CopierDialog& copier = *g_fixture->copier;
  copier.destinationButtons[0]->setChecked(true);
  for (auto _ : state) {
    copier.okButton->click();
  }
  state.counters["bytes"] = double(QApplication::clipboard()->text().size());
}
BENCHMARK(BM_CopierCopyOfTheWholeBibleToTheClipboard)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture fixture;
  const auto frame = vbl::bench::ShowBundledProgram(fixture.data);
  fixture.kjv = vbl::bench::VersionSlotOf(fixture.data, "KJV");
  fixture.copier = vbl::ui::CopierDialog::Install(fixture.data, *frame);
  frame->OpenVersionWindow(fixture.kjv, 0);
  if (!fixture.copier->PrepareToShow()) return 1;  // the whole version
  fixture.copier->show();
  QApplication::processEvents();
  g_fixture = &fixture;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fixture.copier->hide();
  frame->close();
  return 0;
}
