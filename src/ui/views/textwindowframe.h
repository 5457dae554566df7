// TextWindowFrame is what a text window needs from the main frame: the MDI
// area it lives in, the frame's closing flag, texts of the active language,
// the frame items it enables and mirrors, the Browser, tiling, and the live
// settings it reads (compare list, Bible font, bookmarks). The main frame
// implements it; tests use a small double.
//
// The frame's "Go to book" submenu is filled by the active text window with
// one action per book whose data() is the book index from 0; the frame acts
// on the menu's triggered signal by calling GoToBook of its active text
// window.
#pragma once

#include <QString>
#include <string>

#include "core/settings/fontsetting.h"

class QMdiArea;
class QMenu;
class QWidget;

namespace vbl::ui {

// Frame items a text window clicks from its popup menu.
enum class FrameCommand { kBrowser, kFinder, kFindInDictionary, kCopySelection, kCopyVerse, kCopier };

// Frame items and toolbar buttons that mirror a text window's modes.
enum class FrameToggle { kCompare, kSynchronised, kBindNotes };

class TextWindowFrame {
 public:
  virtual ~TextWindowFrame() = default;

  virtual QMdiArea* ChildArea() = 0;
  // Set while the frame closes: child handlers then do no frame work.
  virtual bool Closing() const = 0;

  // Message n of the active language (code page bytes).
  virtual std::string Message(int n) const = 0;
  // The full name of book `book` (1-based) of the active language.
  virtual std::string FullBookName(int book) const = 0;

  // The frame's status panel 3 (the current verse).
  virtual void SetCurrentVerseText(const QString& text) = 0;
  // The frame item of `toggle` takes `on` as its check state; when
  // `toolbarToo`, its toolbar button takes it as its down state.
  virtual void MirrorToggle(FrameToggle toggle, bool on, bool toolbarToo) = 0;
  // Enables the frame items and buttons of an active text window, mirroring
  // its three modes.
  virtual void EnableTextWindowItems(bool compare, bool synchronised, bool bindNotes) = 0;
  virtual void DisableTextWindowItems() = 0;
  virtual void DisableContextButtons() = 0;
  virtual QMenu* GoToBookMenu() = 0;
  virtual void RunCommand(FrameCommand command) = 0;

  virtual bool BrowserShowing() const = 0;
  virtual bool BrowserActive() const = 0;
  // The Browser follows `target`: a text window, or nullptr for the frame.
  virtual void BrowserFollow(QWidget* target) = 0;

  virtual bool SmartTiling() const = 0;
  virtual void TileWindows() = 0;

  // Whether slot `slot` is selected in the Options dialog's compare list.
  virtual bool InCompareList(int slot) const = 0;
  virtual FontSetting BibleFont() const = 0;
  // Bookmark k (0..9), a verse number of map 0.
  virtual int Bookmark(int k) const = 0;
  virtual void SetBookmark(int k, int verse) = 0;
};

}  // namespace vbl::ui
