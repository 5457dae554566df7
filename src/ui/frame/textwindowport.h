// TextWindowPort is what the frame asks of a text window (TextWindow): the
// Bible menu's commands are forwarded through it, and OpenVersionWindow sets a
// new window up with it. A text window is a QWidget that implements this
// interface; the frame reaches it from the MDI sub-window (the sub-window
// itself or its widget()).
#pragma once

#include "ui/frame/mdichild.h"

namespace vbl::ui {

class TextWindowPort : public MdiChild {
 public:
  // The loaded version shown (index into ProgramData::versions).
  virtual int VersionSlot() const = 0;
  virtual void SetVersionSlot(int slot) = 0;
  // Makes the window's Go to book submenu and the frame's Go to book menu hold `count`
  // items (the latter through MainWindow::BuildGotoMenu).
  virtual void BuildBookMenus(int count) = 0;
  // The scroll bar's range, in verse numbers of the version's map.
  virtual void SetScrollRange(int minimum, int maximum) = 0;
  // The verse number at the window's top: its scroll bar's value.
  virtual int Position() const = 0;
  // Moves the scroll bar; the bar clamps `verse` into its range, and a change
  // of position renders the window (Render).
  virtual void SetPosition(int verse) = 0;
  // Moves the window to `verse` of its version's map as a jump: its history
  // records the place it leaves, so Back returns there. Every move that is
  // not scrolling goes through here (a typed reference, the Browser, Go to
  // book, a bookmark, Context of, a link); a desktop restore does not.
  virtual void JumpTo(int verse) = 0;
  // Renders the window for its scroll position and updates the program-wide
  // state (current verse, frame status panel 3, synchronised partners).
  virtual void Render() = 0;
  // Whether the window shows the compare list's versions verse by verse.
  virtual bool CompareMode() const = 0;
  // Whether the window keeps the other synchronised text windows on its verse.
  virtual bool IsSynchronised() const = 0;
  // Moves every other synchronised text window to `verse` of map `map`,
  // converted into its own map.
  virtual void Synchronise(int map, int verse) = 0;

  // The commands behind the frame's compare, synchronized and bind notes actions, switch items and
  // Go to book items.
  virtual void ToggleCompareMode() = 0;
  virtual void ToggleParallelColumns() = 0;
  virtual bool ParallelColumns() const = 0;
  // Back and Forward along the window's jumps.
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  // The caret goes into the window's reference box (Ctrl+L).
  virtual void ActivateReferenceBox() = 0;
  virtual void ToggleSynchronized() = 0;
  virtual void ToggleBindNotes() = 0;
  virtual void SwitchVersion(int slot) = 0;
  virtual void GoToBook(int k) = 0;

  // Set once the window is being destroyed; such a window is skipped by every
  // walk over the text windows.
  virtual bool IsDestroying() const = 0;
};

}  // namespace vbl::ui
