// MarksFrameLink carries the frame's commands for the user's own data in
// and out: Labels (the label list window), Export and Import of the active
// notes window's set, of the marks and of the ten bookmarks, and Undo import, which
// takes the last import back as one step. Imports merge and report what
// they added, what was there already and what they could not map. One link
// lives as a child object of the frame.
#pragma once

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <optional>
#include <set>

#include "core/exchange/bookmarkexchange.h"
#include "core/exchange/noteexchange.h"
#include "core/marks/markset.h"

namespace vbl::ui {

class LabelListWindow;
class MainWindow;
class NotesWindow;

class MarksFrameLink final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MarksFrameLink)

 public:
  static MarksFrameLink* Install(MainWindow& frame);
  explicit MarksFrameLink(MainWindow& frame);

  LabelListWindow* ShowLabels();
  // Writes the active own note set to `file` in the format its extension
  // names (CSV without one).
  void ExportNotes(const QString& file);
  // Merges `file` (CSV, Markdown, OSIS; a BibleTime commentary folder; an
  // AndBible backup) into the active own note set. Returns the report text.
  QString ImportNotes(const QString& file);
  void ExportMarks(const QString& file);
  // Merges `file` (CSV, BibleTime bookmarks, AndBible backup) into the marks
  // and saves them. Returns the report text.
  QString ImportMarks(const QString& file);
  // Writes the ten bookmarks to `file`, Markdown for a ".md" name, else CSV.
  void ExportBookmarks(const QString& file);
  // Places the bookmarks of `file` (MergeBookmarks: none is overwritten).
  // Returns the report text.
  QString ImportBookmarks(const QString& file);
  // Takes back the last import; false when there is none to take back.
  bool UndoImport();
  bool CanUndoImport() const {
    return m_marksBefore.has_value() || m_noteUndo.has_value() || m_bookmarksBefore.has_value();
  }
  // Shows a change of the marks in every window.
  void MarksChanged();
  // Another machine's marks replaced the file (a sync program): they are
  // merged with these (MarksInFile::TakeInChange) and shown. The link looks
  // every kExternalChangeInterval ms; returns whether it took a copy in.
  bool TakeInExternalChange();
  static constexpr int kExternalChangeInterval = 2000;
  // The conflict copies a sync program left beside the marks file are taken
  // in (MarksInFile::TakeInConflictCopy), shown and removed; one that cannot
  // be read is reported once and left. Looked for with TakeInExternalChange;
  // returns whether one was taken in.
  bool TakeInConflictCopies();

 private:
  void Connect();
  NotesWindow* ActiveOwnSet() const;
  QString Report(const MergeReport& report) const;
  BookmarkVerses Bookmarks() const;
  void SetBookmarks(const BookmarkVerses& bookmarks);

  MainWindow& m_frame;
  QPointer<LabelListWindow> m_labels;
  std::optional<MarkSet> m_marksBefore;         // the marks before the last import
  std::optional<BookmarkVerses> m_bookmarksBefore;  // the bookmarks before the last import
  std::optional<NoteUndo> m_noteUndo;           // the last notes import
  QPointer<NotesWindow> m_noteUndoWindow;       // ... and the window of its set
  std::set<std::filesystem::path> m_refusedConflictCopies;  // reported once, left for the user
};

}  // namespace vbl::ui
