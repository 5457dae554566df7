// Loading a whole Bible's version tables and reading verses from it, beside a
// plain read of the same file: the ratio shows how close loading comes to the
// cost of reading the bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/base/files.h"
#include "core/modules/moduleheader.h"
#include "core/modules/bibleversion.h"

namespace {

// About the size of a whole Bible. The verse numbers used below stay under this count, so they fit
// the 16-bit postings.
constexpr int kVerses = 31102;
constexpr int kWords = 13000;
constexpr int kPostings = 600000;
constexpr int kVerseBytes = 145;  // about 4.5 MB of text

// A generated module of the shape of a whole Bible, written once per run.
class GeneratedBible {
 public:
  // Builds the five sections in memory, then writes them behind a header that holds their start
  // offsets. The fixed seed gives the same bytes in each run, so timings can be compared.
  GeneratedBible() {
    m_dir = std::filesystem::temp_directory_path() / ("vbl-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(m_dir);
    std::mt19937 random(7);
    std::string words, postings, postingOffsets, verseOffsets, texts;
    for (int w = 0; w < kWords; ++w) {
      words += "word" + std::to_string(w);
      words.push_back('\0');
    }
    for (int w = 0; w < kWords; ++w) {
      // Offsets count bytes, not postings: with 46 two-byte postings per word, word 1 starts at
      // 92.
      vbl::AppendLE32(postingOffsets, int32_t(postings.size()));
      // Integer division gives 600000 / 13000 = 46 postings a word, 598000 in all.
      const int count = kPostings / kWords;
      uint16_t verse = uint16_t(random() % 100);
      for (int i = 0; i < count && verse < kVerses; ++i) {
        vbl::AppendLE16(postings, verse);
        // The step is at least 1, so a word's verses rise without duplicates. From a start of at
        // most 99, 45 steps of at most 100 end at 4599 or below.
        verse = uint16_t(verse + 1 + random() % 100);
      }
    }
    for (int k = 0; k < kVerses; ++k) {
      vbl::AppendLE32(verseOffsets, int32_t(texts.size()));
      // 144 letters and the closing NUL make kVerseBytes, so verse 2 starts at byte 290.
      texts += std::string(kVerseBytes - 1, char('a' + k % 26));
      texts.push_back('\0');
    }
    vbl::ModuleHeader head;
    head.kindTag = "bible";
    head.abbreviation = "GEN";
    head.title = "Generated";
    head.fileName = "bench.dat";
    int32_t at = int32_t(vbl::kModuleHeaderSize);
    // This order sets both the start offsets and the order of writing; if the two differed, the
    // header would point into the wrong sections.
    const std::string* sections[] = {&words, &postings, &postingOffsets, &verseOffsets, &texts};
    for (size_t i = 0; i < 5; ++i) {
      head.sectionStarts[i] = at;
      at += int32_t(sections[i]->size());
    }
    std::ofstream out(m_dir / head.fileName, std::ios::binary);
    out << vbl::SerializeModuleHeader(head);
    for (const std::string* s : sections) out << *s;
    m_head = head;
  }
  ~GeneratedBible() {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  const std::filesystem::path& Dir() const { return m_dir; }
  const vbl::ModuleHeader& Head() const { return m_head; }

 private:
  std::filesystem::path m_dir;
  vbl::ModuleHeader m_head;
};

// Built on the first call and shared by the benchmarks; the directory goes when the static is
// destroyed at exit.
GeneratedBible& Bible() {
  static GeneratedBible bible;
  return bible;
}

void BM_PlainReadOfTheFile(benchmark::State& state) {
  const auto path = Bible().Dir() / Bible().Head().fileName;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vbl::ReadWholeFile(path));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_PlainReadOfTheFile)->Unit(benchmark::kMillisecond);

void BM_LoadVersionTables(benchmark::State& state) {
  for (auto _ : state) {
    vbl::BibleVersion version(Bible().Head(), 0);
    version.LoadVersionTables(Bible().Dir(), 65536);
    benchmark::DoNotOptimize(version.WordCount());
  }
}
BENCHMARK(BM_LoadVersionTables)->Unit(benchmark::kMillisecond);

// The tables are loaded once, before the timed loop. One iteration reads 1000 verses, so the
// milliseconds shown are also microseconds per verse.
void BM_ReadVerse1000(benchmark::State& state) {
  vbl::BibleVersion version(Bible().Head(), 0);
  version.LoadVersionTables(Bible().Dir(), 65536);
  std::mt19937 random(11);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      benchmark::DoNotOptimize(version.ReadVerseText(int(random() % kVerses)));
    }
  }
}
BENCHMARK(BM_ReadVerse1000)->Unit(benchmark::kMillisecond);

}  // namespace
