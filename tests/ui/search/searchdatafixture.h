// A data directory for the search forms: one verse map of `books`, an
// English language file naming every book ("Book 1" ... full, "B1" ...
// short), a Spanish one ("Libro 1", "L1", every message after "ES ") and
// Bible versions whose texts the test gives, indexed the way the
// module builder indexes (lower-cased, normalised words in first-seen order).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/programdata.h"
#include "core/study/versestudy.h"
#include "support/tempdir.h"
#include "ui/frame/mainwindow.h"

namespace vbl::test {

class SearchDataFixture final {
 public:
  // books[b][c]: the verse count of chapter c+1 of book b+1 of map 0.
  explicit SearchDataFixture(std::vector<std::vector<int>> books);

  // A version of map 0 holding `verses` from verse number `firstVerse`,
  // with a study layer of `studies` (by verse index) when it has any.
  void AddVersion(const std::string& file, const std::string& abbreviation, const std::string& title,
                  int firstVerse, const std::vector<std::string>& verses, std::map<int, VerseStudy> studies = {});

  // Loads the directory as start-up does.
  std::unique_ptr<ProgramData> Load() const;
  const TempDir& Dir() const { return m_dir; }

 private:
  TempDir m_dir;
};

// A frame on `data` as start-up makes it (text window factory, start-up
// items), shown at 800 x 600 with smart tiling off.
std::unique_ptr<ui::MainWindow> MakeSearchFrame(ProgramData& data);

// `count` books of one chapter of `versesPerBook` verses.
std::vector<std::vector<int>> UniformBooks(int count, int versesPerBook);

}  // namespace vbl::test
