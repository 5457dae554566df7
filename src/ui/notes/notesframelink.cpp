#include "ui/notes/notesframelink.h"

#include <QAction>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <memory>

#include "core/modules/thead.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/tmainf.h"
#include "ui/notes/tnnoted.h"
#include "ui/notes/tnotef.h"

namespace vbl::ui {

NotesFrameLink* NotesFrameLink::Install(TMainF& frame) {
  auto* link = new NotesFrameLink(frame);
  frame.SetLibraryOpener(std::string(kCommentKind), [link](TMainF&, int j) { return link->OpenCommentary(j); });
  return link;
}

NotesFrameLink::NotesFrameLink(TMainF& frame) : QObject(&frame), m_frame(frame) { Connect(); }

void NotesFrameLink::Connect() {
  TMainF& f = m_frame;
  const auto on = [this](QAction* item, std::function<void()> command) {
    connect(item, &QAction::triggered, this,
            [this, command = std::move(command)] { RunCommand(&m_frame, command); });
  };
  // Commands of the active notes window.
  const auto forward = [this, on](QAction* item, std::function<void(TNoteF&)> command) {
    on(item, [this, command = std::move(command)] {
      if (TNoteF* window = ActiveNotesWindow()) command(*window);
    });
  };
  on(f.Newnotes1, [this] { NewNoteSet(); });
  on(f.OpenNM, [this] { OpenNM(); });
  forward(f.Savenotes1, [](TNoteF& w) { w.SaveNote(); });
  on(f.Saveas1, [this] { SaveNotesAs(); });
  forward(f.NoteforM, [this](TNoteF& w) { w.ShowNote(m_frame.Data().currentVerse, true); });
  forward(f.Nextnote2, [](TNoteF& w) { w.GoNext(TNoteF::Step::kNote); });
  forward(f.Previousnote2, [](TNoteF& w) { w.GoPrevious(TNoteF::Step::kNote); });
  forward(f.Nextverse2, [](TNoteF& w) { w.GoNext(TNoteF::Step::kVerse); });
  forward(f.Previousverse2, [](TNoteF& w) { w.GoPrevious(TNoteF::Step::kVerse); });
  forward(f.ContextofM, [](TNoteF& w) { w.ShowVerseInBible(w.ContextVerse()); });
  forward(f.BindNM, [](TNoteF& w) { w.SyncMClick(); });
  // The clipboard text at the caret, over the selection; the window saves it
  // as it saves typing.
  forward(f.PasteM, [](TNoteF& w) {
    if (w.OwnSet()) w.Editor()->paste();
  });
  forward(f.Normal1, [](TNoteF& w) { w.NormalMClick(); });
  forward(f.Smart1, [](TNoteF& w) { w.SmartMClick(); });
  connect(f.SpeedButton13, &QToolButton::clicked, this, [this] {
    RunCommand(&m_frame, [this] {
      if (TNoteF* w = ActiveNotesWindow()) w->ShowVerseInBible(w->ContextVerse());
    });
  });
  connect(f.Notes1, &QMenu::aboutToShow, this, [this] {
    TNoteF* w = ActiveNotesWindow();
    const ProgramData& data = m_frame.Data();
    if (w == nullptr || !data.maps.Has(0)) return;
    m_frame.ContextofM->setText(UiText(data).Message(109) + QLatin1Char(' ') +
                                UiText(data).Reference(0, w->ContextVerse()));
  });
}

TNoteF* NotesFrameLink::ActiveNotesWindow() const { return qobject_cast<TNoteF*>(m_frame.ActiveChild()); }

void NotesFrameLink::Retile() {
  if (m_frame.SmartTiling()) m_frame.TileWindows();
}

void NotesFrameLink::AddWindow(TNoteF* window) {
  QMdiSubWindow* sub = m_frame.AddChild(window);
  sub->setWindowFlags(TNoteF::SubWindowFlags());
  m_frame.MdiArea()->setActiveSubWindow(sub);
}

void NotesFrameLink::ClearForTyping(TNoteF* window) {
  // The window became active before it had a note to show; activation
  // empties the empty-note text, so that typing starts a note.
  if (m_frame.ActiveChild() == window) window->FormActivate();
}

void NotesFrameLink::NewNoteSet() {
  if (!m_frame.Data().maps.Has(0)) return;
  TNNoteD dialog(m_frame.Data(), [this](NoteStore store) { OpenCreatedSet(std::move(store)); }, &m_frame);
  dialog.exec();
}

TNoteF* NotesFrameLink::OpenCreatedSet(NoteStore store) {
  auto* window = new TNoteF(m_frame.Data(), m_frame);
  window->LoadNotes(std::move(store));
  AddWindow(window);
  window->ShowNote(0, false);
  ClearForTyping(window);
  Retile();
  return window;
}

void NotesFrameLink::OpenNM() {
  if (m_frame.OpenD->exec() != QDialog::Accepted || m_frame.OpenD->selectedFiles().isEmpty()) return;
  OpenNoteSet(m_frame.OpenD->selectedFiles().front().toStdString());
}

TNoteF* NotesFrameLink::OpenNoteSet(const std::filesystem::path& fileName) {
  auto window = std::make_unique<TNoteF>(m_frame.Data(), m_frame);
  window->LoadNotes(fileName);
  TNoteF* w = window.release();
  AddWindow(w);
  w->EnableCommands();
  w->FillNoteList();
  w->ShowNote(m_frame.Data().currentVerse, false);
  ClearForTyping(w);
  Retile();
  return w;
}

void NotesFrameLink::SaveNotesAs() {
  TNoteF* window = ActiveNotesWindow();
  if (window == nullptr) return;
  if (m_frame.SaveD->exec() != QDialog::Accepted || m_frame.SaveD->selectedFiles().isEmpty()) return;
  if (window->OwnSet()) window->SaveNoteAs(m_frame.SaveD->selectedFiles().front().toStdString());
}

bool NotesFrameLink::OpenCommentary(int j) {
  const ProgramData& data = m_frame.Data();
  for (QWidget* child : m_frame.Children()) {
    auto* notes = qobject_cast<TNoteF*>(child);
    if (notes != nullptr && !notes->NotesClosing() && notes->CommentaryIndex() == j) {
      m_frame.ActivateChild(notes);
      return false;
    }
  }
  const auto& library = data.catalogue.Library();
  if (j < 0 || size_t(j) >= library.size() || library[size_t(j)].kindTag != kCommentKind) return false;
  auto window = std::make_unique<TNoteF>(m_frame.Data(), m_frame);
  window->LoadCommentary(j);
  TNoteF* w = window.release();
  AddWindow(w);
  w->FillNoteList();
  w->ShowNote(data.currentVerse, false);
  return true;
}

}  // namespace vbl::ui
