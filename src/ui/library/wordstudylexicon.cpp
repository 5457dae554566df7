/*
 * Resolves Strong's numbers to entries of the library's lexicons. Summary and Open both start from
 * Find, which brings the number to canonical form, takes the book for its first letter from
 * Lexicon and searches that book's topics. Lexicon keeps its results in m_opened, which the calls
 * share. LexiconTopicNumber works the other way, from a topic back to its number, and uses no
 * cache.
 */
#include "ui/library/wordstudylexicon.h"

#include <QComboBox>
#include <cctype>

#include "core/base/error.h"
#include "core/base/textcodec.h"
#include "core/rtf/rtfreader.h"
#include "core/study/strongslexicon.h"
#include "core/study/strongsnumber.h"
#include "ui/library/libraryframelink.h"
#include "ui/library/librarywindow.h"

namespace vbl::ui {

// The first word of the topic is taken as the number, and a bare one gets the letter of the
// lexicon: in the Greek one "26 x" gives "26", then "G26". A topic index outside the book gives
// nothing.
std::optional<std::string> LexiconTopicNumber(const LibraryBook& book, int topic) {
  if (topic < 0 || size_t(topic) >= book.Topics().size()) return std::nullopt;
  for (const char letter : {'G', 'H'}) {
    if (!IsStrongsLexicon(book.Title(), letter)) continue;
    std::string written = book.Topics()[size_t(topic)];
    written = written.substr(0, written.find(' '));
    if (!written.empty() && std::isdigit(static_cast<unsigned char>(written[0]))) written.insert(0, 1, letter);
    return CanonicalStrongsNumber(written);
  }
  return std::nullopt;
}

// A search that finds nothing is kept too, as book -1 with a null lexicon, so later calls do not
// scan the library again. The returned pointer stays owned by m_opened.
LibraryBook* WordStudyLexicon::Lexicon(char letter, int* book) {
  auto it = m_opened.find(letter);
  if (it == m_opened.end()) {
    Opened opened;
    const auto& library = m_data.catalogue.Library();
    for (size_t j = 0; j < library.size() && !opened.lexicon; ++j) {
      const ModuleHeader& head = library[j];
      if (head.kindTag != kDictKind) continue;
      if (!IsStrongsLexicon(head.title, letter) && !IsStrongsLexicon(head.abbreviation, letter)) continue;
      try {
        opened.lexicon = std::make_unique<LibraryBook>(m_data.dataDir / head.fileName, head);
        // Set only once the book has opened; after a throw it stays -1 and the loop tries the next
        // candidate.
        opened.book = int(j);
      } catch (const VblError&) {
        // A lexicon that cannot be read is no lexicon; the library window
        // names the damage when the user opens it.
      }
    }
    it = m_opened.emplace(letter, std::move(opened)).first;
  }
  if (book != nullptr) *book = it->second.book;
  return it->second.lexicon.get();
}

std::optional<WordStudyLexicon::Entry> WordStudyLexicon::Find(const QString& number) {
  const std::optional<std::string> canonical = CanonicalStrongsNumber(number.toStdString());
  if (!canonical) return std::nullopt;
  int book = -1;
  LibraryBook* lexicon = Lexicon((*canonical)[0], &book);
  if (lexicon == nullptr) return std::nullopt;
  const std::optional<int> topic = FindLexiconTopic(lexicon->Topics(), *canonical);
  if (!topic) return std::nullopt;
  return Entry{book, *topic};
}

QString WordStudyLexicon::Summary(const QString& number) {
  const std::optional<Entry> entry = Find(number);
  if (!entry) return {};
  // Find has succeeded, so the number is canonical and its lexicon is in m_opened: neither needs a
  // check here.
  LibraryBook* lexicon = Lexicon(CanonicalStrongsNumber(number.toStdString())->at(0), nullptr);
  std::optional<std::string> article;
  try {
    article = lexicon->ReadArticle(entry->topic);
  } catch (const VblError&) {
    return {};
  }
  if (!article) return {};
  const TextCodec codec(lexicon->Encoding(), m_data.codePage);
  const std::string plain = codec.ToUtf8(RtfReader(m_data.codePage, lexicon->Encoding()).Read(*article).PlainText());
  const LexiconSummary summary = SummariseLexiconEntry(plain);
  // The article's text goes between tags, so its own "<" and "&" must be escaped.
  const auto html = [](const std::string& utf8) { return QString::fromStdString(utf8).toHtmlEscaped(); };
  QString shown = QStringLiteral("<b>") + html(summary.lemma) + QStringLiteral("</b>");
  if (!summary.transliteration.empty()) shown += QStringLiteral(" <i>") + html(summary.transliteration) + QStringLiteral("</i>");
  if (!summary.gloss.empty()) shown += QStringLiteral("<br>") + html(summary.gloss);
  return shown;
}

bool WordStudyLexicon::Open(MainWindow& frame, const QString& number) {
  const std::optional<Entry> entry = Find(number);
  if (!entry) return false;
  LibraryWindow* window = LibraryFrameLink::OpenDictionary(frame, entry->book);
  if (window == nullptr) return false;
  window->topicBox->setCurrentIndex(entry->topic);
  window->ShowArticle(entry->topic);
  window->AddToHistory(entry->topic);
  return true;
}

}  // namespace vbl::ui
