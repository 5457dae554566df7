#include "textwindowfixture.h"

#include <QMdiSubWindow>
#include <QTest>

namespace vbl::test {

std::unique_ptr<ProgramData> LoadFixtureData(const TempDir& dir,
                                             const std::vector<std::vector<std::vector<int>>>& maps,
                                             const std::vector<VersionFixture>& versions) {
  for (size_t i = 0; i < maps.size(); ++i) {
    dir.Write("verses" + std::to_string(i) + ".map", MapBytes(maps[i]));
  }
  for (size_t i = 0; i < versions.size(); ++i) {
    dir.Write("v" + std::to_string(i) + ".dat", VersionBytes(versions[i]));
  }
  auto data = std::make_unique<ProgramData>();
  data->dataDir = dir.Path();
  data->maps = LoadVerseMaps(dir.Path());
  data->catalogue.ScanModules(dir.Path(), data->codePage, [](const std::string&) { return true; },
                              data->droppedFiles);
  data->versions = data->catalogue.CreateLoadedVersions();
  for (auto& version : data->versions) {
    version->LoadVersionTables(dir.Path(), data->maps.LargestVerseCount());
  }
  return data;
}

std::vector<std::string> NumberedVerses(int count) {
  std::vector<std::string> verses;
  for (int i = 0; i < count; ++i) verses.push_back("text of verse " + std::to_string(i));
  return verses;
}

TestFrame::TestFrame() : area(new QMdiArea) {
  area->resize(1000, 800);
  area->show();
  area->activateWindow();
  if (!QTest::qWaitForWindowExposed(area)) qWarning("MDI area not exposed");
  bibleFont.name = "Liberation Serif";
  bibleFont.size = 12;
}

TestFrame::~TestFrame() {
  closing = true;
  delete area;
}

std::string TestFrame::Message(int n) const {
  static const std::map<int, std::string> kEnglish = {
      {9, "&Copy selection"}, {10, "Copy ve&rse"},      {17, "&Browser"},
      {18, "&Finder"},        {25, "Close &window"},    {32, "Current verse:"},
      {46, "Switch &version"}, {47, "Comp&are mode"},   {48, "Se&t bookmark for "},
      {49, "Go to boo&kmark"}, {50, "&Synchronized"},   {51, "&Go to book"},
      {52, "Find in &dictionary"}, {53, "Bind &notes"}, {54, "Sync"},
      {55, "No sync"},        {150, "Co&pier"}};
  const auto it = kEnglish.find(n);
  return it == kEnglish.end() ? "#" + std::to_string(n) : it->second;
}

std::string TestFrame::FullBookName(int book) const {
  static const char* kBooks[] = {"Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy"};
  return book >= 1 && book <= 5 ? kBooks[book - 1] : "Book " + std::to_string(book);
}

void TestFrame::MirrorToggle(ui::FrameToggle toggle, bool on, bool) { toggles[toggle] = on; }

ui::TChildF* TestFrame::Open(ProgramData& data, int slot, int verse, QSize size) {
  auto* child = new ui::TChildF(data, *this, slot);
  QMdiSubWindow* sub = area->addSubWindow(child, ui::TChildF::SubWindowFlags());
  child->BuildBookMenus(data.MapOf(slot).BookCount());
  child->OpenAt(verse);
  sub->resize(size);
  sub->show();
  area->setActiveSubWindow(sub);
  child->SBChange();
  return child;
}

}  // namespace vbl::test
