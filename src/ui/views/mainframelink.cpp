/*
 * Gives text windows what they need from the frame, so that they talk to this link and not to the
 * frame itself. Most calls pass straight on to the frame, its settings or its commands. The
 * browser and word study calls also cope with a browser or handler that is not there.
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

void MainFrameLink::Install(MainWindow& frame) {
  // The frame is the link's parent and deletes it, so the pointer held by the factory is good for
  // as long as the frame lives.
  auto* link = new MainFrameLink(frame);
  frame.SetTextWindowFactory(
      [link](MainWindow& f) -> QWidget* { return new TextWindow(f.Data(), *link, 0); });
}

MainFrameLink::MainFrameLink(MainWindow& frame) : QObject(&frame), m_frame(frame) {}

QMdiArea* MainFrameLink::ChildArea() { return m_frame.MdiArea(); }
bool MainFrameLink::Closing() const { return m_frame.Closing(); }
// A new UiText for each call reads the program data as it is now, so no text is kept over a
// language change.
QString MainFrameLink::Message(int n) const { return UiText(m_frame.Data()).Message(n); }
QString MainFrameLink::BookName(int book) const { return UiText(m_frame.Data()).BookName(book); }
void MainFrameLink::SetCurrentVerse(int map0Verse) { m_frame.SetCurrentVerse(map0Verse); }

void MainFrameLink::MarksChanged() { emit m_frame.MarksChanged(); }
void MainFrameLink::UpdateCommands() { m_frame.Commands().UpdateCommands(); }

// The cast gives null for no browser as well as for a widget of another class; both count as not
// showing.
bool MainFrameLink::BrowserShowing() const {
  const auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser());
  return browser != nullptr && browser->isVisible();
}

bool MainFrameLink::BrowserActive() const {
  const auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser());
  return browser != nullptr && browser->IsActiveForm();
}

void MainFrameLink::BrowserFollow(QWidget* target) {
  // A null target makes the browser follow the frame.
  if (auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser())) browser->FollowWindow(target ? target : &m_frame);
}

void MainFrameLink::BuildGotoMenu(int count) { m_frame.BuildGotoMenu(count); }

bool MainFrameLink::InCompareList(int slot) const { return m_frame.Data().settings->InCompareList(slot); }

FontSetting MainFrameLink::BibleFont() const { return m_frame.Data().settings->BibleFont(); }

int MainFrameLink::Bookmark(int k) const { return m_frame.Data().settings->Bookmark(k); }

void MainFrameLink::SetBookmark(int k, int verse) { m_frame.Data().settings->SetBookmark(k, verse); }

void MainFrameLink::RunCommand(FrameCommand command) { m_frame.Commands().Trigger(command); }

QMenu* MainFrameLink::StudyMenu() { return m_frame.StudyMenu(); }

QString MainFrameLink::LexiconSummary(const QString& number) {
  // The handler is looked up on each call, so one set later is picked up. Without one the summary
  // is empty.
  const auto& handler = m_frame.WordStudyHandlers().lexiconSummary;
  return handler ? handler(number) : QString();
}

bool MainFrameLink::OpenLexiconEntry(const QString& number) {
  const auto& handler = m_frame.WordStudyHandlers().openLexiconEntry;
  // False means that no handler is set or that the handler itself returned false.
  return handler && handler(number);
}

void MainFrameLink::FindAllOccurrences(const QString& number, int slot) {
  // Does nothing while no handler is set.
  if (const auto& handler = m_frame.WordStudyHandlers().findAllOccurrences) handler(number, slot);
}

}  // namespace vbl::ui
