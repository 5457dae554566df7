/*
 * Builds the main window and joins its parts: the toolbar and MDI area in the centre, the status
 * panels below, and the FrameMenus and ChildWindows objects to which most calls are passed on.
 * Settings, versions, maps and the current verse live in the shared ProgramData, and the frame
 * reads them afresh when it needs a caption or a tiling choice. A language change runs from
 * ChooseLanguage through ApplyLanguage to the menus, panels, dialogs and child windows. Closing
 * runs a fixed series of steps, and from its start m_closing stops further tiling.
 */
#include "ui/frame/mainwindow.h"

#include <QTextEdit>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iostream>

#include "core/lang/messagenumbers.h"
#include "core/maps/versemap.h"
#include "ui/app/accessibletext.h"
#include "ui/app/statuspanel.h"
#include "ui/app/commandguard.h"
#include "ui/app/screenarea.h"
#include "ui/app/userdocumentfolder.h"
#include "ui/app/splashscreen.h"
#include "ui/app/progresswindow.h"
#include "ui/app/uitext.h"
#include "ui/frame/arrangement.h"
#include "ui/frame/firststart.h"
#include "ui/frame/helpwindow.h"
#include "ui/frame/mdichild.h"
#include "ui/frame/aboutdialog.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/bookmarkmenus.h"
#include "ui/frame/childwindows.h"
#include "ui/frame/framemenus.h"
#include "ui/frame/textwindowport.h"
#include "ui/frame/toolbarpanel.h"
#include "ui/frame/optionsdialog.h"

