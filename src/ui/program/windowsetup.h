// WindowSetup saves and restores the window setup: the frame's bounds and
// whether it is maximised (settings section Main), the Browser's bounds and
// whether it shows (section Browser), and one desktop record per child
// window in the desktop file verbalum.dsk of the data directory.
//
// Saving is the Options dialog's "Save window setup now" and, when the option
// "Save window setup on exit" is on, part of the settings save at exit; the
// restore runs once, when the frame is first shown. One WindowSetup lives as
// a child object of the frame; it refers to the frame's notes link (which
// opens note sets) and to the Finder (whose version an empty results window
// takes).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "core/desktop/desktoprecord.h"

class QMdiSubWindow;

namespace vbl::ui {

class NotesFrameLink;
class NotesWindow;
class NormalBounds;
class MainWindow;
class FinderDialog;
class TextWindow;
class UnseenTextWindows;

class WindowSetup final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(WindowSetup)

 public:
  static constexpr std::string_view kFileName = "verbalum.dsk";
  // Records restored from one desktop file; a file with more restores these
  // and says so. Far more windows than fit a screen to work with.
  static constexpr size_t kMaxRestoredRecords = 100;

  // Makes the setup a child of the frame and the Options dialog's window
  // setup save (when the dialog exists already).
  static WindowSetup* Install(MainWindow& frame, NotesFrameLink& notes, FinderDialog& finder);

  WindowSetup(MainWindow& frame, NotesFrameLink& notes, FinderDialog* finder);

  // The desktop file of the frame's data directory.
  std::filesystem::path DesktopPath() const;

  // Writes one record per child window, the most recently active first, a
  // minimised one with the bounds it gets back (and listed as minimised in
  // the settings); returns false, touching nothing, when the frame has no
  // child window.
  // Throws VblError naming the file when it cannot be written; the old file
  // then stays as it was.
  bool SaveDesktop();
  // Section Main (Maximized; Top, Left, Width, Height unless maximised),
  // then "Opened windows" := SaveDesktop(), then section Browser (Load and
  // the bounds, also when it is hidden). Without settings it does nothing.
  // Throws VblError from the first failed write, which ends the save there.
  void SaveWindowSetup();
  // When "Opened windows" is set and the desktop file exists: smart tiling
  // off, then the windows of the records in file order, each becoming the
  // active one, at the saved bounds (minimised when listed so). The notes
  // windows then show the verse of the text window restored last. Records
  // whose version, library book or note set is gone
  // restore nothing. A damaged desktop file ends the restore at the damage;
  // a window that cannot be opened (a damaged note set, say) is left out,
  // and so are the records past kMaxRestoredRecords. Each text window
  // renders once, when all are in place. Then the Browser shows when
  // "Browser Load" is set. Returns the text of the error box for the damage
  // and the windows left out (empty when there were none), for the caller to
  // show once the splash is gone.
  QString RestoreWindowSetup();

 protected:
  // Keeps the activation order as it was when the frame is asked to close:
  // closing the children one after another empties the MDI area's list
  // before the save at exit runs, which must write the windows the user
  // left. Also activates the restored windows in turn once the frame is
  // active, and places them again when the area changes size under the
  // splash.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The frame's sub-windows, the most recently active first.
  std::vector<QMdiSubWindow*> ChildOrder() const;
  // The record of the child in `window`; false for a window that is saved
  // as nothing (an empty notes window).
  bool MakeRecord(QMdiSubWindow* window, DesktopRecord& record) const;
  // Makes `child` the active child and the window restored last.
  void Activate(QWidget* child);
  // Gives `child` the record's bounds, and again whenever the area changes
  // size while the splash is up; then minimises it when `minimized`.
  void Place(QWidget* child, const DesktopRecord& record, bool minimized);
  // `parallelColumns`: the settings name this record's text windows as
  // showing parallel columns; `minimized`: its windows as minimised.
  void RestoreRecord(const DesktopRecord& record, bool parallelColumns, bool minimized);
  void RestoreTextWindows(const DesktopRecord& record, bool parallelColumns, bool minimized);
  void RestoreLibraryBook(const DesktopRecord& record, bool minimized);
  void RestoreNoteSet(const DesktopRecord& record, bool minimized);
  void RestoreResults(const DesktopRecord& record, bool minimized);
  // Renders the text windows restored, each once, the active one first so
  // that its synchronised partners follow it before they render; a window
  // that nothing of shows renders when it comes in sight.
  void RenderRestoredTextWindows();
  // The text window restored last is the last active one: its caret verse
  // becomes the current verse, and the notes windows restored show it (they
  // opened before any text window had rendered).
  void FollowRestoredTextWindow(TextWindow* last);

  MainWindow& m_frame;
  NotesFrameLink& m_notes;
  QPointer<FinderDialog> m_finder;
  std::vector<QPointer<QMdiSubWindow>> m_orderAtClose;
  // The restored windows in file order, activated again in that order once
  // the frame is active and enabled: a frame disabled under the splash takes
  // no activation, so the history would not be the file order.
  std::vector<QPointer<QMdiSubWindow>> m_restoredOrder;
  // The restored windows and their records while the splash is up: a frame
  // maximised at start-up reaches its final size only once the window
  // manager has answered, after the restore, and the windows are placed
  // again into that area.
  struct Placement {
    QPointer<QMdiSubWindow> window;
    DesktopRecord record;
    bool minimized = false;
  };
  std::vector<Placement> m_placements;
  // The bounds a minimised window is saved with.
  NormalBounds* m_normalBounds = nullptr;
  // The MDI area's viewport, whose resizing is watched: the frame is not
  // asked for it in the event filter, which also sees the frame's end.
  QPointer<QWidget> m_viewport;
  // Text windows restored so far, rendering deferred until the restore ends.
  std::vector<QPointer<TextWindow>> m_deferred;
  // Restored text windows not rendered until they are seen.
  UnseenTextWindows* m_unseen = nullptr;
  // Notes windows restored so far, shown at the current verse at the end.
  std::vector<QPointer<NotesWindow>> m_restoredNotes;
};

}  // namespace vbl::ui
