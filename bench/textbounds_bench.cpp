// Laying out the worst text a window admits, offscreen in a pane 600 pixels
// wide: one paragraph at the paragraph bound without a single break, the same
// split into the most runs a paragraph keeps, and a whole article at the
// document bound; beside a page of ordinary verses as the baseline. Each
// iteration loads the document into the pane and lays all of it out at once,
// as a text window does; the last one lays it out in steps instead.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/base/codepage.h"
#include "core/rtf/rtfdocument.h"
#include "core/rtf/textbounds.h"
#include "ui/views/richtextview.h"

namespace {

std::unique_ptr<vbl::CodePage> g_codePage;
std::unique_ptr<vbl::ui::RichTextView> g_view;

vbl::RtfParagraph Paragraph(size_t bytes, size_t runs, bool words) {
  vbl::RtfParagraph paragraph;
  const size_t perRun = bytes / runs;
  for (size_t r = 0; r < runs; ++r) {
    vbl::RtfRun run;
    run.format.bold = r % 2 == 1;
    for (size_t i = 0; i < perRun; ++i) {
      run.text += (words && i % 7 == 6) ? ' ' : char('a' + (r * perRun + i) % 26);
    }
    paragraph.runs.push_back(std::move(run));
  }
  return paragraph;
}

void LayOut(benchmark::State& state, const vbl::RtfDocument& document) {
  int lines = 0;
  for (auto _ : state) {
    g_view->LoadDocument(document);
    lines = g_view->LineCount();
  }
  state.counters["lines"] = lines;
}

void BM_OrdinaryVersePage(benchmark::State& state) {
  vbl::RtfDocument document;
  for (int verse = 0; verse < 40; ++verse) document.paragraphs.push_back(Paragraph(160, 3, true));
  LayOut(state, document);
}
BENCHMARK(BM_OrdinaryVersePage)->Unit(benchmark::kMillisecond);

void BM_LongestParagraphWithoutBreaks(benchmark::State& state) {
  vbl::RtfDocument document;
  document.paragraphs.push_back(Paragraph(vbl::kMaxParagraphBytes, 1, false));
  LayOut(state, document);
}
BENCHMARK(BM_LongestParagraphWithoutBreaks)->Unit(benchmark::kMillisecond);

void BM_LongestParagraphOfMostRuns(benchmark::State& state) {
  vbl::RtfDocument document;
  document.paragraphs.push_back(
      Paragraph(vbl::kMaxParagraphBytes, vbl::kMaxRunsPerParagraph, false));
  LayOut(state, document);
}
BENCHMARK(BM_LongestParagraphOfMostRuns)->Unit(benchmark::kMillisecond);

// The pane is given ten times what it admits; the bound takes its share.
void BM_HostileLineOf640KB(benchmark::State& state) {
  vbl::RtfDocument document;
  document.paragraphs.push_back(Paragraph(10 * vbl::kMaxParagraphBytes, 1, false));
  LayOut(state, document);
}
BENCHMARK(BM_HostileLineOf640KB)->Unit(benchmark::kMillisecond);

void BM_LargestArticle(benchmark::State& state) {
  vbl::RtfDocument document;
  for (size_t done = 0; done < vbl::kMaxDocumentBytes; done += 1000) {
    document.paragraphs.push_back(Paragraph(1000, 4, true));
  }
  LayOut(state, document);
}
BENCHMARK(BM_LargestArticle)->Unit(benchmark::kMillisecond);

// The document bound in paragraphs at the paragraph bound, of the most runs.
void BM_LargestArticleOfLongestParagraphs(benchmark::State& state) {
  vbl::RtfDocument document;
  for (size_t done = 0; done < vbl::kMaxDocumentBytes; done += vbl::kMaxParagraphBytes) {
    document.paragraphs.push_back(Paragraph(vbl::kMaxParagraphBytes, vbl::kMaxRunsPerParagraph, false));
  }
  LayOut(state, document);
}
BENCHMARK(BM_LargestArticleOfLongestParagraphs)->Unit(benchmark::kMillisecond);

// The same document in a pane that is left to lay it out in steps from the
// event loop, as a library window's is: the time is all of it, idle waits
// between the steps included; longest_step_ms is the longest pass of the
// event loop (first page included), the pane frozen meanwhile.
void BM_LargestArticleOfLongestParagraphsInSteps(benchmark::State& state) {
  vbl::RtfDocument document;
  for (size_t done = 0; done < vbl::kMaxDocumentBytes; done += vbl::kMaxParagraphBytes) {
    document.paragraphs.push_back(Paragraph(vbl::kMaxParagraphBytes, vbl::kMaxRunsPerParagraph, false));
  }
  double longest = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    g_view->LoadDocument(document);
    g_view->viewport()->repaint();
    for (;;) {
      const std::chrono::duration<double, std::milli> pass = std::chrono::steady_clock::now() - start;
      longest = std::max(longest, pass.count());
      // The last block has lines once the layout has reached it.
      if (g_view->document()->lastBlock().layout()->lineCount() > 0) break;
      start = std::chrono::steady_clock::now();
      QCoreApplication::processEvents();
    }
  }
  state.counters["longest_step_ms"] = longest;
}
BENCHMARK(BM_LargestArticleOfLongestParagraphsInSteps)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  g_codePage = std::make_unique<vbl::CodePage>(1252);
  g_view = std::make_unique<vbl::ui::RichTextView>(*g_codePage);
  g_view->resize(600, 400);
  g_view->show();
  QApplication::processEvents();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_view.reset();
  return 0;
}
