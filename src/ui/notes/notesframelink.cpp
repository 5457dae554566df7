#include "ui/notes/notesframelink.h"

#include <QAction>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <memory>

#include "core/modules/moduleheader.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/mainwindow.h"
#include "ui/notes/newnotesetdialog.h"
#include "ui/notes/noteswindow.h"

namespace vbl::ui {

NotesFrameLink* NotesFrameLink::Install(MainWindow& frame) {
  auto* link = new NotesFrameLink(frame);
  frame.SetLibraryOpener(std::string(kCommentKind), [link](MainWindow&, int j) { return link->OpenCommentary(j); });
  return link;
}

NotesFrameLink::NotesFrameLink(MainWindow& frame) : QObject(&frame), m_frame(frame) { Connect(); }

void NotesFrameLink::Connect() {
  MainWindow& f = m_frame;
  const auto on = [this](QAction* item, std::function<void()> command) {
    connect(item, &QAction::triggered, this,
            [this, command = std::move(command)] { RunCommand(&m_frame, command); });
  };
  // Commands of the active notes window.
  const auto forward = [this, on](QAction* item, std::function<void(NotesWindow&)> command) {
    on(item, [this, command = std::move(command)] {
      if (NotesWindow* window = ActiveNotesWindow()) command(*window);
    });
  };
  on(f.m_newNoteSetAction, [this] { NewNoteSet(); });
  on(f.m_openNoteSetAction, [this] { m_openNoteSetAction(); });
  forward(f.m_saveNotesAction, [](NotesWindow& w) { w.SaveNote(); });
  on(f.m_saveNotesAsAction, [this] { SaveNotesAs(); });
  forward(f.m_noteForVerseAction, [this](NotesWindow& w) { w.ShowNote(m_frame.Data().currentVerse, true); });
  forward(f.m_nextNoteAction, [](NotesWindow& w) { w.GoNext(NotesWindow::Step::kNote); });
  forward(f.m_previousNoteAction, [](NotesWindow& w) { w.GoPrevious(NotesWindow::Step::kNote); });
  forward(f.m_nextVerseAction, [](NotesWindow& w) { w.GoNext(NotesWindow::Step::kVerse); });
  forward(f.m_previousVerseAction, [](NotesWindow& w) { w.GoPrevious(NotesWindow::Step::kVerse); });
  forward(f.m_noteContextAction, [](NotesWindow& w) { w.ShowVerseInBible(w.ContextVerse()); });
  forward(f.m_bindToBibleAction, [](NotesWindow& w) { w.ToggleBindToBible(); });
  // The clipboard text at the caret, over the selection; the window saves it
  // as it saves typing.
  forward(f.m_pasteAction, [](NotesWindow& w) {
    if (w.OwnSet()) w.Editor()->paste();
  });
  forward(f.m_normalMovingAction, [](NotesWindow& w) { w.ChooseNormalMoving(); });
  forward(f.m_smartMovingAction, [](NotesWindow& w) { w.ChooseSmartMoving(); });
  connect(f.m_showContextButton, &QToolButton::clicked, this, [this] {
    RunCommand(&m_frame, [this] {
      if (NotesWindow* w = ActiveNotesWindow()) w->ShowVerseInBible(w->ContextVerse());
    });
  });
  connect(f.m_notesMenu, &QMenu::aboutToShow, this, [this] {
    NotesWindow* w = ActiveNotesWindow();
    const ProgramData& data = m_frame.Data();
    if (w == nullptr || !data.maps.Has(0)) return;
    m_frame.m_noteContextAction->setText(UiText(data).Message(109) + QLatin1Char(' ') +
                                UiText(data).Reference(0, w->ContextVerse()));
  });
}

NotesWindow* NotesFrameLink::ActiveNotesWindow() const { return qobject_cast<NotesWindow*>(m_frame.ActiveChild()); }

void NotesFrameLink::Retile() {
  if (m_frame.SmartTiling()) m_frame.TileWindows();
}

void NotesFrameLink::AddWindow(NotesWindow* window) {
  QMdiSubWindow* sub = m_frame.AddChild(window);
  sub->setWindowFlags(NotesWindow::SubWindowFlags());
  m_frame.MdiArea()->setActiveSubWindow(sub);
}

void NotesFrameLink::ClearForTyping(NotesWindow* window) {
  // The window became active before it had a note to show; activation
  // empties the empty-note text, so that typing starts a note.
  if (m_frame.ActiveChild() == window) window->FormActivate();
}

void NotesFrameLink::NewNoteSet() {
  if (!m_frame.Data().maps.Has(0)) return;
  NewNoteSetDialog dialog(m_frame.Data(), [this](NoteStore store) { OpenCreatedSet(std::move(store)); }, &m_frame);
  dialog.exec();
}

NotesWindow* NotesFrameLink::OpenCreatedSet(NoteStore store) {
  auto* window = new NotesWindow(m_frame.Data(), m_frame);
  window->LoadNotes(std::move(store));
  AddWindow(window);
  window->ShowNote(0, false);
  ClearForTyping(window);
  Retile();
  return window;
}

void NotesFrameLink::m_openNoteSetAction() {
  if (m_frame.m_openNotesDialog->exec() != QDialog::Accepted || m_frame.m_openNotesDialog->selectedFiles().isEmpty()) return;
  OpenNoteSet(m_frame.m_openNotesDialog->selectedFiles().front().toStdString());
}

NotesWindow* NotesFrameLink::OpenNoteSet(const std::filesystem::path& fileName) {
  auto window = std::make_unique<NotesWindow>(m_frame.Data(), m_frame);
  window->LoadNotes(fileName);
  NotesWindow* w = window.release();
  AddWindow(w);
  w->EnableCommands();
  w->FillNoteList();
  w->ShowNote(m_frame.Data().currentVerse, false);
  ClearForTyping(w);
  Retile();
  return w;
}

void NotesFrameLink::SaveNotesAs() {
  NotesWindow* window = ActiveNotesWindow();
  if (window == nullptr) return;
  if (m_frame.m_saveNotesDialog->exec() != QDialog::Accepted || m_frame.m_saveNotesDialog->selectedFiles().isEmpty()) return;
  if (window->OwnSet()) window->SaveNoteAs(m_frame.m_saveNotesDialog->selectedFiles().front().toStdString());
}

bool NotesFrameLink::OpenCommentary(int j) {
  const ProgramData& data = m_frame.Data();
  for (QWidget* child : m_frame.Children()) {
    auto* notes = qobject_cast<NotesWindow*>(child);
    if (notes != nullptr && !notes->NotesClosing() && notes->CommentaryIndex() == j) {
      m_frame.ActivateChild(notes);
      return false;
    }
  }
  const auto& library = data.catalogue.Library();
  if (j < 0 || size_t(j) >= library.size() || library[size_t(j)].kindTag != kCommentKind) return false;
  auto window = std::make_unique<NotesWindow>(m_frame.Data(), m_frame);
  window->LoadCommentary(j);
  NotesWindow* w = window.release();
  AddWindow(w);
  w->FillNoteList();
  w->ShowNote(data.currentVerse, false);
  return true;
}

}  // namespace vbl::ui
