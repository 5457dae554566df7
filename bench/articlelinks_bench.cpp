// Nave's largest article ("JESUS, THE CHRIST", about 52 KB and 2,000
// references) shown in a library window offscreen: read, turned into a
// document, its references and "See" topics found and shown as links, and
// painted: to the end of the first paint, laid out in steps to its end, and
// laid out whole at once; beside the scan alone (core) and the pane without
// links, as baselines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "core/app/programdata.h"
#include "core/library/librarybook.h"
#include "core/library/topiclinks.h"
#include "core/refs/referencelinks.h"
#include "core/rtf/rtfreader.h"
#include "ui/frame/mainwindow.h"
#include "ui/library/librarywindow.h"
#include "ui/views/panelinks.h"
#include "ui/views/richtextview.h"

#include "support/bundledprogram.h"

namespace {

using vbl::ui::RichTextView;

constexpr const char* kTopic = "JESUS, THE CHRIST";

struct Fixture {
  vbl::ProgramData data;
  vbl::ui::LibraryWindow* window = nullptr;
  int topic = -1;
  std::string articleText;  // the article's plain text, code page bytes
};

Fixture* g_fixture = nullptr;

// Counts the paint events of a widget.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// Shown: from the request to the end of the pane's first paint (the first
// page laid out and drawn, links included); the rest of the article is laid
// out later, from the event loop.
void BM_ShowArticleToFirstPaint(benchmark::State& state) {
  QWidget* viewport = g_fixture->window->textView->viewport();
  PaintCounter counter(viewport);
  for (auto _ : state) {
    g_fixture->window->ShowArticle(g_fixture->topic);
    viewport->repaint();
  }
  state.counters["paints"] = benchmark::Counter(double(counter.paints), benchmark::Counter::kAvgIterations);
  state.counters["links"] = double(g_fixture->window->links->Links().size());
}
BENCHMARK(BM_ShowArticleToFirstPaint)->Unit(benchmark::kMillisecond);

// Shown and then laid out to its end from the event loop, as the program
// does it: the time is all of it, idle waits between the steps included;
// longest_step is the longest pass of the event loop, the pane frozen.
void BM_ShowArticleThenLayOutInSteps(benchmark::State& state) {
  RichTextView* pane = g_fixture->window->textView;
  double longest = 0;
  double steps = 0;
  for (auto _ : state) {
    g_fixture->window->ShowArticle(g_fixture->topic);
    pane->viewport()->repaint();
    // The last block has lines once the layout has reached it.
    while (pane->document()->lastBlock().layout()->lineCount() == 0) {
      const auto start = std::chrono::steady_clock::now();
      QCoreApplication::processEvents();
      const std::chrono::duration<double, std::milli> pass = std::chrono::steady_clock::now() - start;
      longest = std::max(longest, pass.count());
      steps += 1;
    }
  }
  state.counters["longest_step_ms"] = longest;
  state.counters["passes"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShowArticleThenLayOutInSteps)->Unit(benchmark::kMillisecond);

// Shown and laid out whole at once, as a question about its lines asks.
void BM_ShowArticleWithLinks(benchmark::State& state) {
  for (auto _ : state) {
    g_fixture->window->ShowArticle(g_fixture->topic);
    benchmark::DoNotOptimize(g_fixture->window->textView->LineCount());  // laid out whole
  }
  state.counters["links"] = double(g_fixture->window->links->Links().size());
}
BENCHMARK(BM_ShowArticleWithLinks)->Unit(benchmark::kMillisecond);

// The same article in a bare pane, without links: the baseline.
void BM_ShowArticleWithoutLinks(benchmark::State& state) {
  vbl::ui::RichTextView pane(g_fixture->data.codePage);
  pane.resize(g_fixture->window->textView->size());
  pane.show();
  const std::string rtf = *g_fixture->window->Book()->ReadArticle(g_fixture->topic);
  for (auto _ : state) {
    pane.LoadDocument(vbl::RtfReader(g_fixture->data.codePage).Read(rtf));
    benchmark::DoNotOptimize(pane.LineCount());
  }
}
BENCHMARK(BM_ShowArticleWithoutLinks)->Unit(benchmark::kMillisecond);

void BM_FindLinksInThePane(benchmark::State& state) {
  g_fixture->window->ShowArticle(g_fixture->topic);
  for (auto _ : state) g_fixture->window->links->Refresh(&g_fixture->window->Book()->Topics());
}
BENCHMARK(BM_FindLinksInThePane)->Unit(benchmark::kMillisecond);

void BM_ScanArticleTextInCore(benchmark::State& state) {
  const vbl::ProgramData& data = g_fixture->data;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vbl::FindReferenceLinks(g_fixture->articleText, data.maps.Map(0), data.languages,
                                                     data.codePage));
    benchmark::DoNotOptimize(
        vbl::FindTopicLinks(g_fixture->articleText, g_fixture->window->Book()->Topics(), data.codePage));
  }
}
BENCHMARK(BM_ScanArticleTextInCore)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture fixture;
  const auto frame = vbl::bench::ShowBundledProgram(fixture.data);
  auto* window = new vbl::ui::LibraryWindow(fixture.data, *frame);
  const auto& library = fixture.data.catalogue.Library();
  for (size_t j = 0; j < library.size(); ++j) {
    if (library[j].kindTag == "dict") window->OpenBook(int(j));
  }
  frame->AddChild(window);
  window->show();
  QApplication::processEvents();
  if (window->Book() != nullptr) {
    const auto& topics = window->Book()->Topics();
    for (size_t i = 0; i < topics.size(); ++i) {
      if (topics[i] == kTopic) fixture.topic = int(i);
    }
  }
  if (fixture.topic < 0) {
    std::fprintf(stderr, "no topic \"%s\" in the data directory's dictionary\n", kTopic);
    return 1;
  }
  const vbl::RtfDocument article =
      vbl::RtfReader(fixture.data.codePage).Read(*window->Book()->ReadArticle(fixture.topic));
  for (const auto& paragraph : article.paragraphs) fixture.articleText += paragraph.Text() + "\n";
  fixture.window = window;
  g_fixture = &fixture;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
