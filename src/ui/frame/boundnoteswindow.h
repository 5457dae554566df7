// BoundNotesWindow is the side of a notes window that text windows drive:
// a bound notes window shows the note of the verse the active text window
// is on. Notes windows implement it; ChildWindows::ShowInBoundNotes finds
// them among the MDI children by it.
#pragma once

namespace vbl::ui {

class BoundNotesWindow {
 public:
  virtual ~BoundNotesWindow() = default;

  virtual bool NotesClosing() const = 0;
  virtual bool BoundToBible() const = 0;
  // The map-0 verse whose note the window shows.
  virtual int NotesCurrentVerse() const = 0;
  virtual void ShowNote(int verse, bool force) = 0;
  virtual void MarkNoteShown() = 0;
};

}  // namespace vbl::ui
