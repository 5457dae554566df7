// The user's marks on the hot paths: a text window of the bundled KJV drawn
// at new positions with 5,000 highlights and labels in the version, beside
// the same window without marks; and exporting a note set of 10,000 notes
// in each open form.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/app/programdata.h"
#include "core/exchange/noteexchange.h"
#include "core/exchange/referencenaming.h"
#include "core/notes/notestore.h"
#include "ui/frame/mainwindow.h"
#include "ui/views/textwindow.h"

#include "support/bundledprogram.h"

namespace {

constexpr int kHighlights = 5000;
constexpr int kNotes = 10000;

struct Fixture {
  vbl::ProgramData data;
  vbl::ui::TextWindow* window = nullptr;
  std::filesystem::path folder;  // the note set's, removed at the end
};

Fixture* g_fixture = nullptr;

// Every sixth verse of the KJV highlighted, every other one of them also
// labelled, as a reader who marks much would have them.
vbl::MarkSet ManyMarks(const vbl::ProgramData& data, int slot) {
  vbl::MarkSet marks;
  marks.SetLabel("Promises", "#90caf9");
  const vbl::BibleVersion& version = *data.versions[size_t(slot)];
  const vbl::VerseMap& map = data.MapOf(slot);
  for (int i = 0; i < kHighlights; ++i) {
    vbl::VerseMark mark;
    mark.map = version.MapNumber();
    mark.verse = map.VerseRefAt(version.FirstVerseNumber() + 6 * i);
    marks.Highlight(mark, "#fff176");
    if (i % 2 == 0) marks.AddLabelTo(mark, "Promises");
  }
  return marks;
}

void RenderAtNewPositions(benchmark::State& state) {
  vbl::ui::TextWindow& window = *g_fixture->window;
  int position = 0;
  for (auto _ : state) {
    position = (position + 977) % 31000;
    window.SetPosition(position);
  }
  state.counters["verses"] = window.PageStep() + 1;
}

void BM_RenderWithoutMarks(benchmark::State& state) {
  g_fixture->data.marks = vbl::MarkSet();
  RenderAtNewPositions(state);
}
BENCHMARK(BM_RenderWithoutMarks)->Unit(benchmark::kMillisecond);

void BM_RenderWith5000Highlights(benchmark::State& state) {
  g_fixture->data.marks = ManyMarks(g_fixture->data, g_fixture->window->VersionSlot());
  RenderAtNewPositions(state);
  g_fixture->data.marks = vbl::MarkSet();
}
BENCHMARK(BM_RenderWith5000Highlights)->Unit(benchmark::kMillisecond);

// The core part of the page with marks: picking the page's marks from the
// 5,000, as the painter does before it paints.
void BM_PlaceMarksOfAPage(benchmark::State& state) {
  const int slot = g_fixture->window->VersionSlot();
  const vbl::MarkSet marks = ManyMarks(g_fixture->data, slot);
  const int map = g_fixture->data.versions[size_t(slot)]->MapNumber();
  int position = 0;
  for (auto _ : state) {
    position = (position + 977) % 31000;
    benchmark::DoNotOptimize(marks.MarksIn(g_fixture->data.maps, map, position, position + 15));
  }
}
BENCHMARK(BM_PlaceMarksOfAPage)->Unit(benchmark::kMillisecond);

void BM_ExportTenThousandNotes(benchmark::State& state) {
  const auto format = vbl::ExchangeFormat(state.range(0));
  const vbl::NoteStore store = vbl::NoteStore::OpenNoteSetForReading(g_fixture->folder / "many.nts");
  const vbl::ReferenceNaming naming(g_fixture->data.languages, g_fixture->data.codePage);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        vbl::ExportNotes(store, format, g_fixture->data.maps.Map(0), naming, g_fixture->data.codePage, "Many notes"));
  }
  state.counters["notes"] = kNotes;
}
BENCHMARK(BM_ExportTenThousandNotes)
    ->Arg(int(vbl::ExchangeFormat::kCsv))
    ->Arg(int(vbl::ExchangeFormat::kMarkdown))
    ->Arg(int(vbl::ExchangeFormat::kOsis))
    ->Unit(benchmark::kMillisecond);

// A note set with a note of a few lines on each of the first 10,000 verses.
void WriteManyNotes(const std::filesystem::path& path, int verseCount) {
  vbl::NoteStore store = vbl::NoteStore::CreateNoteSet(path, verseCount, vbl::FileSink::System(), vbl::TextEncoding::kUtf8);
  std::map<int, std::string> notes;
  for (int verse = 0; verse < kNotes; ++verse) {
    notes[verse] = "Note " + std::to_string(verse) + ": a thought on this verse,\r\nand a second line \"quoted\" & <marked>.";
  }
  store.SaveNotes(notes);
}

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture fixture;
  const auto frame = vbl::bench::ShowBundledProgram(fixture.data);
  const int kjv = vbl::bench::VersionSlotOf(fixture.data, "KJV");
  fixture.window = qobject_cast<vbl::ui::TextWindow*>(frame->OpenVersionWindow(kjv, 0));
  qobject_cast<QMdiSubWindow*>(fixture.window->parentWidget())->resize(600, 500);
  QApplication::processEvents();
  std::string folder = (std::filesystem::temp_directory_path() / "vbl-marks-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  fixture.folder = folder;
  WriteManyNotes(fixture.folder / "many.nts", fixture.data.maps.Map(0).VerseCount());
  g_fixture = &fixture;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(fixture.folder);
  frame->close();
  return 0;
}
