// WordStudyLexicon is the text windows' way into the Strong's lexicons among
// the library books: for a Strong's number ("G26") the book that holds its
// entry (the Greek or the Hebrew lexicon) and the topic, the entry's short
// form for a word's tip, and the entry shown in the book's library window.
// Each lexicon is opened once, on the first number asked for; the frame's
// word study handlers (LibraryFrameLink) own the object.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/app/programdata.h"
#include "core/library/librarybook.h"

namespace vbl::ui {

class MainWindow;

// The Strong's number ("G26") whose entry topic `topic` of `book` is, when
// the book is a Strong's lexicon.
std::optional<std::string> LexiconTopicNumber(const LibraryBook& book, int topic);

class WordStudyLexicon final {
 public:
  // `data` must outlive the object.
  explicit WordStudyLexicon(const ProgramData& data) : m_data(data) {}
  WordStudyLexicon(const WordStudyLexicon&) = delete;
  WordStudyLexicon& operator=(const WordStudyLexicon&) = delete;

  struct Entry {
    int book = -1;   // in the library list
    int topic = -1;  // of that book
  };
  // The entry of `number` (any form CanonicalStrongsNumber reads), or
  // nothing. A lexicon that cannot be read counts as none.
  std::optional<Entry> Find(const QString& number);
  // The entry's lemma, transliteration and first sense as rich text; empty
  // when no lexicon has it.
  QString Summary(const QString& number);
  // Shows the entry in its book's library window (brought forward or
  // opened); false when no lexicon has it.
  bool Open(MainWindow& frame, const QString& number);

 private:
  // The lexicon for numbers of `letter`, opened; nullptr when there is none.
  LibraryBook* Lexicon(char letter, int* book);

  const ProgramData& m_data;
  struct Opened {
    int book = -1;
    std::unique_ptr<LibraryBook> lexicon;
  };
  std::map<char, Opened> m_opened;
};

}  // namespace vbl::ui
