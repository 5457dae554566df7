/*
 * Builds a small data directory in a temporary folder and loads it the way the program does. The
 * constructor writes the verse map and two language files, AddVersion writes one Bible version
 * file per call, and Load reads the directory as it stands, so a version added later needs another
 * Load. MakeSearchFrame then shows a main window on the loaded data, which has to outlive it.
 */
#include "searchdatafixture.h"

#include "core/lang/languagefile.h"
#include "core/lang/messagetable.h"
#include "support/fixturewriter.h"
#include "ui/app/loadingsequence.h"
#include "ui/views/mainframelink.h"

#include <QTest>

namespace vbl::test {

std::vector<std::vector<int>> UniformBooks(int count, int versesPerBook) {
  return std::vector<std::vector<int>>(size_t(count), std::vector<int>{versesPerBook});
}

SearchDataFixture::SearchDataFixture(std::vector<std::vector<int>> books) {
  m_dir.Write("verses0.map", MapBytes(books));
  const auto write = [this, &books](const std::string& file, const std::string& name, const std::string& book,
                                    const std::string& prefix) {
    LanguageFile language;
    language.name = name;
    for (size_t b = 0; b < books.size(); ++b) {
      language.fullNames.push_back(book + " " + std::to_string(b + 1));
      language.shortNames.push_back(book.substr(0, 1) + std::to_string(b + 1));
    }
    language.messages = EnglishMessages();
    // With the prefix "ES " a test can tell from a message which language is active.
    for (std::string& m : language.messages) m = prefix + m;
    m_dir.Write(file, LanguageFileBytes(language));
  };
  write("english.lng", "English", "Book", "");
  write("espanol.lng", "Espanol", "Libro", "ES ");
}

void SearchDataFixture::AddVersion(const std::string& file, const std::string& abbreviation,
                                   const std::string& title, int firstVerse,
                                   const std::vector<std::string>& verses, std::map<int, VerseStudy> studies) {
  // Indexes the words of the verses first; the fields below just add to that result.
  VersionFixture f = SearchIndexedVersion(verses);
  f.studies = std::move(studies);
  f.abbreviation = abbreviation;
  f.title = title;
  f.firstVerseNumber = firstVerse;
  m_dir.Write(file, VersionBytes(f));
}

std::unique_ptr<ui::MainWindow> MakeSearchFrame(ProgramData& data) {
  auto frame = std::make_unique<ui::MainWindow>(data);
  ui::MainFrameLink::Install(*frame);
  std::vector<QString> names;
  for (const LanguageEntry& language : data.languages.List()) names.push_back(QString::fromStdString(language.name));
  frame->MakeStartupItems(names, data.languages.ActiveIndex());
  // Keeps a reference to the program data, not a copy, so the frame must be destroyed before it.
  frame->SetLanguageLoader([&data](int n) { data.languages.LoadLanguage(n); });
  frame->SetSmartTiling(false);
  frame->resize(800, 600);
  frame->show();
  // Only a warning, so the frame is returned even when it was not exposed in time.
  if (!QTest::qWaitForWindowExposed(frame.get())) qWarning("frame not exposed");
  return frame;
}

std::unique_ptr<ProgramData> SearchDataFixture::Load() const {
  auto data = std::make_unique<ProgramData>();
  ui::LoadProgramData(*data, m_dir.Path(), nullptr, nullptr);
  return data;
}

}  // namespace vbl::test
