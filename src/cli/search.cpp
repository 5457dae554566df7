// vbl search [--data DIR] [--version ABBR] [--mode any|all|phrase]
//            [--range BOOK[-BOOK]] [--exact-marks] [--count] QUERY
//
// Runs the search engine as the Finder runs it: the query normalised first,
// the version (by abbreviation; default the first loaded version) searched
// within the range, one line per hit in verse order: the full reference, a
// tab, the verse text without its italics brackets, in UTF-8 whatever the
// version stores; --exact-marks (UTF-8 versions) matches accents, breathings
// and Hebrew points and cantillation as typed; on a terminal
// the matched words are bold. Last comes the count line of the results
// window ("N words counted, M verses found" in the active language) on
// standard error, or alone on standard output with --count.
// A query of Strong's numbers and lemmas only ("G26", "g0026 H430",
// "lemma:ἀγάπη") searches the version's study layer instead: the hits are
// the verses whose words carry them (all of them unless --mode any), the
// words that carry them marked, the count line counting those words.
// Exit status: 0 with hits, 1 without, 2 on a usage or data error.
#include <unistd.h>

#include <cstdio>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"
#include "cli/writtenreference.h"
#include "core/lang/languages.h"
#include "core/lang/messagenumbers.h"
#include "core/lang/messagetable.h"
#include "core/refs/formatreference.h"
#include "core/search/markhittext.h"
#include "core/search/normalisetext.h"
#include "core/search/runsearch.h"
#include "core/search/searchtextform.h"
#include "core/search/searchrange.h"
#include "core/study/studysearch.h"

