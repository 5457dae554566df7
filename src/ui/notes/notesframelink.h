// NotesFrameLink carries the frame's Notes menu, its note toolbar buttons
// and the commentary items of the Library menu to notes windows: New set,
// Open, Save, Save as, the moves, Note for, Context of, the binding and the
// moving modes act on the active notes window. One link lives as a child
// object of the frame.
#pragma once

#include <QObject>
#include <filesystem>

#include "core/notes/notestore.h"

namespace vbl::ui {

class MainWindow;
class NotesWindow;

class NotesFrameLink final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(NotesFrameLink)

 public:
  // Connects the frame's note commands and registers the commentary opener
  // for its Library items.
  static NotesFrameLink* Install(MainWindow& frame);

  explicit NotesFrameLink(MainWindow& frame);

  // The active child as a notes window, or nullptr.
  NotesWindow* ActiveNotesWindow() const;

  // The New set command: the New note set dialog, modal.
  void NewNoteSet();
  // A new notes window on a set just created, at the current verse.
  NotesWindow* OpenCreatedSet(NoteStore store);
  // Open: the frame's open dialog, then OpenNoteSet.
  void AskAndOpenNoteSet();
  // A notes window on the note set `fileName` at the current verse. Throws
  // VblError naming the file; no window is left then.
  NotesWindow* OpenNoteSet(const std::filesystem::path& fileName);
  // Save as: the active window asks for the file (AskAndSaveNoteAs).
  void SaveNotesAs();
  // Library book `j`: a commentary opens in a notes window at the current
  // verse, or its open window comes to the front. Returns true when it made
  // a window (not for a book of another kind). Throws VblError naming the
  // module when it cannot be read; no window is left then.
  bool OpenCommentary(int j);

 private:
  void Connect();
  // Puts `window` into the frame's area, active.
  void AddWindow(NotesWindow* window);
  void Retile();
  void ClearForTyping(NotesWindow* window);

  MainWindow& m_frame;
};

}  // namespace vbl::ui
