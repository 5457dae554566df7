/*
 * Adapters through which the Copier reads results, notes and library windows by the one
 * CopierSource interface. CopierSourceOf picks the adapter by the window's runtime type. Each
 * adapter holds only references and asks its window anew at every call, so the answers follow what
 * the window shows at that moment.
 */
#include "ui/copier/windowsources.h"

#include "core/lang/messagenumbers.h"
#include "core/notes/notestore.h"
#include "ui/app/uitext.h"
#include "ui/library/librarywindow.h"
#include "ui/notes/noteswindow.h"
#include "ui/search/resultswindow.h"

namespace vbl::ui {
namespace {

class ResultsSource final : public CopierSource {
 public:
  ResultsSource(const ProgramData& data, const ResultsWindow& window) : m_data(data), m_window(window) {}

  Kind CopierKind() const override { return Kind::kResults; }
  QString CopierCaption() const override { return UiText(m_data).Message(message::kSearchResults); }
  int CopierVersionSlot() const override { return m_window.VersionSlot(); }
  // The hits are verse indices of the version.
  std::vector<int> CopierVerses() const override {
    const int slot = m_window.VersionSlot();
    // Hits count from the version's first verse: with a first verse number of 100, hit 5 becomes
    // verse 105. A slot that matches no loaded version leaves the base at 0, and the hits pass
    // through unchanged.
    const int first =
        slot >= 0 && size_t(slot) < m_data.versions.size() ? m_data.versions[size_t(slot)]->FirstVerseNumber() : 0;
    std::vector<int> verses;
    for (const uint16_t hit : m_window.State().hits) verses.push_back(first + hit);
    return verses;
  }

 private:
  const ProgramData& m_data;
  const ResultsWindow& m_window;
};

class NotesSource final : public CopierSource {
 public:
  explicit NotesSource(const NotesWindow& window) : m_window(window) {}

  Kind CopierKind() const override { return Kind::kNotes; }
  QString CopierCaption() const override { return m_window.windowTitle(); }
  std::vector<int> CopierVerses() const override { return m_window.ListVerses(); }
  std::string CopierNote(int verse) const override {
    const NoteStore* store = m_window.Store();
    return store != nullptr ? store->ReadNote(verse) : std::string();
  }
  // Tells how the bytes from CopierNote are to be decoded, so both ask the same store. Without a
  // store the note is empty and the code page is reported.
  TextEncoding CopierTextEncoding() const override {
    const NoteStore* store = m_window.Store();
    return store != nullptr ? store->Encoding() : TextEncoding::kCodePage;
  }

 private:
  const NotesWindow& m_window;
};

class DictionarySource final : public CopierSource {
 public:
  explicit DictionarySource(const LibraryWindow& window) : m_window(window) {}

  Kind CopierKind() const override { return Kind::kTopics; }
  QString CopierCaption() const override { return m_window.windowTitle(); }
  LibraryBook* CopierBook() const override { return m_window.Book(); }

 private:
  const LibraryWindow& m_window;
};

}  // namespace

std::shared_ptr<CopierSource> CopierSourceOf(const ProgramData& data, QWidget* child) {
  if (child == nullptr) return nullptr;
  // A window's own implementation takes precedence over the adapters below. The window stays owned
  // by its Qt parent, so the shared pointer gets a deleter that does nothing; the default one
  // would delete the window along with the last copy.
  if (auto* own = dynamic_cast<CopierSource*>(child)) return std::shared_ptr<CopierSource>(own, [](CopierSource*) {});
  if (const auto* results = qobject_cast<const ResultsWindow*>(child)) return std::make_shared<ResultsSource>(data, *results);
  if (const auto* notes = qobject_cast<const NotesWindow*>(child)) return std::make_shared<NotesSource>(*notes);
  if (const auto* dictionary = qobject_cast<const LibraryWindow*>(child)) {
    // Checked only when the source is made; CopierBook asks the window again each time.
    if (dictionary->Book() == nullptr) return nullptr;
    return std::make_shared<DictionarySource>(*dictionary);
  }
  return nullptr;
}

}  // namespace vbl::ui
