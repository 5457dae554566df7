// TextWindowFrame is what a text window needs from the main frame: the MDI
// area it lives in, the frame's closing flag, texts of the active language,
// the update of the frame's commands, the Browser, and the live settings it
// reads (compare list, Bible font, bookmarks). MainFrameLink implements
// it over MainWindow; tests use a small double. The frame itself calls
// OnDeactivated and OnActivated when the active child changes.
#pragma once

#include <QString>

class QMenu;

#include "core/settings/fontsetting.h"
#include "ui/frame/framecommands.h"

class QMdiArea;
class QWidget;

namespace vbl::ui {

class TextWindowFrame {
 public:
  virtual ~TextWindowFrame() = default;

  virtual QMdiArea* ChildArea() = 0;
  // Set while the frame closes: child handlers then do no frame work.
  virtual bool Closing() const = 0;

  // Message n of the active language.
  virtual QString Message(int n) const = 0;
  // The full name of book `book` (1-based) of the active language.
  virtual QString BookName(int book) const = 0;

  // The program-wide current verse := `map0Verse`; the frame's status panel
  // 3 shows it.
  virtual void SetCurrentVerse(int map0Verse) = 0;
  // What the active window serves changed (a mode, its history, its
  // closing): the frame's commands follow it (FrameCommands::UpdateCommands).
  virtual void UpdateCommands() = 0;
  // Makes the frame's Go to book menu hold `count` books.
  virtual void BuildGotoMenu(int count) = 0;
  // Chooses a frame command from the popup menu (Browser, Finder, Find in
  // dictionary, Copy selection, Copy verse, Copier), when it is live.
  virtual void RunCommand(FrameCommand command) = 0;

  virtual bool BrowserShowing() const = 0;
  virtual bool BrowserActive() const = 0;
  // The Browser follows `target`: a text window, or nullptr for the frame.
  virtual void BrowserFollow(QWidget* target) = 0;

  // Whether version slot `slot` is in the compare list (Settings).
  virtual bool InCompareList(int slot) const = 0;
  virtual FontSetting BibleFont() const = 0;
  // Bookmark k (0..9), a verse number of map 0.
  virtual int Bookmark(int k) const = 0;
  virtual void SetBookmark(int k, int verse) = 0;
  // The window changed the user's marks: every window that shows them draws
  // again (MainWindow::MarksChanged).
  virtual void MarksChanged() {}

  // The study layer. The Bible menu's Study submenu, which the popup menu
  // holds too; nullptr when the frame has none.
  virtual QMenu* StudyMenu() { return nullptr; }
  // The lexicon's short entry for Strong's number `number` ("G26"), rich
  // text; empty when no lexicon has it.
  virtual QString LexiconSummary(const QString& /*number*/) { return {}; }
  // Shows the lexicon entry of `number` in a library window; false when no
  // lexicon has it.
  virtual bool OpenLexiconEntry(const QString& /*number*/) { return false; }
  // Searches version slot `slot` for the words that carry `number` and
  // shows them in a results window.
  virtual void FindAllOccurrences(const QString& /*number*/, int /*slot*/) {}
};

}  // namespace vbl::ui
