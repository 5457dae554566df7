/*
 * Builds program data from small map and version files in a temporary directory, and gives text
 * windows a frame whose effects tests can read back. Open ties a window to both and makes it
 * active. Activation travels from the MDI area's signal to the window's OnActivated and on to
 * UpdateCommands, which copies the window's live commands into plain fields. The frame's `data`
 * stays null until Open, so SetCurrentVerse needs an opened window first.
 */
#include "textwindowfixture.h"

#include <QMdiSubWindow>
#include <QTest>

#include "core/lang/messagenumbers.h"
#include "core/lang/messagetable.h"
#include "ui/views/richtextview.h"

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
  // Every file must be on disk by here, since the loads below read the directory.
  auto data = std::make_unique<ProgramData>();
  data->dataDir = dir.Path();
  data->locations = DataLocations::Portable(dir.Path());
  data->settings = std::make_unique<Settings>(dir.Path() / Settings::kFileName);
  data->settings->ReadSettings();
  data->maps = LoadVerseMaps(dir.Path());
  data->catalogue.ScanModules(dir.Path(), data->codePage, [](const std::string&) { return true; },
                              data->droppedFiles);
  data->versions = data->catalogue.CreateLoadedVersions();
  for (auto& version : data->versions) {
    // Needs the maps loaded first, as their largest verse count goes to each version.
    version->LoadVersionTables(dir.Path(), data->maps.LargestVerseCount());
  }
  return data;
}

void PressKey(ui::TextWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(window->Pane(), key, modifiers);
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
  // Deactivation of the old child, then activation of the new one.
  QObject::connect(area, &QMdiArea::subWindowActivated, [this](QMdiSubWindow* window) {
    // Qt passes null when no child is active. `active` then stays put, so the same child coming
    // back is neither deactivated nor activated again.
    if (window == nullptr || window == active) return;
    // A QPointer, so it reads null once the old child is destroyed.
    if (active) {
      if (auto* old = qobject_cast<ui::TextWindow*>(active->widget())) old->OnDeactivated();
    }
    active = window;
    if (auto* now = qobject_cast<ui::TextWindow*>(window->widget())) now->OnActivated();
    UpdateCommands();
  });
}

TestFrame::~TestFrame() {
  // Set before the delete, so windows destroyed with the area already see Closing() as true.
  closing = true;
  delete area;
}

QString TestFrame::Message(int n) const {
  static const std::map<int, QString> kEnglish = {
      {9, "&Copy selection"}, {10, "Copy ve&rse"},      {17, "&Browser"},
      {18, "&Finder"},        {25, "Close &window"},    {32, "Current verse:"},
      {46, "Switch &version"}, {47, "Comp&are mode"},   {48, "Se&t bookmark for "},
      {49, "Go to boo&kmark"}, {50, "&Synchronized"},   {51, "&Go to book"},
      {52, "Find in &dictionary"}, {53, "Bind &notes"}, {54, "Sync"},
      {55, "No sync"},        {150, "Co&pier"}};
  // The list above wins, then the study range; a number in neither gives "#" and the number.
  const auto it = kEnglish.find(n);
  // The study layer's texts as the program has them.
  if (it == kEnglish.end() && n >= message::kStudyMenu && n < kMessageCount) {
    return QString::fromLatin1(MessageTable()[size_t(n)].english);
  }
  return it == kEnglish.end() ? QStringLiteral("#%1").arg(n) : it->second;
}

QString TestFrame::BookName(int book) const {
  // Books count from 1: 3 gives books[2], "Leviticus", while 0 or 6 falls back to "Book 0" or
  // "Book 6".
  return book >= 1 && book <= int(books.size()) ? books[size_t(book - 1)]
                                                : QStringLiteral("Book %1").arg(book);
}

void TestFrame::SetCurrentVerse(int map0Verse) {
  data->currentVerse = map0Verse;
  const VerseRef ref = data->maps.Map(0).VerseRefAt(map0Verse);
  // With five books of three ten-verse chapters, verse 73 is 60 + 10 + 3, so the panel reads
  // "Current verse: Leviticus 2:4".
  statusPanel3 = Message(32) + QStringLiteral(" %1 %2:%3").arg(BookName(ref.book)).arg(ref.chapter).arg(ref.verse);
}

void TestFrame::BuildGotoMenu(int count) {
  while (gotoMenu.actions().size() > count) delete gotoMenu.actions().constLast();
  // Existing entries are kept and missing ones appended. The data counts from 0 although the names
  // count from 1, so "Leviticus" carries 2.
  for (int n = int(gotoMenu.actions().size()); n < count; ++n) gotoMenu.addAction(BookName(n + 1))->setData(n);
}

void TestFrame::Activate(ui::TextWindow* window) {
  area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
}

void TestFrame::UpdateCommands() {
  using ui::FrameCommand;
  // The current child, unlike the active one, is still reported when the application is not
  // active.
  QMdiSubWindow* sub = area->currentSubWindow();
  const auto* window = sub != nullptr ? qobject_cast<ui::TextWindow*>(sub->widget()) : nullptr;
  const ui::FrameCommandSet live = window != nullptr ? window->LiveCommands() : ui::FrameCommandSet();
  itemsEnabled = live.Contains(FrameCommand::kCopySelection);
  history = {live.Contains(FrameCommand::kGoBack), live.Contains(FrameCommand::kGoForward)};
  if (live.Empty()) ++contextButtonsDisabled;
  for (FrameCommand toggle :
       {FrameCommand::kCompare, FrameCommand::kParallel, FrameCommand::kSynchronized, FrameCommand::kBindNotes}) {
    // A toggle that is not live keeps its last recorded state. A live one implies `window` is not
    // null, because without a window the set is empty.
    if (!live.Contains(toggle)) continue;
    if (const std::optional<bool> on = window->IsCommandChecked(toggle)) toggles[toggle] = *on;
  }
}

ui::TextWindow* TestFrame::Open(ProgramData& data, int slot, int verse, QSize size) {
  // Set before the window is built, because the window receives this frame and SetCurrentVerse
  // dereferences `data`.
  this->data = &data;
  auto* child = new ui::TextWindow(data, *this, slot);
  // The area owns the subwindow and that owns the child, so the returned pointer dies with the
  // frame at the latest and callers must not delete it.
  QMdiSubWindow* sub = area->addSubWindow(child, ui::TextWindow::SubWindowFlags());
  child->BuildBookMenus(data.MapOf(slot).BookCount());
  child->OpenAt(verse);
  sub->resize(size);
  sub->show();
  area->setActiveSubWindow(sub);
  child->Render();
  return child;
}

}  // namespace vbl::test