namespace vbl::ui {
namespace {

// Starting widths of the status panels from left to right. BuildStatusBar reads one entry for each
// element of m_panels, so the array must not be shorter than that.
constexpr std::array<int, 4> kPanelWidths = {140, 130, 120, 120};

}  // namespace

MainWindow::MainWindow(ProgramData& data, QWidget* parent) : QMainWindow(parent), m_data(data) {
  setWindowTitle(QStringLiteral("Verbalumen"));
  resize(640, 452);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_toolbar = new ToolbarPanel(central);
  layout->addWidget(m_toolbar);
  m_mdi = new QMdiArea(central);
  m_mdi->setObjectName(QStringLiteral("MdiArea"));
  layout->addWidget(m_mdi, 1);
  setCentralWidget(central);
  m_children = new ChildWindows(*this, m_mdi);
  connect(m_children, &ChildWindows::ActiveChanged, this, &MainWindow::ActiveChildChanged);

  // FrameMenus connects the toolbar's buttons to its items while it is being built, so the toolbar
  // has to exist by now.
  m_menus = new FrameMenus(*this, menuBar(), m_toolbar);
  BuildStatusBar();
}

MainWindow::~MainWindow() {
  // Children must not call back into a half-destroyed frame, nor the MDI
  // area, which reports activation changes while it is torn down.
  m_closing = true;
  m_children->Detach();
}

UiText MainWindow::Text() const { return UiText(m_data); }

QFileDialog& MainWindow::NotesFileDialog(bool save) {
  // A reference to the member pointer, so that the dialog made below is stored in the frame and
  // found again by the next call.
  QFileDialog*& dialog = save ? m_saveNotesDialog : m_openNotesDialog;
  if (dialog == nullptr) {
    dialog = new QFileDialog(this);
    // The overwrite question comes with the save mode.
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(QStringLiteral("nts"));
    dialog->setOption(QFileDialog::ReadOnly, false);
    // Set only when the dialog is made; later calls do not send the user back to this folder.
    dialog->setDirectory(QString::fromStdString(UserDocumentFolder(m_data).string()));
    // Works here because `dialog` already stands for the member: the function captions whichever
    // of the two dialogs exist.
    CaptionNotesFileDialogs(Text());
  }
  return *dialog;
}

void MainWindow::CaptionNotesFileDialogs(const UiText& text) {
  // Qt takes the pattern from the parentheses, so it is added here and the translated message
  // holds only the description.
  const QString filter = text.Message(message::kNoteSetFilter) + QStringLiteral(" (*.nts)");
  if (m_saveNotesDialog != nullptr) {
    m_saveNotesDialog->setWindowTitle(text.Message(message::kSave));
    m_saveNotesDialog->setNameFilter(filter);
  }
  if (m_openNotesDialog != nullptr) {
    m_openNotesDialog->setWindowTitle(text.Message(message::kOpen));
    m_openNotesDialog->setNameFilter(filter);
  }
}

void MainWindow::BuildStatusBar() {
  m_statusBar = statusBar();
  m_statusBar->setSizeGripEnabled(true);
  for (size_t i = 0; i < m_panels.size(); ++i) {
    // Each panel is as wide as its text needs in the active language; the
    // last (the current verse) also takes the room that is left.
    auto* panel = new StatusPanel(kPanelWidths[i], m_statusBar);
    panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
    // With four panels, i = 3 is the last and gets stretch 1; the others get 0 and keep to the
    // width they ask for.
    const bool last = i + 1 == m_panels.size();
    m_statusBar->addWidget(panel, last ? 1 : 0);
    m_panels[i] = panel;
  }
}

void MainWindow::MakeStartupItems(const std::vector<QString>& languageNames, int activeLanguage) {
  m_menus->MakeStartupItems(languageNames, activeLanguage);
}

void MainWindow::ShowArrivingModule(const ArrivingModule& arriving) {
  using What = ArrivingModule::What;
  // The index is a version slot or a library book position, depending on the kind. Each case ends
  // at the UpdateCommands call below, so the commands are brought up to date even when no item was
  // added.
  switch (arriving.what) {
    case What::kNewVersion: m_menus->AddVersionItems(arriving.index); break;
    case What::kNewLibraryBook: m_menus->AddLibraryItem(arriving.index); break;
    case What::kReplacedVersion:
      m_menus->RetitleVersionItems(arriving.index);
      // Compare pages and parallel columns may show the slot too.
      for (QWidget* child : Children()) {
        // Children may be of other kinds, for which the cast gives null. A window already being
        // destroyed must not be asked to draw.
        if (auto* window = dynamic_cast<TextWindowPort*>(child); window != nullptr && !window->IsDestroying()) {
          window->Render();
        }
      }
      break;
    case What::kReplacedLibraryBook: m_menus->RetitleLibraryItem(arriving.index); break;
    case What::kNothing:
    case What::kNewUnloadedVersion: break;
  }
  m_menus->UpdateCommands();
}

FrameCommands& MainWindow::Commands() { return *m_menus; }
QMenu* MainWindow::StudyMenu() const { return m_menus->StudyMenu(); }

// ---- language -------------------------------------------------------------

void MainWindow::ApplyLanguage() {
  const UiText text = Text();
  // Progress over the stages and the windows; not while the splash is up.
  std::unique_ptr<ProgressWindow> wait;
  if (!m_splashUp && isVisible()) {
    wait = std::make_unique<ProgressWindow>(text, this);
    wait->SetText(text.Message(message::kApplyingLanguage));
    wait->SetMaximum(int(Children().size()) + 5);
    wait->show();
  }
  // Does nothing when no progress window was made, so the stages below need no test of their own.
  const auto step = [&wait] {
    if (wait) wait->Step();
  };
  // This empties the Go to book menu, so it comes before the child windows take the new language.
  m_menus->ApplyLanguage(text);
  SetPanelText(0, text.Message(message::kVersionsFound) + QLatin1Char(' ') + QString::number(m_data.catalogue.Versions().size()));
  SetPanelText(1, text.Message(message::kVersionsLoaded) + QLatin1Char(' ') + QString::number(m_data.versions.size()));
  SetPanelText(2, text.Message(message::kLibraryBooks) + QLatin1Char(' ') + QString::number(m_data.catalogue.Library().size()));
  // The verse does not change; setting it again writes the panel's label and reference in the new
  // language.
  SetCurrentVerse(m_data.currentVerse);
  CaptionNotesFileDialogs(text);
  step();
  // The cast gives null both when there is no browser and when the widget is of another class.
  if (auto* browser = qobject_cast<BrowserWindow*>(m_browser.data())) browser->ApplyLanguage();
  if (m_options) m_options->ApplyLanguage();
  step();
  for (QWidget* child : Children()) {
    if (auto* form = dynamic_cast<MdiChild*>(child)) form->ApplyLanguage();
    step();
  }
}

void MainWindow::ChooseLanguage(int n) {
  try {
    // The loader may throw. Then the check goes back to the language still active, the exception
    // goes on to the caller, and neither ApplyLanguage nor LanguageApplied follows.
    if (m_languageLoader) m_languageLoader(n);
  } catch (...) {
    // The radio group has moved the check already; the old language stays.
    m_menus->CheckLanguage(m_data.languages.ActiveIndex());
    throw;
  }
  // Needed when the choice did not come from the menu, since the radio group has not moved by
  // itself then.
  m_menus->CheckLanguage(n);
  ApplyLanguage();
  // Sent last, so that receivers find the frame and its children already captioned.
  emit LanguageApplied();
}

// ---- children -------------------------------------------------------------

QWidget* MainWindow::OpenVersionWindow(int slot, int verse, bool render) {
  // The test for a negative slot stands before the conversion to size_t, which would turn -1 into
  // a huge number. With two versions loaded, slots 0 and 1 pass and 2 returns null.
  if (!m_textWindowFactory || slot < 0 || size_t(slot) >= m_data.versions.size()) return nullptr;
  QWidget* widget = m_textWindowFactory(*this);
  auto* window = dynamic_cast<TextWindowPort*>(widget);
  if (window == nullptr) {
    // Nothing has taken the widget over yet, so it is deleted here.
    delete widget;
    return nullptr;
  }
  const BibleVersion& version = *m_data.versions[size_t(slot)];
  // Slot, book menus, scroll range, verse and title are all set before AddChild, so the window is
  // complete when it joins the others.
  window->SetVersionSlot(slot);
  window->BuildBookMenus(m_data.MapOf(slot).BookCount());
  window->SetScrollRange(version.FirstVerseNumber(), version.LastVerseNumber());
  window->SetPosition(verse);
  const UiText text = Text();
  widget->setWindowTitle(text.FromBytes(version.Title()) + QStringLiteral(" [") +
                         text.FromBytes(version.Abbreviation()) + QLatin1Char(']'));
  AddChild(widget);
  // With `render` false the caller gets a window that is placed but neither tiled nor drawn, and
  // has to see to both.
  if (!render) return widget;
  if (SmartTiling()) {
    TileWindows();
  } else {
    window->Render();
  }
  return widget;
}

QMdiSubWindow* MainWindow::AddChild(QWidget* child) { return m_children->Add(child); }
std::vector<QWidget*> MainWindow::Children() const { return m_children->All(); }
QWidget* MainWindow::ActiveChild() const { return m_children->Active(); }
TextWindowPort* MainWindow::ActiveTextWindow() const { return m_children->ActiveTextWindow(); }
bool MainWindow::AnyLiveTextWindow() const { return m_children->AnyLiveTextWindow(); }
void MainWindow::ActivateNextChild() { m_mdi->activateNextSubWindow(); }
void MainWindow::ActivatePreviousChild() { m_mdi->activatePreviousSubWindow(); }
void MainWindow::ActivateChild(QWidget* child) { m_children->Activate(child); }

void MainWindow::OpenLibraryItem(int j) {
  // The menu position stands for library book j.
  const auto& library = m_data.catalogue.Library();
  if (j < 0 || size_t(j) >= library.size()) return;
  // A kind that opens no window still tiles; an open window of the book
  // brought forward does not.
  const auto opener = m_libraryOpeners.find(library[size_t(j)].kindTag);
  // A kind without an opener counts as opened, and the short circuit keeps the end iterator from
  // being used. An opener that returns false leaves the arrangement as it is.
  const bool opened = opener == m_libraryOpeners.end() || opener->second(*this, j);
  if (opened && SmartTiling()) TileWindows();
}

// ---- current verse and book menu ------------------------------------------------

void MainWindow::SetCurrentVerse(int map0Verse) {
  // The number counts in map 0, whichever version is active. It is stored even when that map is
  // not there; the panel then shows the label alone.
  m_data.currentVerse = map0Verse;
  const UiText text = Text();
  QString panel = text.Message(message::kCurrentVerse) + QLatin1Char(' ');
  if (m_data.maps.Has(0)) panel += text.Reference(0, map0Verse);
  SetPanelText(3, panel);
}

void MainWindow::BuildGotoMenu(int count) { m_menus->BuildGoToBookMenu(count); }

// ---- bookmarks ------------------------------------------------------------------

void MainWindow::SetBookmark(int k) { m_menus->Bookmarks().SetBookmark(k); }
void MainWindow::GoToBookmark(int k) { m_menus->Bookmarks().GoToBookmark(k); }
void MainWindow::UpdateBookmarkCaptions() { m_menus->Bookmarks().UpdateCaptions(); }

// ---- window arrangement -------------------------------------------------------------

OptionsDialog* MainWindow::Options() const { return m_options; }
void MainWindow::SetOptions(OptionsDialog* options) { m_options = options; }

bool MainWindow::SmartTiling() const { return m_data.settings->SmartTiling(); }

void MainWindow::SetSmartTiling(bool on) {
  m_data.settings->Options().smartTiling = on;
  // An open Options dialog shows the same setting, so it is refreshed. The windows are not
  // rearranged here; that waits for the next tiling.
  if (m_options) m_options->ShowSettings();
}

void MainWindow::SetTilingMethod(int method) {
  m_data.settings->Options().tilingMethod = method;
  if (m_options) m_options->ShowSettings();
}

void MainWindow::TileWindows() {
  const int method = m_data.settings->TilingMethod();
  // Method 0 sets vertical and 1 horizontal. Any other value leaves m_direction alone, so after a
  // vertical tiling the next one is vertical again.
  if (method == 0) m_direction = TileDirection::kVertical;
  if (method == 1) m_direction = TileDirection::kHorizontal;
  Tile(m_direction);
}

// Leaves the method in the settings out of account and repeats the direction last used.
void MainWindow::TileInCurrentDirection() { Tile(m_direction); }

void MainWindow::Tile(TileDirection direction) {
  TileSubWindows(m_mdi, m_children->LiveSubWindows(), direction == TileDirection::kVertical);
}

void MainWindow::ArrangeIcons() { ArrangeMinimised(m_mdi); }

void MainWindow::ArrangeApplication() { ArrangeOnScreen(this, m_browser); }

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // While the frame closes, its children are going away one by one, so they are not tiled again.
  if (!m_closing && SmartTiling()) TileWindows();
  if (m_splashUp) {
    // The frame is up: the splash now waits for the user.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // The frame holds no pointer to the splash, so it is picked out of the application's
      // top-level windows by its class.
      auto* splash = qobject_cast<SplashScreen*>(w);
      if (splash == nullptr) continue;
      splash->SetStatus(Text().Message(message::kClickToContinue));
      if (splash->isVisible()) {
        // The frame has just come up and may cover the splash, which also needs the focus to
        // receive keys.
        splash->raise();
        splash->setFocus();
      }
    }
  }
}

