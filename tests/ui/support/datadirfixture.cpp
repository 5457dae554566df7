/*
 * Builds each file's contents in memory, writes them to the temporary directory and has the
 * program's own loader read them back. The constructor lays down maps and languages, and
 * AddVersion adds one Bible version at a time. Load reads what the directory holds at that moment,
 * so versions must be added before it.
 */
#include "ui/support/datadirfixture.h"

#include "core/lang/languagefile.h"
#include "core/lang/messagetable.h"
#include "ui/app/loadingsequence.h"

namespace vbl::test {
namespace {

LanguageFile Language(const std::string& name, const std::vector<std::string>& books,
                      const std::string& messagePrefix) {
  LanguageFile language;
  language.name = name;
  // Two books are read by index, so `books` must hold at least two; "Genesis" and "Exodus" give
  // "Gen" and "Exo".
  language.shortNames = {books[0].substr(0, 3), books[1].substr(0, 3)};
  language.fullNames = books;
  language.messages = EnglishMessages();
  if (!messagePrefix.empty()) {
    for (std::string& m : language.messages) m = messagePrefix + m;
  }
  return language;
}

}  // namespace

std::vector<std::vector<int>> MapZeroBooks() { return {{3, 2}, {4}}; }
std::vector<std::vector<int>> MapOneBooks() { return {{4, 2}, {4}}; }

DataDirFixture::DataDirFixture() {
  m_dir.Write("verses0.map", MapBytes(MapZeroBooks()));
  m_dir.Write("verses1.map", MapBytes(MapOneBooks()));
  m_dir.Write("english.lng", LanguageFileBytes(Language("English", {"Genesis", "Exodus"}, "")));
  m_dir.Write("espanol.lng", LanguageFileBytes(Language("Espanol", {"Genesis", "Exodo"}, "ES ")));
}

void DataDirFixture::AddVersion(const std::string& file, const std::string& abbreviation, const std::string& title,
                                int mapNumber, int firstVerse, int verseCount) {
  std::vector<std::string> verses;
  // The number is the verse number on the map, not the index in the version: five verses from 3
  // read 3 to 7.
  for (int i = 0; i < verseCount; ++i) verses.push_back(abbreviation + " " + std::to_string(firstVerse + i));
  VersionFixture fixture = IndexedVersion(verses);
  fixture.abbreviation = abbreviation;
  fixture.title = title;
  fixture.mapNumber = mapNumber;
  fixture.firstVerseNumber = firstVerse;
  m_dir.Write(file, VersionBytes(fixture));
}

void DataDirFixture::AddAlphaAndBeta() {
  // The counts cover the whole maps, 3 + 2 + 4 = 9 and 4 + 2 + 4 = 10, and must follow any change
  // to them.
  AddVersion("alpha.dat", "ALP", "Alpha Version", 0, 0, 9);
  AddVersion("beta.dat", "BET", "Beta Version", 1, 0, 10);
}

std::unique_ptr<ProgramData> DataDirFixture::Load() const {
  auto data = std::make_unique<ProgramData>();
  ui::LoadProgramData(*data, Path(), nullptr, nullptr);
  return data;
}

}  // namespace vbl::test
