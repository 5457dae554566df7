/*
 * Converts the study items of verses between tab-separated lines and lists kept per verse number.
 * Reading resolves the verse through the map first, then lets the kind letter decide the field
 * count and the list that receives the item. Writing goes verse by verse and, within a verse, kind
 * by kind, so a table read and written again may have its lines in another order, while items of
 * one kind in a verse keep theirs.
 */
#include "core/build/studytable.h"

namespace vbl {
namespace {

// A tab inside a text would add a field when the table is read back, and a line break would split
// the line.
std::string Cleaned(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

}  // namespace

VerseStudies ReadStudyTable(const SourceLines& source, const VerseMap& map) {
  VerseStudies studies;
  for (const SourceLine& line : source.Lines()) {
    // Five is the count of the shortest kind, "h", so the verse and kind can be read before the
    // exact count is checked below.
    const auto fields = source.FieldsAtLeast(line, 5);
    const int book = source.Number(line, fields[0], "book", 1, 255);
    const int chapter = source.Number(line, fields[1], "chapter", 1, 255);
    const int verse = source.Number(line, fields[2], "verse", 1, 255);
    // The order matters: chapters are asked for only when the map has the book, verses only when
    // it has the chapter.
    if (book > map.BookCount() || chapter > map.ChapterCount(book) || verse > map.VerseCountOf(book, chapter)) {
      throw source.Fail(line, "verse " + std::to_string(book) + " " + std::to_string(chapter) + ":" +
                                  std::to_string(verse) + " is not in the map");
    }
    // Lines of the same verse share one entry, even when other verses stand between them.
    VerseStudy& study = studies[map.VerseNumberOf(book, chapter, verse)];
    const auto position = [&](size_t field) {
      // The upper limit is that of uint16_t, so the cast loses nothing.
      return uint16_t(source.Number(line, fields[field], "position", 0, 0xffff));
    };
    const std::string_view kind = fields[3];
    if (kind == "h") {
      source.Fields(line, 5);
      study.headings.emplace_back(fields[4]);
    } else if (kind == "w") {
      if (fields.size() != 8 && fields.size() != 9) throw source.Fail(line, "a word has 8 or 9 fields");
      StudyWord word{position(4), position(5), std::string(fields[6]), std::string(fields[7]),
                     fields.size() == 9 ? std::string(fields[8]) : std::string()};
      // An empty word, such as 5 to 5, passes; 7 to 5 is refused.
      if (word.end < word.start) throw source.Fail(line, "the word ends before it starts");
      study.words.push_back(std::move(word));
    } else if (kind == "n" || kind == "x") {
      // Called only for its refusal; it must come before fields[5] is read.
      source.Fields(line, 6);
      (kind == "n" ? study.footnotes : study.crossReferences).push_back({position(4), std::string(fields[5])});
    } else if (kind == "j") {
      source.Fields(line, 6);
      const StudySpan span{position(4), position(5)};
      if (span.end < span.start) throw source.Fail(line, "the words of Christ end before they start");
      study.wordsOfChrist.push_back(span);
    } else {
      throw source.Fail(line, "unknown kind \"" + std::string(kind) + "\" (h, w, n, x or j)");
    }
  }
  return studies;
}

std::string WriteStudyTable(const VerseStudies& studies, const VerseMap& map) {
  std::string out;
  for (const auto& [number, study] : studies) {
    const VerseRef ref = map.VerseRefAt(number);
    const std::string verse =
        std::to_string(ref.book) + "\t" + std::to_string(ref.chapter) + "\t" + std::to_string(ref.verse) + "\t";
    for (const std::string& heading : study.headings) out += verse + "h\t" + Cleaned(heading) + "\n";
    for (const StudyWord& w : study.words) {
      // The lemma brings its own tab, so a word without one has 8 fields and a word with one has
      // 9, the two counts the reader accepts.
      out += verse + "w\t" + std::to_string(w.start) + "\t" + std::to_string(w.end) + "\t" + Cleaned(w.strongs) +
             "\t" + Cleaned(w.morph) + (w.lemma.empty() ? "" : "\t" + Cleaned(w.lemma)) + "\n";
    }
    for (const StudyNote& n : study.footnotes) out += verse + "n\t" + std::to_string(n.at) + "\t" + Cleaned(n.text) + "\n";
    for (const StudyNote& x : study.crossReferences) {
      out += verse + "x\t" + std::to_string(x.at) + "\t" + Cleaned(x.text) + "\n";
    }
    for (const StudySpan& j : study.wordsOfChrist) {
      out += verse + "j\t" + std::to_string(j.start) + "\t" + std::to_string(j.end) + "\n";
    }
  }
  return out;
}

}  // namespace vbl