void MainWindow::PlaceFromSettings() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen, 1024 by 768 stands in, so that MainBounds still gets a size to work with.
  const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
  // A maximized frame returns before the saved bounds are applied, so the size from the
  // constructor stays as its normal size.
  if (m_data.settings->Maximized()) {
    setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  // The first-start bounds need both: no saved bounds and a screen to measure. In the other cases
  // the settings' bounds are used, passed through OnScreenBounds with the smallest size the frame
  // accepts.
  const QRect bounds =
      !m_data.settings->HasMainBounds() && screen != nullptr
          ? FirstStartBounds(screen->availableGeometry())
          : OnScreenBounds(m_data.settings->MainBounds(screenSize.width(), screenSize.height()), minimumSizeHint());
  resize(bounds.size());
  move(bounds.topLeft());
}

// ---- status bar ------------------------------------------------------------------

QString MainWindow::PanelText(int panel) const { return m_panels[size_t(panel)]->text(); }
// The index is not checked: it must be 0 to 3, in the order found, loaded, library books, current
// verse.
void MainWindow::SetPanelText(int panel, const QString& text) { m_panels[size_t(panel)]->setText(text); }

// ---- help, about, exit --------------------------------------------------------

void MainWindow::ShowHelp(const QString& topic) {
  // Made on the first request and kept, so later requests reuse the same window.
  if (m_help == nullptr) m_help = new HelpWindow(m_data.dataDir / "help", this);
  // A modal dialog (Options, the Finder) blocks every window but its own, so
  // the help it asks for becomes one of its windows while it runs.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = this;
  // Reparenting hides a window, so it is done only when the owner changes, and ShowTopic shows it
  // again. Help asked for in Options moves to that dialog; the next request from the frame moves
  // it back. Qt::Window keeps it a window of its own under either parent.
  if (m_help->parentWidget() != owner) m_help->setParent(owner, Qt::Window);
  m_help->ShowTopic(topic);
}

