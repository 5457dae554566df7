/*
 * Passes calls from text windows on to the main frame, and supplies the factory with which the
 * frame creates those windows. The link holds little state of its own: it asks the frame for its
 * Browser, Options dialog and settings on every call, because each of them may be absent, and each
 * query has an answer for that case. Menu state goes through the frame's command table, where the
 * history commands are handled apart from the other text window commands.
 */
#include "ui/views/mainframelink.h"

#include <QAction>
#include <QToolButton>

#include "ui/app/uitext.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

// The frame commands an active text window serves.
constexpr FrameCommand kTextWindowCommands[] = {
    FrameCommand::kCopySelection, FrameCommand::kCopyVerse,    FrameCommand::kCompare,
    FrameCommand::kSynchronized,  FrameCommand::kBindNotes,    FrameCommand::kCopier,
    FrameCommand::kSwitchVersion, FrameCommand::kGoToBook,     FrameCommand::kSetBookmark,
    FrameCommand::kGoToBookmark,  FrameCommand::kParallel,     FrameCommand::kGoToReference};

}  // namespace

// The link is a child of the frame, which deletes it; nothing else here owns it. The factory keeps
// only the bare pointer, and each window it makes receives the same link by reference.
void MainFrameLink::Install(MainWindow& frame) {
  auto* link = new MainFrameLink(frame);
  frame.SetTextWindowFactory(
      [link](MainWindow& f) -> QWidget* { return new TextWindow(f.Data(), *link, 0); });
}

MainFrameLink::MainFrameLink(MainWindow& frame) : QObject(&frame), m_frame(frame) {}

QMdiArea* MainFrameLink::ChildArea() { return m_frame.MdiArea(); }
bool MainFrameLink::Closing() const { return m_frame.Closing(); }
QString MainFrameLink::Message(int n) const { return UiText(m_frame.Data()).Message(n); }
QString MainFrameLink::BookName(int book) const { return UiText(m_frame.Data()).BookName(book); }
void MainFrameLink::SetCurrentVerse(int map0Verse) { m_frame.SetCurrentVerse(map0Verse); }

void MainFrameLink::MirrorToggle(FrameCommand toggle, bool on, bool toolbarToo) {
  m_frame.Commands().Check(toggle, on, toolbarToo);
}

// Enabling comes first for the whole list, then the three toggles take the state of the window
// that calls. Back and Forward are not in the list and stay as they were until EnableHistoryItems
// is called.
void MainFrameLink::EnableTextWindowItems(bool compare, bool synchronised, bool bindNotes) {
  FrameCommands& commands = m_frame.Commands();
  for (FrameCommand command : kTextWindowCommands) commands.Enable(command, true);
  commands.Check(FrameCommand::kCompare, compare);
  commands.Check(FrameCommand::kSynchronized, synchronised);
  commands.Check(FrameCommand::kBindNotes, bindNotes);
}

// The cast gives null both when there is no Browser and when the widget is of another class, so
// either case counts as not showing.
bool MainFrameLink::BrowserShowing() const {
  const auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser());
  return browser != nullptr && browser->isVisible();
}

bool MainFrameLink::BrowserActive() const {
  const auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser());
  return browser != nullptr && browser->IsActiveForm();
}

void MainFrameLink::BrowserFollow(QWidget* target) {
  if (auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser())) browser->FollowWindow(target ? target : &m_frame);
}

void MainFrameLink::DisableTextWindowItems() {
  FrameCommands& commands = m_frame.Commands();
  for (FrameCommand command : kTextWindowCommands) commands.Enable(command, false);
  // Back and Forward follow the window's history (EnableHistoryItems).
  commands.Enable({FrameCommand::kGoBack, FrameCommand::kGoForward}, false);
}
void MainFrameLink::DisableContextButtons() { m_frame.Commands().DisableContextButtons(); }
void MainFrameLink::EnableHistoryItems(bool back, bool forward) {
  m_frame.Commands().Enable(FrameCommand::kGoBack, back);
  m_frame.Commands().Enable(FrameCommand::kGoForward, forward);
}
void MainFrameLink::BuildGotoMenu(int count) { m_frame.BuildGotoMenu(count); }

// With no dialog there is no list to consult, so the answer is true for any slot, even one out of
// range.
bool MainFrameLink::InCompareList(int slot) const {
  const OptionsDialog* options = m_frame.Options();
  return options == nullptr || options->InCompareList(slot);
}

FontSetting MainFrameLink::BibleFont() const {
  const auto& settings = m_frame.Data().settings;
  return settings ? settings->BibleFont() : FontSetting{};
}

// The fallback array has ten entries and the index is not checked, so without settings `k` must
// lie in 0 to 9. An entry never set reads as 0.
int MainFrameLink::Bookmark(int k) const {
  const auto& settings = m_frame.Data().settings;
  return settings ? settings->Bookmark(k) : m_bookmarks[size_t(k)];
}

// Writes to the same place Bookmark reads from, chosen by the same test, so a stored verse is
// found again as long as settings neither appear nor vanish in between.
void MainFrameLink::SetBookmark(int k, int verse) {
  auto& settings = m_frame.Data().settings;
  if (settings) {
    settings->SetBookmark(k, verse);
  } else {
    m_bookmarks[size_t(k)] = verse;
  }
}

void MainFrameLink::RunCommand(FrameCommand command) { m_frame.Commands().Trigger(command); }

}  // namespace vbl::ui
