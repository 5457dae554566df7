/*
 * Runs the frame's commands that export, import and take back notes, marks and bookmarks, and
 * joins in marks that reach the disk from elsewhere. Connect ties each command to its method, and
 * a timer looks for outside changes. An import reads its file, merges it, keeps what is needed to
 * take it back and enables Undo import. Each import fills its own undo slot and clears the other
 * two, so UndoImport can only take back the latest. Wherever the marks change here, MarksChanged
 * then redraws what shows them.
 */
#include "ui/notes/marksframelink.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include "core/base/files.h"
#include "core/base/syncconflicts.h"
#include "core/build/outputfile.h"
#include "core/exchange/andbiblebackup.h"
#include "core/exchange/bibletimeimport.h"
#include "core/exchange/bookmarkexchange.h"
#include "core/exchange/markexchange.h"
#include "core/lang/messagenumbers.h"
#include "core/marks/markfile.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/textwindowport.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/notes/labellistwindow.h"
#include "ui/notes/noteswindow.h"

namespace vbl::ui {
namespace {

std::filesystem::path PathOf(const QString& file) { return std::filesystem::path(file.toStdString()); }

}  // namespace

// The frame is the link's QObject parent and deletes it, so the caller must not.
MarksFrameLink* MarksFrameLink::Install(MainWindow& frame) { return new MarksFrameLink(frame); }

MarksFrameLink::MarksFrameLink(MainWindow& frame) : QObject(&frame), m_frame(frame) {
  Connect();
  connect(&frame, &MainWindow::MarksChanged, this, [this] { MarksChanged(); });
  // A sync program may bring another machine's marks at any time.
  auto* syncTimer = new QTimer(this);
  // The changed marks file comes first: once it is merged, the conflict copies are joined to marks
  // that already hold it.
  connect(syncTimer, &QTimer::timeout, this, [this] {
    TakeInExternalChange();
    TakeInConflictCopies();
  });
  syncTimer->start(kExternalChangeInterval);
}

bool MarksFrameLink::TakeInExternalChange() {
  ProgramData& data = m_frame.Data();
  if (!data.marksFile || !data.marksFile->ChangedOnDisk()) return false;
  // The marks are replaced only when TakeInChange gives a merged set; otherwise they stay as they
  // are. The windows are redrawn in either case.
  const bool taken = RunCommand(&m_frame, [this, &data] {
    if (auto merged = data.marksFile->TakeInChange(data.marks)) data.marks = std::move(*merged);
  });
  // A copy that cannot be read is reported once, not every few seconds.
  if (!taken) data.marksFile->stamp = StampOfMarksFile(data.marksFile->path);
  MarksChanged();
  return taken;
}

// Each copy is joined to the result of the one before, so with two copies the second meets marks
// that already hold the first. A refused copy is remembered by its path for as long as the link
// lives, and the windows are redrawn once, after the loop.
bool MarksFrameLink::TakeInConflictCopies() {
  ProgramData& data = m_frame.Data();
  if (!data.marksFile) return false;
  bool taken = false;
  for (const std::filesystem::path& copy : SyncConflictCopiesOf(data.marksFile->path)) {
    if (m_refusedConflictCopies.contains(copy)) continue;
    const bool joined = RunCommand(&m_frame, [&data, &copy] {
      data.marks = data.marksFile->TakeInConflictCopy(copy, data.marks);
    });
    if (joined) taken = true;
    else m_refusedConflictCopies.insert(copy);
  }
  if (taken) MarksChanged();
  return taken;
}

void MarksFrameLink::Connect() {
  FrameCommands& commands = m_frame.Commands();
  const UiText text(m_frame.Data());
  // The handlers outlive Connect, so each holds its own copy of this lambda. The title is looked
  // up when the dialog opens, not when the command is connected. A cancelled dialog gives an empty
  // name, and the handlers then do nothing.
  const auto ask = [this](bool save, int title, const QString& filter) {
    return save ? QFileDialog::getSaveFileName(&m_frame, UiText(m_frame.Data()).Message(title), {}, filter)
                : QFileDialog::getOpenFileName(&m_frame, UiText(m_frame.Data()).Message(title), {}, filter);
  };
  const QString noteFilter = QStringLiteral("CSV (*.csv);;Markdown (*.md);;OSIS (*.osis *.xml);;AndBible (*.abbak *.zip)");
  const QString markFilter = QStringLiteral("CSV (*.csv);;Markdown (*.md);;BibleTime (*.xml);;AndBible (*.abbak *.zip)");
  commands.OnTriggered(FrameCommand::kLabels, this, [this] { ShowLabels(); });
  commands.OnTriggered(FrameCommand::kExportNotes, this, [this, ask, noteFilter] {
    if (const QString file = ask(true, message::kExportNotes, noteFilter); !file.isEmpty()) ExportNotes(file);
  });
  commands.OnTriggered(FrameCommand::kImportNotes, this, [this, ask, noteFilter] {
    if (const QString file = ask(false, message::kImportNotes, noteFilter); !file.isEmpty()) ShowPlainMessage(&m_frame, ImportNotes(file));
  });
  // Marks are written only as CSV or Markdown, so this filter is shorter than markFilter, whose
  // other forms are for reading.
  commands.OnTriggered(FrameCommand::kExportMarks, this, [this, ask] {
    if (const QString file = ask(true, message::kExportMarks, QStringLiteral("CSV (*.csv);;Markdown (*.md)")); !file.isEmpty()) {
      ExportMarks(file);
    }
  });
  commands.OnTriggered(FrameCommand::kImportMarks, this, [this, ask, markFilter] {
    if (const QString file = ask(false, message::kImportMarks, markFilter); !file.isEmpty()) ShowPlainMessage(&m_frame, ImportMarks(file));
  });
  const QString bookmarkFilter = QStringLiteral("CSV (*.csv);;Markdown (*.md)");
  commands.OnTriggered(FrameCommand::kExportBookmarks, this, [this, ask, bookmarkFilter] {
    if (const QString file = ask(true, message::kExportBookmarks, bookmarkFilter); !file.isEmpty()) ExportBookmarks(file);
  });
  commands.OnTriggered(FrameCommand::kImportBookmarks, this, [this, ask, bookmarkFilter] {
    if (const QString file = ask(false, message::kImportBookmarks, bookmarkFilter); !file.isEmpty()) ShowPlainMessage(&m_frame, ImportBookmarks(file));
  });
  commands.OnTriggered(FrameCommand::kUndoImport, this, [this] { UndoImport(); });
}

// Throws instead of returning nullptr when the active child is no notes window, shows no own set
// or is read-only, so callers use the result unchecked. They call it before they read or write a
// file.
NotesWindow* MarksFrameLink::ActiveOwnSet() const {
  auto* window = qobject_cast<NotesWindow*>(m_frame.ActiveChild());
  if (window == nullptr || !window->OwnSet() || window->Store()->ReadOnly()) {
    throw VblError::InvalidArgument(UiText(m_frame.Data()).Message(message::kOpenOwnSet).toStdString());
  }
  return window;
}

// Each arg fills the lowest numbered place marker left, so the message must number them in this
// order: added, skipped, unmappable.
QString MarksFrameLink::Report(const MergeReport& report) const {
  return UiText(m_frame.Data())
      .Message(message::kImportReport)
      .arg(report.added)
      .arg(report.skipped)
      .arg(report.unmappable);
}

LabelListWindow* MarksFrameLink::ShowLabels() {
  // The QPointer turns null when the window is destroyed, and the next call then makes a new one.
  if (!m_labels) m_labels = new LabelListWindow(m_frame, &m_frame);
  m_labels->Refresh();
  m_labels->show();
  m_labels->raise();
  return m_labels;
}

void MarksFrameLink::ExportNotes(const QString& file) {
  const ProgramData& data = m_frame.Data();
  const NotesWindow* window = ActiveOwnSet();
  const ReferenceNaming naming(data.languages, data.codePage);
  const ExchangeFormat format = ExchangeFormatOfFile(file.toStdString()).value_or(ExchangeFormat::kCsv);
  // The vbl:: is needed: inside the class the member ExportNotes hides the free function of that
  // name.
  WriteOutputFile(PathOf(file), vbl::ExportNotes(*window->Store(), format, data.maps.Map(0), naming, data.codePage,
                                                 window->Store()->Caption()));
}

QString MarksFrameLink::ImportNotes(const QString& file) {
  const ProgramData& data = m_frame.Data();
  NotesWindow* window = ActiveOwnSet();
  const VerseMap& map0 = data.maps.Map(0);
  const ReferenceNaming naming(data.languages, data.codePage);
  const std::string name = file.toStdString();
  // A folder is read as a BibleTime commentary, a backup is known by its name, and the rest is
  // read as text, as CSV when the extension names no format. All reading ends before the merge, so
  // a file that cannot be read leaves the set and the earlier undo as they were.
  const ReadNotes incoming =
      QFileInfo(file).isDir() ? ReadBibleTimeCommentary(PathOf(file), map0)
      : IsAndBibleBackupName(file.toStdString())
          ? ReadAndBibleBackup(PathOf(file), map0).notes
          : ReadExportedNotes(ReadWholeFile(PathOf(file), kMaxExchangedFileSize, "exported notes file"),
                              ExchangeFormatOfFile(name).value_or(ExchangeFormat::kCsv), map0, naming, name);
  NoteImportReport report = window->MergeImportedNotes(incoming);
  m_marksBefore.reset();
  m_bookmarksBefore.reset();
  m_noteUndo = std::move(report.undo);
  // The undo record fits only the set of this window; once the window is gone, the import can no
  // longer be taken back.
  m_noteUndoWindow = window;
  m_frame.Commands().Enable(FrameCommand::kUndoImport, true);
  return Report(report.counts);
}

void MarksFrameLink::ExportMarks(const QString& file) {
  const ProgramData& data = m_frame.Data();
  const ReferenceNaming naming(data.languages, data.codePage);
  // A name without a known extension gives an empty optional, which equals no format, so it is
  // written as CSV.
  const bool markdown = ExchangeFormatOfFile(file.toStdString()) == ExchangeFormat::kMarkdown;
  WriteOutputFile(PathOf(file), markdown ? ExportMarksMarkdown(data.marks, data.maps, naming)
                                         : ExportMarksCsv(data.marks, data.maps, naming));
}

// Refuses before reading anything when there is no marks file, since the merged marks could not be
// saved.
QString MarksFrameLink::ImportMarks(const QString& file) {
  ProgramData& data = m_frame.Data();
  if (!data.marksFile) throw VblError::InvalidArgument(UiText(data).Message(message::kMarksNotSaved).toStdString());
  const ReferenceNaming naming(data.languages, data.codePage);
  const VerseMap& map0 = data.maps.Map(0);
  ReadMarks incoming;
  if (IsAndBibleBackupName(file.toStdString())) {
    incoming = ReadAndBibleBackup(PathOf(file), map0).marks;
  } else {
    const std::string name = file.toStdString();
    const std::string text = ReadWholeFile(PathOf(file), kMaxExchangedFileSize, "exported marks file");
    if (file.endsWith(QLatin1String(".xml"))) incoming = ReadBibleTimeBookmarks(text, map0, naming, name).marks;
    else if (ExchangeFormatOfFile(name) == ExchangeFormat::kMarkdown) incoming = ReadMarksMarkdown(text, data.maps, naming, name);
    else incoming = ReadMarksCsv(text, data.maps, naming, name);
  }
  // MergeMarks changes data.marks in place, so the copy must be taken first. If Save throws, the
  // copy goes back, and the program does not go on with marks that were never saved.
  MarkSet before = data.marks;
  const MergeReport report = MergeMarks(data.marks, incoming, data.maps);
  try {
    data.marks = data.marksFile->Save(data.marks);
  } catch (...) {
    data.marks = std::move(before);
    throw;
  }
  // The undo slots change only after the save, so a failed import leaves the earlier one still
  // open to undo.
  m_noteUndo.reset();
  m_bookmarksBefore.reset();
  m_marksBefore = std::move(before);
  m_frame.Commands().Enable(FrameCommand::kUndoImport, true);
  MarksChanged();
  return Report(report);
}

void MarksFrameLink::ExportBookmarks(const QString& file) {
  const ProgramData& data = m_frame.Data();
  const ReferenceNaming naming(data.languages, data.codePage);
  const ExchangeFormat format = ExchangeFormatOfFile(file.toStdString()) == ExchangeFormat::kMarkdown
                                    ? ExchangeFormat::kMarkdown
                                    : ExchangeFormat::kCsv;
  WriteOutputFile(PathOf(file), vbl::ExportBookmarks(Bookmarks(), format, data.maps.Map(0), naming));
}

QString MarksFrameLink::ImportBookmarks(const QString& file) {
  ProgramData& data = m_frame.Data();
  const ReferenceNaming naming(data.languages, data.codePage);
  const std::string name = file.toStdString();
  const ExchangeFormat format =
      ExchangeFormatOfFile(name) == ExchangeFormat::kMarkdown ? ExchangeFormat::kMarkdown : ExchangeFormat::kCsv;
  const ReadBookmarks incoming = ReadExportedBookmarks(
      ReadWholeFile(PathOf(file), kMaxExchangedFileSize, "exported bookmarks file"), format, data.maps.Map(0), naming, name);
  const BookmarkVerses before = Bookmarks();
  // The merge works on a copy, and the settings are written only when it is done; `before` stays
  // whole for the undo.
  BookmarkVerses merged = before;
  const MergeReport report = MergeBookmarks(merged, incoming);
  SetBookmarks(merged);
  m_noteUndo.reset();
  m_marksBefore.reset();
  m_bookmarksBefore = before;
  m_frame.Commands().Enable(FrameCommand::kUndoImport, true);
  return Report(report);
}

BookmarkVerses MarksFrameLink::Bookmarks() const {
  BookmarkVerses bookmarks{};
  for (int k = 0; k < kExchangedBookmarkCount; ++k) bookmarks[size_t(k)] = m_frame.Data().settings->Bookmark(k);
  return bookmarks;
}

// Writes every slot, changed or not, so the same call serves an import and its undo.
void MarksFrameLink::SetBookmarks(const BookmarkVerses& bookmarks) {
  for (int k = 0; k < kExchangedBookmarkCount; ++k) m_frame.Data().settings->SetBookmark(k, bookmarks[size_t(k)]);
  m_frame.UpdateBookmarkCaptions();
}

// At most one slot is filled, so the order of the tests does not matter. A slot is emptied only
// after its state is back: if Save throws, the undo remains and its command stays enabled. For a
// notes import whose window is gone it returns false.
bool MarksFrameLink::UndoImport() {
  ProgramData& data = m_frame.Data();
  if (m_bookmarksBefore) {
    SetBookmarks(*m_bookmarksBefore);
    m_bookmarksBefore.reset();
  } else if (m_marksBefore) {
    // m_marksBefore is filled only by ImportMarks, which has checked that there is a marks file.
    data.marks = data.marksFile->Save(*m_marksBefore);
    m_marksBefore.reset();
    MarksChanged();
  } else if (m_noteUndo && m_noteUndoWindow) {
    m_noteUndoWindow->UndoImportedNotes(*m_noteUndo);
    m_noteUndo.reset();
  } else {
    return false;
  }
  m_frame.Commands().Enable(FrameCommand::kUndoImport, false);
  return true;
}

// Runs on the frame's signal of the same name and is also called directly here; it does not send
// that signal, so it cannot set itself off again. Children that are not text windows give a null
// cast and are passed over, as are windows being destroyed.
void MarksFrameLink::MarksChanged() {
  if (m_labels) m_labels->Refresh();
  for (QWidget* child : m_frame.Children()) {
    auto* window = dynamic_cast<TextWindowPort*>(child);
    if (window != nullptr && !window->IsDestroying()) window->Render();
  }
}

}  // namespace vbl::ui