void MainWindow::ShowBrowser() {
  if (!m_browser) return;
  m_browser->show();
  m_browser->raise();
  m_browser->activateWindow();
}

QString MainWindow::AskNoteSetToOpen() {
  QFileDialog& dialog = NotesFileDialog(false);
  // Cancelling gives an empty string, which callers must take as no choice.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString MainWindow::AskNoteSetToSave(const QString& setCaption) {
  QFileDialog& dialog = NotesFileDialog(true);
  const QString title = Text().Message(message::kSave);
  // Set on every call, because the dialog is reused and would otherwise keep the caption of the
  // set saved before. A set named "Mark" gives the save title followed by " - Mark".
  dialog.setWindowTitle(setCaption.isEmpty() ? title : title + QStringLiteral(" - ") + setCaption);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

void MainWindow::ShowAbout() {
  AboutDialog about(this);
  // Frameless, it shows no caption; a screen reader says this one.
  about.setWindowTitle(WithoutKeyMark(UiText(Data()).Message(message::kAbout)));
  SetAccessibleText(about.aboutText, UiText(Data()).Message(message::kAboutText));
  about.exec();
}

void MainWindow::SaveSettings() {
  Settings& settings = *m_data.settings;
  // The active language is the Languages' own; the settings keep it for the
  // next start.
  if (m_data.languages.ActiveIndex() >= 0) settings.Options().language = m_data.languages.ActiveName();
  // Stays empty when there is no Options dialog, so WriteSettings must accept a function that
  // holds nothing.
  std::function<void()> saveWindowSetup;
  if (m_options) saveWindowSetup = [this] { m_options->SaveWindowSetup(); };
  settings.WriteSettings(saveWindowSetup);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Set before any child closes, so that a resize during the steps below does not tile the
  // windows.
  m_closing = true;
  // Each step runs even when an earlier one failed: a settings file that
  // cannot be written must not keep the versions open. The box says what
  // failed (the file and why), so the user knows what was not saved.
  bool failed = false;
  QStringList failures;
  // Runs one piece of work and returns if it succeeds. After any exception it falls through to
  // mark the failure and add `consequence`, and the caller goes on with the next step.
  const auto step = [&failed, &failures](const std::function<void()>& work, const QString& consequence = {}) {
    try {
      work();
      return;
    } catch (const VblError& e) {
      std::cerr << "verbalumen: closing: " << e.what() << '\n';
      // A reason that names its file says it all; otherwise the file goes first.
      const bool named = !e.File().empty() && e.Reason().find(e.File()) != std::string::npos;
      failures << QString::fromStdString(named ? e.Reason() : std::string(e.what()));
    } catch (const std::exception& e) {
      std::cerr << "verbalumen: closing: " << e.what() << '\n';
      failures << QString::fromStdString(e.what());
    } catch (...) {
    }
    // Reached for exceptions of unknown type too. These add no text of their own, so the box shows
    // only its heading and the consequence, if one was given.
    failed = true;
    if (!consequence.isEmpty()) failures << consequence;
  };
  step([this] {
    // The list is a copy, so closing windows does not disturb the loop. It runs backwards, from
    // the newest window to the oldest.
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->close();
  });
  // Runs after the windows have been told to close, so settings they change while closing are
  // still written.
  step([this] { SaveSettings(); }, Text().Message(message::kSettingsNotSaved));
  step([this] {
    // Last of the three steps, since text windows may still use a version's tables until they are
    // closed.
    for (auto& version : m_data.versions) version->FreeVersionTables();
  });
  // One box after all the steps, with one line for each message gathered.
  if (failed) ShowPlainMessage(this, QStringLiteral("MainF FormClose proc\n\n") + failures.join(QLatin1Char('\n')));
  // The program ends with the frame; an open help window must not keep it.
  if (m_help != nullptr) m_help->close();
  // Accepted whatever failed: the user is told, but the frame closes all the same.
  event->accept();
}

}  // namespace vbl::ui