namespace vbl::cli {
namespace {

constexpr const char* kUsage =
    "search [--data DIR] [--version ABBR] [--mode any|all|phrase] [--range BOOK[-BOOK]] [--exact-marks] "
    "[--count] QUERY";

SearchMode ParseMode(const std::string& text) {
  if (text == "any") return SearchMode::kAnyWord;
  if (text == "all") return SearchMode::kAllWords;
  if (text == "phrase") return SearchMode::kPhrase;
  throw UsageError("--mode takes any, all or phrase, not \"" + text + "\"");
}

int FindSlot(const ProgramData& data, const std::optional<std::string>& abbreviation) {
  if (data.versions.empty()) throw UsageError("the data directory has no loaded Bible version");
  if (!abbreviation) return 0;
  const std::string wanted = data.codePage.FromUtf8(*abbreviation);
  for (size_t s = 0; s < data.versions.size(); ++s) {
    if (data.codePage.NamesEqual(data.versions[s]->Abbreviation(), wanted)) return int(s);
  }
  throw UsageError("no loaded version is called \"" + *abbreviation + "\"");
}

// A 1-based book from a number, any name that a reference may give it
// ("Mt", "1 Jn", "Juan", as `show` reads them), or the start of just one full
// name of the active language ("Rev"); 0 when it names none of them.
int BookOf(const std::string& text, const ProgramData& data) {
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 4) {
    return std::stoi(text);
  }
  const std::string name = data.codePage.FromUtf8(text);
  if (const int book = BookOfName(data, name)) return book;
  if (name.empty()) return 0;
  const std::vector<std::string>& fullNames = data.languages.FullBookNames();
  int prefixed = 0;
  int prefixCount = 0;
  for (size_t i = 0; i < fullNames.size(); ++i) {
    const std::string& full = fullNames[i];
    if (full.size() > name.size() && data.codePage.NamesEqual(full.substr(0, name.size()), name)) {
      prefixed = int(i) + 1;
      ++prefixCount;
    }
  }
  return prefixCount == 1 ? prefixed : 0;
}

// "BOOK" or "BOOK-BOOK"; a name may itself hold a "-", so every split is
// tried. A name that names no book, or a book the version lacks, is an error
// naming the range.
void ApplyRange(const std::string& text, SearchRange& range, const ProgramData& data,
                const std::string& versionName) {
  const int first = range.FirstBookOfVersion() + 1;
  const int last = range.LastBookOfVersion() + 1;
  const auto position = [&](int book) {
    if (book < first || book > last) {
      throw VblError::InvalidArgument("--range \"" + text + "\": " + versionName + " has no book " +
                                      data.codePage.ToUtf8(data.languages.FullBookName(book)));
    }
    return book - first;
  };
  if (const int single = BookOf(text, data)) {
    range.SelectSingle(position(single));
    return;
  }
  for (size_t dash = text.find('-'); dash != std::string::npos; dash = text.find('-', dash + 1)) {
    const int from = BookOf(text.substr(0, dash), data);
    const int to = BookOf(text.substr(dash + 1), data);
    if (!from || !to) continue;
    // The dialog pulls "From" back to a "To" before it; typed out, a range
    // that runs backwards is a mistake to name rather than one book.
    if (to < from) {
      throw VblError::InvalidArgument("--range \"" + text + "\": " +
                                      data.codePage.ToUtf8(data.languages.FullBookName(to)) + " comes before " +
                                      data.codePage.ToUtf8(data.languages.FullBookName(from)));
    }
    range.SelectFrom(position(from));
    range.SelectTo(position(to));
    return;
  }
  throw VblError::InvalidArgument("--range \"" + text + "\" names no book (or books)");
}

// Message n for `count` things: the language's text, except that the English
// texts (all plural) read in the singular after a 1.
std::string CountedMessage(const Languages& texts, int n, int count, std::string_view englishSingular) {
  const std::string text = texts.Message(n);
  return count == 1 && text == MessageTable()[size_t(n)].english ? std::string(englishSingular) : text;
}

std::string CountsLine(const SearchCounts& counts, const Languages& texts) {
  std::string line = CountsText(counts, CountedMessage(texts, message::kWordsCounted, counts.wordCount, "word counted"),
                                CountedMessage(texts, message::kVersesFoundAfter, counts.verseCount, "verse found"));
  while (!line.empty() && (line.back() == ' ' || line.back() == ',')) line.pop_back();
  return line;
}

// What a search prints without hits ("Nothing found." on standard error,
// the count line too with --count) or with --count (the count line alone),
// and its exit status; nothing when the hits are to be printed.
std::optional<int> PrintCountsOnly(bool found, bool count, const std::string& countsLine, const Languages& texts,
                                   const CodePage& codePage) {
  if (!found) {
    std::fprintf(stderr, "%s\n", codePage.ToUtf8(texts.Message(message::kNothingFound)).c_str());
    if (count) std::printf("%s\n", countsLine.c_str());
    return 1;
  }
  if (count) {
    std::printf("%s\n", countsLine.c_str());
    return 0;
  }
  return std::nullopt;
}

// The study terms of `query` when it holds nothing else, else none.
std::vector<StudyTerm> StudyTermsOf(const std::string& query) {
  std::vector<StudyTerm> terms;
  for (size_t start = 0; start < query.size();) {
    size_t end = query.find(' ', start);
    if (end == std::string::npos) end = query.size();
    if (end > start) {
      const std::optional<StudyTerm> term = ParseStudyTerm(std::string_view(query).substr(start, end - start));
      if (!term) return {};
      terms.push_back(*term);
    }
    start = end + 1;
  }
  return terms;
}

int PrintStudyHits(const Arguments& arguments, const ProgramData& data, const Languages& texts, const BibleVersion& version,
                   const VerseMap& map, const std::vector<StudyTerm>& terms, VerseRange range, SearchMode mode) {
  const std::vector<StudyHit> hits = FindStudyHits(version, terms, range, mode != SearchMode::kAnyWord);
  SearchCounts counts;
  counts.found = !hits.empty();
  counts.verseCount = int(hits.size());
  for (const StudyHit& hit : hits) counts.wordCount += int(hit.words.size());
  const std::string countsLine = data.codePage.ToUtf8(CountsLine(counts, texts));
  if (const std::optional<int> status =
          PrintCountsOnly(counts.found, arguments.Flag("count"), countsLine, texts, data.codePage)) {
    return *status;
  }
  const bool bold = isatty(STDOUT_FILENO);
  const TextCodec codec(version.Encoding(), data.codePage);
  std::string lines;
  for (const StudyHit& hit : hits) {
    const int verseNumber = version.FirstVerseNumber() + hit.verseIndex;
    lines += data.codePage.ToUtf8(FormatReference(verseNumber, map, texts, false)) + '\t';
    const std::string_view text = version.VerseTextInPlace(verseNumber);
    // The text without its italics brackets, as the word search prints it.
    const auto plain = [&](std::string_view piece) {
      std::string out = codec.ToUtf8(piece);
      std::erase_if(out, [](char c) { return c == '[' || c == ']'; });
      return out;
    };
    size_t done = 0;
    for (const StudySpan& word : hit.words) {
      const size_t start = std::clamp<size_t>(word.start, done, text.size());
      const size_t end = std::clamp<size_t>(word.end, start, text.size());
      lines += plain(text.substr(done, start - done));
      if (bold) lines += "\x1b[1m";
      lines += plain(text.substr(start, end - start));
      if (bold) lines += "\x1b[0m";
      done = end;
    }
    lines += plain(text.substr(done));
    lines += '\n';
  }
  version.CheckUnchanged();
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", countsLine.c_str());
  return 0;
}

int RunSearchCommand(const Arguments& arguments, const std::string& query) {
  // Only the version searched is opened, with its search tables.
  const auto data = OpenDataDirectory(arguments, VersionTables::kSlotsOnly);
  // The active language, loaded with the data directory (which has one).
  const Languages& texts = data->languages;
  const CodePage& codePage = data->codePage;
  const int slot = FindSlot(*data, arguments.Value("version"));
  BibleVersion& version = *data->versions[size_t(slot)];
  LoadVersion(*data, version, VersionTables::kSearch);
  const VerseMap& map = data->MapOf(slot);
  const SearchMode mode = ParseMode(arguments.Value("mode").value_or("any"));

  SearchRange range;
  range.SetVersion(map, version);
  if (const auto given = arguments.Value("range")) {
    ApplyRange(*given, range, *data, codePage.ToUtf8(version.Abbreviation()));
  }

  if (const std::vector<StudyTerm> terms = StudyTermsOf(query); !terms.empty()) {
    return PrintStudyHits(arguments, *data, texts, version, map, terms, range.Bounds(map, version), mode);
  }

  const bool exactMarks = arguments.Flag("exact-marks");
  const SearchTextForm form = SearchTextForm::Of(version, codePage, exactMarks);
  const std::string input = form.Normalise(form.Codec().FromUtf8(query), true);
  if (input.empty()) {
    throw UsageError(query.find_first_not_of(" \t") == std::string::npos
                         ? "the query is empty"
                         : "the query \"" + query + "\" has no word to search for");
  }

  SearchState state;
  state.ResetForSearch(slot, mode, input, form);
  SearchRequest request;
  request.input = input;
  request.mode = mode;
  request.range = range.Bounds(map, version);
  request.exactMarks = exactMarks;
  const SearchOutcome outcome = RunSearch(state, version, codePage, request);

  const bool count = arguments.Flag("count");
  const std::string countsLine = codePage.ToUtf8(CountsLine(outcome.counts, texts));
  if (const std::optional<int> status = PrintCountsOnly(outcome.counts.found, count, countsLine, texts, codePage)) {
    return *status;
  }
  const bool bold = isatty(STDOUT_FILENO);
  // Every hit's text is read in place and the file checked once, before
  // anything is printed.
  std::string lines;
  for (uint16_t v : state.hits) {
    const int verseNumber = version.FirstVerseNumber() + v;
    const std::string reference = FormatReference(verseNumber, map, texts, false);
    lines += codePage.ToUtf8(reference) + '\t';
    for (const MarkedPiece& piece : MarkHitText(version.VerseTextInPlace(verseNumber), state, form)) {
      if (bold && piece.highlighted) lines += "\x1b[1m";
      lines += form.Codec().ToUtf8(piece.text);
      if (bold && piece.highlighted) lines += "\x1b[0m";
    }
    lines += '\n';
  }
  version.CheckUnchanged();
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", countsLine.c_str());
  return 0;
}

}  // namespace

int Search(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"data", "version", "mode", "range"}, {"count", "exact-marks"});
  const std::string query = arguments.Positional(1, kUsage)[0];
  try {
    return RunSearchCommand(arguments, query);
  } catch (const VblError& e) {
    // A data error is exit status 2 here, as a usage error: 1 means no hits.
    throw UsageError(e.what());
  }
}

}  // namespace vbl::cli
