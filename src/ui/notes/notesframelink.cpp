/*
 * Connects the frame's note commands to handlers and opens notes windows for new sets, existing
 * sets and commentaries. Most commands look up the active notes window when triggered and do
 * nothing without one; creating and opening work without such a window. Each way of opening loads
 * the store, adds the window to the frame and then shows the frame's current verse. For own sets
 * the empty-note text is then cleared if the window is active, and the frame is tiled again if
 * smart tiling is on.
 */
#include "ui/notes/notesframelink.h"

#include <QAction>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <memory>

#include "core/lang/messagenumbers.h"
#include "core/modules/moduleheader.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/childwindows.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/textwindowport.h"
#include "ui/frame/mainwindow.h"
#include "ui/notes/newnotesetdialog.h"
#include "ui/notes/noteswindow.h"

namespace vbl::ui {

NotesFrameLink* NotesFrameLink::Install(MainWindow& frame) {
  // The frame is the QObject parent and deletes the link, so the raw pointer held by the library
  // opener needs no release.
  auto* link = new NotesFrameLink(frame);
  frame.SetLibraryOpener(std::string(kCommentKind), [link](MainWindow&, int j) { return link->OpenCommentary(j); });
  return link;
}

NotesFrameLink::NotesFrameLink(MainWindow& frame) : QObject(&frame), m_frame(frame) { Connect(); }

void NotesFrameLink::Connect() {
  FrameCommands& commands = m_frame.Commands();
  const auto on = [this, &commands](FrameCommand command, std::function<void()> run) {
    commands.OnTriggered(command, this, std::move(run));
  };
  // Commands of the active notes window.
  const auto forward = [this, on](FrameCommand command, std::function<void(NotesWindow&)> run) {
    // Only `this` and `run` are kept, not the local helpers, which are gone when the command
    // fires. The window is looked up at each trigger, so the command follows the activation.
    on(command, [this, run = std::move(run)] {
      if (NotesWindow* window = ActiveNotesWindow()) run(*window);
    });
  };
  on(FrameCommand::kNewNoteSet, [this] { NewNoteSet(); });
  on(FrameCommand::kOpenNoteSet, [this] { AskAndOpenNoteSet(); });
  forward(FrameCommand::kSaveNotes, [](NotesWindow& w) { w.SaveNote(); });
  on(FrameCommand::kSaveNotesAs, [this] { SaveNotesAs(); });
  forward(FrameCommand::kNoteForVerse, [this](NotesWindow& w) { w.ShowNote(m_frame.Data().currentVerse, true); });
  forward(FrameCommand::kNextNote, [](NotesWindow& w) { w.GoNext(NotesWindow::Step::kNote); });
  forward(FrameCommand::kPreviousNote, [](NotesWindow& w) { w.GoPrevious(NotesWindow::Step::kNote); });
  forward(FrameCommand::kNextVerse, [](NotesWindow& w) { w.GoNext(NotesWindow::Step::kVerse); });
  forward(FrameCommand::kPreviousVerse, [](NotesWindow& w) { w.GoPrevious(NotesWindow::Step::kVerse); });
  forward(FrameCommand::kNoteContext, [](NotesWindow& w) { w.ShowVerseInBible(w.ContextVerse()); });
  forward(FrameCommand::kBindToBible, [](NotesWindow& w) { w.ToggleBindToBible(); });
  // The clipboard text at the caret, over the selection; the window saves it
  // as it saves typing.
  forward(FrameCommand::kPaste, [](NotesWindow& w) {
    if (w.OwnSet()) w.Editor()->paste();
  });
  forward(FrameCommand::kNormalMoving, [](NotesWindow& w) { w.ChooseNormalMoving(); });
  forward(FrameCommand::kSmartMoving, [](NotesWindow& w) { w.ChooseSmartMoving(); });
  forward(FrameCommand::kShowContext, [](NotesWindow& w) { w.ShowVerseInBible(w.ContextVerse()); });
  // The caption names the verse found at the caret, which can move at any time, so it is made anew
  // whenever the menu is about to open.
  commands.OnMenuAboutToShow(FrameCommand::kNoteContext, this, [this] {
    NotesWindow* w = ActiveNotesWindow();
    const ProgramData& data = m_frame.Data();
    if (w == nullptr || !data.maps.Has(0)) return;
    m_frame.Commands().SetCaption(FrameCommand::kNoteContext, UiText(data).Message(message::kContextOf) + QLatin1Char(' ') +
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

namespace {

// A new set follows the Bible it is bound to: it stores its notes as the
// version of the most recently active text window stores its verses, so that
// notes on a Greek or Hebrew text hold its words as typed, while notes beside
// an 8-bit version stay readable by every older reader.
TextEncoding NewSetEncoding(const MainWindow& frame) {
  const TextWindowPort* text = ChildWindows::MostRecentLiveTextWindow(frame.MdiArea());
  const ProgramData& data = frame.Data();
  // Without a usable text window the set falls back to the code page. The cast turns a negative
  // slot into a huge number, so the one comparison rejects it as well.
  if (text == nullptr || size_t(text->VersionSlot()) >= data.versions.size()) return TextEncoding::kCodePage;
  return data.versions[size_t(text->VersionSlot())]->Encoding();
}

}  // namespace

void NotesFrameLink::ClearForTyping(NotesWindow* window) {
  // The window became active before it had a note to show; activation
  // empties the empty-note text, so that typing starts a note.
  if (m_frame.ActiveChild() == window) window->OnActivated();
}

void NotesFrameLink::NewNoteSet() {
  // The dialog requires map 0, whose verse count gives the size of the new set.
  if (!m_frame.Data().maps.Has(0)) return;
  NewNoteSetDialog dialog(m_frame.Data(), [this](NoteStore store) { OpenCreatedSet(std::move(store)); }, &m_frame);
  // Set before exec(), because the set is created while exec() is still running.
  dialog.SetEncoding(NewSetEncoding(m_frame));
  dialog.exec();
}

NotesWindow* NotesFrameLink::OpenCreatedSet(NoteStore store) {
  auto* window = new NotesWindow(m_frame.Data(), m_frame);
  window->LoadNotes(std::move(store));
  AddWindow(window);
  // At the current verse, as an opened set and a commentary open.
  window->ShowNote(m_frame.Data().currentVerse, false);
  // After ShowNote(), which may have put the empty-note text into the editor.
  ClearForTyping(window);
  Retile();
  return window;
}

void NotesFrameLink::AskAndOpenNoteSet() {
  const QString name = m_frame.AskNoteSetToOpen();
  if (name.isEmpty()) return;
  OpenNoteSet(name.toStdString());
}

NotesWindow* NotesFrameLink::OpenNoteSet(const std::filesystem::path& fileName) {
  // Owned here until the file is read: if loading throws, the window is destroyed before the frame
  // has taken it in.
  auto window = std::make_unique<NotesWindow>(m_frame.Data(), m_frame);
  window->LoadNotes(fileName);
  NotesWindow* w = window.release();
  AddWindow(w);
  // Needs the loaded store, since save and paste are enabled for an own set only.
  w->EnableCommands();
  w->FillNoteList();
  w->ShowNote(m_frame.Data().currentVerse, false);
  ClearForTyping(w);
  Retile();
  return w;
}

void NotesFrameLink::SaveNotesAs() {
  if (NotesWindow* window = ActiveNotesWindow()) window->AskAndSaveNoteAs();
}

bool NotesFrameLink::OpenCommentary(int j) {
  const ProgramData& data = m_frame.Data();
  for (QWidget* child : m_frame.Children()) {
    auto* notes = qobject_cast<NotesWindow*>(child);
    // A window that is already closing does not count as open, so the book gets a new window
    // instead of one about to vanish.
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
  // ClearForTyping() is not needed here, as activation empties only an editor that takes typing.
  w->ShowNote(data.currentVerse, false);
  return true;
}

}  // namespace vbl::ui
