// A data directory of small maps and versions loaded into a ProgramData,
// and a frame double that records what text windows ask of the frame.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/programdata.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"
#include "ui/views/textwindow.h"
#include "ui/views/textwindowframe.h"

namespace vbl::test {

// Writes verses<i>.map for each of `maps` and one module per version, then
// loads them the way start-up does.
std::unique_ptr<ProgramData> LoadFixtureData(const TempDir& dir,
                                             const std::vector<std::vector<std::vector<int>>>& maps,
                                             const std::vector<VersionFixture>& versions);

// A key click on the window's pane, as the user types it.
void PressKey(ui::TextWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// `count` verses "text of verse i" for verse indices 0 .. count-1.
std::vector<std::string> NumberedVerses(int count);

class TestFrame final : public ui::TextWindowFrame {
 public:
  TestFrame();
  ~TestFrame() override;

  QMdiArea* ChildArea() override { return area; }
  bool Closing() const override { return closing; }
  QString Message(int n) const override;
  QString BookName(int book) const override;
  // Formats panel 3 as the frame does.
  void SetCurrentVerse(int map0Verse) override;
  // Records what the active text window serves, as the frame would set it.
  void UpdateCommands() override;
  void BuildGotoMenu(int count) override;
  void RunCommand(ui::FrameCommand command) override { commands.push_back(command); }
  bool BrowserShowing() const override { return false; }
  bool BrowserActive() const override { return false; }
  void BrowserFollow(QWidget*) override {}
  bool InCompareList(int slot) const override { return compareList.count(slot) > 0; }
  FontSetting BibleFont() const override { return bibleFont; }
  int Bookmark(int k) const override { return bookmarks[size_t(k)]; }
  void SetBookmark(int k, int verse) override { bookmarks[size_t(k)] = verse; }
  QString LexiconSummary(const QString& number) override { return lexicon.value(number); }
  bool OpenLexiconEntry(const QString& number) override {
    lexiconOpened.push_back(number);
    return lexicon.contains(number);
  }
  void FindAllOccurrences(const QString& number, int slot) override {
    occurrencesFound.push_back(number + QStringLiteral(" in ") + QString::number(slot));
  }

  // Opens a text window of `slot` at `verse` in the area, shown and active.
  ui::TextWindow* Open(ProgramData& data, int slot, int verse, QSize size = {438, 328});
  void Activate(ui::TextWindow* window);

  ProgramData* data = nullptr;  // set by Open
  QMdiArea* area;
  // The window that ran OnActivated last, as the frame keeps it.
  QPointer<QMdiSubWindow> active;
  QMenu gotoMenu;
  bool closing = false;
  bool itemsEnabled = false;  // the text window's items
  int contextButtonsDisabled = 0;  // updates that left no command live
  std::pair<bool, bool> history{false, false};  // Back, Forward enabled
  QString statusPanel3;
  std::map<ui::FrameCommand, bool> toggles;
  std::vector<ui::FrameCommand> commands;
  std::set<int> compareList;
  FontSetting bibleFont;
  // Full book names 1.. of the "active language"; others are "Book n".
  std::vector<QString> books{"Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy"};
  std::array<int, 10> bookmarks{};
  // The lexicon's entries by Strong's number, and the word study's requests.
  QMap<QString, QString> lexicon;
  std::vector<QString> lexiconOpened;
  std::vector<QString> occurrencesFound;
};

}  // namespace vbl::test
