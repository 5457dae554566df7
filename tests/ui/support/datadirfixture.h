// A small data directory for the UI tests, written into a TempDir: two verse
// maps that number one verse differently, an English and a Spanish language
// file, and Bible versions on either map. Tests add or damage files to show
// the faults they look for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/app/programdata.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl::test {

// Map 0: book 1 with chapters of 3 and 2 verses, book 2 with one chapter of 4
// verses (9 verses). Map 1: the same, but chapter 1 of book 1 has 4 verses
// (10 verses), so every later verse number is one higher.
std::vector<std::vector<int>> MapZeroBooks();
std::vector<std::vector<int>> MapOneBooks();

class DataDirFixture final {
 public:
  // Writes the maps and both language files.
  DataDirFixture();

  const std::filesystem::path& Path() const { return m_dir.Path(); }
  const TempDir& Dir() const { return m_dir; }

  // Writes a version `file` whose verse i reads "<abbreviation> i", on
  // `mapNumber`, covering `verseCount` verses from `firstVerse`.
  void AddVersion(const std::string& file, const std::string& abbreviation, const std::string& title,
                  int mapNumber, int firstVerse, int verseCount);
  // The two versions most tests use: "Alpha Version" [ALP] on map 0 and
  // "Beta Version" [BET] on map 1, both complete.
  void AddAlphaAndBeta();

  // Loads the directory as start-up does (no splash, no dialogs).
  std::unique_ptr<ProgramData> Load() const;

 private:
  TempDir m_dir;
};

}  // namespace vbl::test
