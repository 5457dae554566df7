// One rendering of a text window on the bundled KJV, offscreen: a jump to a
// new position (read the verses that fit, build the page, load and lay it
// out, count the verse starts) and a Page Down, beside the core-only part
// (reading the verses and building the page's rich text) as a baseline.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <cstdlib>
#include <filesystem>

#include "core/app/programdata.h"
#include "core/pages/pagebuilder.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/views/textwindow.h"

#include "support/bundledprogram.h"

namespace {

struct Fixture {
  vbl::ProgramData data;
  vbl::ui::MainWindow* frame = nullptr;
  vbl::ui::TextWindow* window = nullptr;
  int kjv = 0;
};

Fixture* g_fixture = nullptr;

// Makes the versions named the compare list, as the Options dialog holds it.
void ChooseCompareList(std::initializer_list<std::string_view> abbreviations) {
  QListWidget* list = g_fixture->frame->Options()->compareVersionsList;
  for (int slot = 0; slot < list->count(); ++slot) list->item(slot)->setSelected(false);
  for (std::string_view abbreviation : abbreviations) {
    list->item(vbl::bench::VersionSlotOf(g_fixture->data, abbreviation))->setSelected(true);
  }
}

void BM_RenderAtNewPosition(benchmark::State& state) {
  vbl::ui::TextWindow& window = *g_fixture->window;
  int position = 0;
  for (auto _ : state) {
    position = (position + 977) % 31000;
    window.SetPosition(position);
  }
  state.counters["verses"] = window.PageStep() + 1;
}
BENCHMARK(BM_RenderAtNewPosition)->Unit(benchmark::kMillisecond);

void BM_PageDown(benchmark::State& state) {
  vbl::ui::TextWindow& window = *g_fixture->window;
  window.SetPosition(0);
  for (auto _ : state) {
    if (window.Position() > 30000) window.SetPosition(0);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    window.OnPaneKeyPress(&press);
  }
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond);

// A window that grows from small to large renders with the small window's
// page size first and adds verses until the large one is full.
void BM_RenderAfterGrowing(benchmark::State& state) {
  vbl::ui::TextWindow& window = *g_fixture->window;
  auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget());
  window.SetPosition(1000);
  for (auto _ : state) {
    state.PauseTiming();
    sub->resize(300, 150);
    state.ResumeTiming();
    sub->resize(850, 650);
  }
  state.counters["verses"] = window.PageStep() + 1;
  sub->resize(600, 500);
}
BENCHMARK(BM_RenderAfterGrowing)->Unit(benchmark::kMillisecond);

// A page of parallel columns: three bundled versions (KJV, RV 1909 and the
// WEB, whose map differs) side by side, as many rows as fill the pane.
void BM_ParallelColumnsAtNewPosition(benchmark::State& state) {
  vbl::ui::TextWindow& window = *g_fixture->window;
  ChooseCompareList({"KJV", "RV09", "WEB"});
  window.ToggleParallelColumns();
  int position = 0;
  for (auto _ : state) {
    position = (position + 977) % 31000;
    window.SetPosition(position);
  }
  state.counters["rows"] = window.PageStep() + 1;
  window.ToggleParallelColumns();
}
BENCHMARK(BM_ParallelColumnsAtNewPosition)->Unit(benchmark::kMillisecond);

void BM_ParallelColumnsPageDown(benchmark::State& state) {
  vbl::ui::TextWindow& window = *g_fixture->window;
  ChooseCompareList({"KJV", "RV09", "WEB"});
  window.ToggleParallelColumns();
  window.SetPosition(0);
  for (auto _ : state) {
    if (window.Position() > 30000) window.SetPosition(0);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    window.OnPaneKeyPress(&press);
  }
  window.ToggleParallelColumns();
}
BENCHMARK(BM_ParallelColumnsPageDown)->Unit(benchmark::kMillisecond);

// Every script at once: the KJV beside the Greek New Testament and the Hebrew
// Bible (UTF-8, their own map with its sync references, the Hebrew column
// right to left in its own font), at positions in both Testaments; beside
// BM_ParallelColumnsAtNewPosition.
void BM_ParallelGreekEnglishHebrew(benchmark::State& state) {
  vbl::ui::TextWindow& window = *g_fixture->window;
  ChooseCompareList({"SBL", "KJV", "WLC"});
  window.ToggleParallelColumns();
  int position = 0;
  for (auto _ : state) {
    position = (position + 977) % 31000;
    window.SetPosition(position);
  }
  state.counters["rows"] = window.PageStep() + 1;
  window.ToggleParallelColumns();
}
BENCHMARK(BM_ParallelGreekEnglishHebrew)->Unit(benchmark::kMillisecond);

// Back and Forward between two places: one step each, to set beside a jump
// to a new position (BM_RenderAtNewPosition).
void BM_HistoryStep(benchmark::State& state) {
  vbl::ui::TextWindow& window = *g_fixture->window;
  window.SetPosition(1000);
  window.JumpTo(20000);
  bool back = true;
  for (auto _ : state) {
    if (back) {
      window.GoBack();
    } else {
      window.GoForward();
    }
    back = !back;
  }
}
BENCHMARK(BM_HistoryStep)->Unit(benchmark::kMillisecond);

// Baseline: the same page without the widget (verses read, rich text built).
void BM_BuildPageOnly(benchmark::State& state) {
  const vbl::BibleVersion& version = *g_fixture->data.versions[size_t(g_fixture->kjv)];
  const int verses = g_fixture->window->PageStep() + 2;
  int position = 0;
  for (auto _ : state) {
    position = (position + 977) % 31000;
    vbl::PageBuilder page{vbl::PageFont{}};
    for (int v = position; v < position + verses; ++v) {
      page.AppendVerse("Genesis 1:1", 2, version.ReadVerseText(v));
    }
    benchmark::DoNotOptimize(page.Rtf());
  }
}
BENCHMARK(BM_BuildPageOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture fixture;
  const auto frame = vbl::bench::ShowBundledProgram(fixture.data);
  fixture.kjv = vbl::bench::VersionSlotOf(fixture.data, "KJV");
  fixture.frame = frame.get();
  // The compare list is the Options dialog's, as in the program.
  frame->SetOptions(new vbl::ui::OptionsDialog(fixture.data, *frame));
  fixture.window = qobject_cast<vbl::ui::TextWindow*>(frame->OpenVersionWindow(fixture.kjv, 0));
  qobject_cast<QMdiSubWindow*>(fixture.window->parentWidget())->resize(600, 500);
  QApplication::processEvents();
  g_fixture = &fixture;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  frame->close();
  return 0;
}
