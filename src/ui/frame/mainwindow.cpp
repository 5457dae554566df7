#include "ui/frame/mainwindow.h"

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

#include "core/maps/versemap.h"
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
#include "ui/frame/textwindowport.h"
#include "ui/frame/toolbarpanel.h"
#include "ui/frame/optionsdialog.h"
#include "ui/frame/windowlistmenu.h"

namespace vbl::ui {
namespace {

constexpr std::array<int, 4> kPanelWidths = {140, 130, 120, 120};
// Menu positions that start a new column in the Go to book menus.
constexpr std::array<int, 6> kColumnBreaks = {20, 39, 59, 66, 86, 106};

// The shortcut "<prefix><n>" for items numbered n = 1 .. 9; none from 10 on.
QKeySequence NumberedShortcut(const char* prefix, int n) {
  if (n >= 10) return {};
  return QKeySequence(QString::fromLatin1(prefix) + QString::number(n));
}

// Through the menu widget, not only its action: a menu re-enables its action
// whenever its window is enabled again (the frame is, when the splash goes),
// unless the menu widget itself is disabled.
void SetMenuEnabled(QMenu* menu, bool on) { menu->setEnabled(on); }

template <class T>
T* FormOf(QMdiSubWindow* window) {
  if (window == nullptr) return nullptr;
  if (auto* self = dynamic_cast<T*>(static_cast<QWidget*>(window))) return self;
  return dynamic_cast<T*>(window->widget());
}

QWidget* WidgetOf(QMdiSubWindow* window) {
  if (window == nullptr) return nullptr;
  if (dynamic_cast<MdiChild*>(static_cast<QWidget*>(window)) != nullptr) return window;
  return window->widget() != nullptr ? window->widget() : window;
}

}  // namespace

MainWindow::MainWindow(ProgramData& data, QWidget* parent) : QMainWindow(parent), m_data(data) {
  setWindowTitle(QStringLiteral("Verbalumen"));
  resize(640, 452);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolbar();
  m_toolbar->setParent(central);
  layout->addWidget(m_toolbar);
  m_mdi = new QMdiArea(central);
  m_mdi->setObjectName(QStringLiteral("MdiArea"));
  layout->addWidget(m_mdi, 1);
  setCentralWidget(central);
  connect(m_mdi, &QMdiArea::subWindowActivated, this, &MainWindow::OnSubWindowActivated);

  BuildMenus();
  BuildStatusBar();
  BuildFileDialogs();
  if (m_data.settings) {
    m_smartTiling = m_data.settings->SmartTiling();
    m_tilingMethod = m_data.settings->TilingMethod();
  }
}

MainWindow::~MainWindow() {
  // Children must not call back into a half-destroyed frame, nor the MDI
  // area, which reports activation changes while it is torn down.
  m_closing = true;
  disconnect(m_mdi, nullptr, this, nullptr);
  for (QMdiSubWindow* w : m_mdi->subWindowList()) disconnect(w, nullptr, this, nullptr);
}

UiText MainWindow::Text() const { return UiText(m_data); }

// ---- building -------------------------------------------------------------

QAction* MainWindow::AddItem(QMenu* menu, const char* caption, int message, const QKeySequence& shortcut,
                         bool startOff) {
  auto* action = menu->addAction(QString::fromUtf8(caption));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  action->setEnabled(!startOff);
  if (message >= 0) m_itemMessages.emplace_back(action, message);
  return action;
}

QMenu* MainWindow::AddMenu(QMenu* parent, const char* caption, int message, bool startOff) {
  QMenu* menu = parent != nullptr ? parent->addMenu(QString::fromUtf8(caption))
                                  : menuBar()->addMenu(QString::fromUtf8(caption));
  SetMenuEnabled(menu, !startOff);
  m_menuMessages.emplace_back(menu, message);
  return menu;
}

void MainWindow::Connect(QAction* action, std::function<void()> command) {
  connect(action, &QAction::triggered, this, [this, command = std::move(command)] { RunCommand(this, command); });
}

void MainWindow::BuildMenus() {
  m_fileMenu = AddMenu(nullptr, "&File", 0);
  m_exitAction = AddItem(m_fileMenu, "E&xit", 8, QKeySequence(Qt::ALT | Qt::Key_F4));
  Connect(m_exitAction, [this] { close(); });

  m_editMenu = AddMenu(nullptr, "&Edit", 1);
  m_copySelectionAction = AddItem(m_editMenu, "&Copy selection", 9, QKeySequence(Qt::CTRL | Qt::Key_Insert), true);
  m_copyVerseAction = AddItem(m_editMenu, "Copy ve&rse", 10, QKeySequence(Qt::CTRL | Qt::Key_C), true);
  m_pasteAction = AddItem(m_editMenu, "&Paste", 11, QKeySequence(Qt::SHIFT | Qt::Key_Insert), true);
  m_deleteVerseAction = AddItem(m_editMenu, "&Delete verse", 12, QKeySequence(Qt::CTRL | Qt::Key_Delete), true);

  m_bibleMenu = AddMenu(nullptr, "&Bible", 2);
  connect(m_bibleMenu, &QMenu::aboutToShow, this, [this] { RunCommand(this, [this] { UpdateBookmarkCaptions(); }); });
  m_versionsSeparator = m_bibleMenu->addSeparator();
  m_switchVersionMenu = AddMenu(m_bibleMenu, "Switch &version", 46, true);
  m_compareAction = AddItem(m_bibleMenu, "Comp&are mode", 47, QKeySequence(Qt::CTRL | Qt::Key_M), true);
  m_compareAction->setCheckable(true);
  Connect(m_compareAction, [this] { ForwardToTextWindow([](TextWindowPort& w) { w.ToggleCompareMode(); }); });
  m_compareSeparator = m_bibleMenu->addSeparator();
  m_goToBookMenu = AddMenu(m_bibleMenu, "&Go to book", 51, true);
  // Its items are made by the active text window; data() is the book index.
  connect(m_goToBookMenu, &QMenu::triggered, this, [this](QAction* item) {
    if (!item->data().isValid()) return;
    const int k = item->data().toInt();
    RunCommand(this, [this, k] { ForwardToTextWindow([k](TextWindowPort& w) { w.GoToBook(k); }); });
  });
  m_bookmarksSeparator = m_bibleMenu->addSeparator();
  m_setBookmarkMenu = AddMenu(m_bibleMenu, "Se&t bookmark for ", 48, true);
  m_goToBookmarkMenu = AddMenu(m_bibleMenu, "Go to boo&kmark", 49, true);
  for (int k = 0; k < kBookmarkCount; ++k) {
    const int key = Qt::Key_0 + (k + 1) % 10;
    const QString caption = QStringLiteral("b%1").arg(k + 1);
    m_setBookmarkActions[size_t(k)] = m_setBookmarkMenu->addAction(caption);
    m_setBookmarkActions[size_t(k)]->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | key));
    Connect(m_setBookmarkActions[size_t(k)], [this, k] { SetBookmark(k); });
    m_goToBookmarkActions[size_t(k)] = m_goToBookmarkMenu->addAction(caption);
    m_goToBookmarkActions[size_t(k)]->setShortcut(QKeySequence(Qt::CTRL | key));
    Connect(m_goToBookmarkActions[size_t(k)], [this, k] { GoToBookmark(k); });
  }
  m_modesSeparator = m_bibleMenu->addSeparator();
  m_synchronizedAction = AddItem(m_bibleMenu, "&Synchronized", 50, QKeySequence(Qt::CTRL | Qt::Key_Q), true);
  m_synchronizedAction->setCheckable(true);
  Connect(m_synchronizedAction, [this] { ForwardToTextWindow([](TextWindowPort& w) { w.ToggleSynchronized(); }); });
  m_bindNotesAction = AddItem(m_bibleMenu, "Bind &notes", 53, {}, true);
  m_bindNotesAction->setCheckable(true);
  Connect(m_bindNotesAction, [this] { ForwardToTextWindow([](TextWindowPort& w) { w.ToggleBindNotes(); }); });

  m_libraryMenu = AddMenu(nullptr, "&Library", 4);

  m_notesMenu = AddMenu(nullptr, "&Notes", 3);
  m_newNoteSetAction = AddItem(m_notesMenu, "&New set", 13, QKeySequence(Qt::CTRL | Qt::Key_N));
  m_openNoteSetAction = AddItem(m_notesMenu, "&Open...", 14, QKeySequence(Qt::CTRL | Qt::Key_O));
  m_saveNotesAction = AddItem(m_notesMenu, "&Save", 15, QKeySequence(Qt::CTRL | Qt::Key_S), true);
  m_saveNotesAsAction = AddItem(m_notesMenu, "Sa&ve as...", 16, {}, true);
  m_noteStepsSeparator = m_notesMenu->addSeparator();
  m_noteForVerseAction = AddItem(m_notesMenu, "N&ote for ", 65, QKeySequence(Qt::CTRL | Qt::Key_Return), true);
  m_nextNoteAction = AddItem(m_notesMenu, "&Next note", 63, QKeySequence(Qt::ALT | Qt::Key_Down), true);
  m_previousNoteAction = AddItem(m_notesMenu, "P&revious note", 64, QKeySequence(Qt::ALT | Qt::Key_Up), true);
  m_nextVerseAction = AddItem(m_notesMenu, "Ne&xt verse", 66, QKeySequence(Qt::CTRL | Qt::Key_Down), true);
  m_previousVerseAction = AddItem(m_notesMenu, "Pr&evious verse", 67, QKeySequence(Qt::CTRL | Qt::Key_Up), true);
  m_noteContextAction = AddItem(m_notesMenu, "Context of", 109, QKeySequence(Qt::ALT | Qt::Key_Return), true);
  m_bindToBibleSeparator = m_notesMenu->addSeparator();
  m_bindToBibleAction = AddItem(m_notesMenu, "&Bind to Bible", 68, QKeySequence(Qt::CTRL | Qt::Key_Q), true);
  m_bindToBibleAction->setCheckable(true);
  m_movingModeMenu = AddMenu(m_notesMenu, "&Moving mode", 69, true);
  m_normalMovingAction = AddItem(m_movingModeMenu, "Normal", 70);
  m_smartMovingAction = AddItem(m_movingModeMenu, "Smart", 71);
  auto* movingGroup = new QActionGroup(this);
  for (QAction* a : {m_normalMovingAction, m_smartMovingAction}) {
    a->setCheckable(true);
    movingGroup->addAction(a);
  }
  m_normalMovingAction->setChecked(true);
  connect(m_notesMenu, &QMenu::aboutToShow, this, [this] {
    m_noteForVerseAction->setText(Text().Message(65) + QLatin1Char(' ') +
                      (m_data.maps.Has(0) ? Text().Reference(0, m_data.currentVerse) : QString()));
  });

  m_resultsMenu = AddMenu(nullptr, "&Results", 113);
  m_resultContextAction = AddItem(m_resultsMenu, "Co&ntext of ", 109, {}, true);
  m_searchResultsAction = AddItem(m_resultsMenu, "&Search these results", 110, QKeySequence(Qt::CTRL | Qt::Key_R), true);

  m_toolsMenu = AddMenu(nullptr, "&Tools", 5);
  m_browserAction = AddItem(m_toolsMenu, "&Browser", 17, QKeySequence(Qt::CTRL | Qt::Key_B));
  Connect(m_browserAction, [this] {
    if (!m_browser) return;
    m_browser->show();
    m_browser->raise();
    m_browser->activateWindow();
  });
  m_finderAction = AddItem(m_toolsMenu, "&Finder", 18, QKeySequence(Qt::CTRL | Qt::Key_F));
  m_copierAction = AddItem(m_toolsMenu, "&Copier", 150, QKeySequence(Qt::CTRL | Qt::Key_P), true);
  m_findInDictionaryAction = AddItem(m_toolsMenu, "Find in &dictionary", 52, QKeySequence(Qt::CTRL | Qt::Key_D));
  m_languageSeparator = m_toolsMenu->addSeparator();
  m_languageMenu = AddMenu(m_toolsMenu, "&Language", 19);
  m_optionsAction = AddItem(m_toolsMenu, "&Options", 20, QKeySequence(Qt::CTRL | Qt::Key_T));
  Connect(m_optionsAction, [this] {
    if (m_options) m_options->exec();
  });

  m_windowMenu = AddMenu(nullptr, "&Window", 6);
  m_tileAction = AddItem(m_windowMenu, "&Tile", 21, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
  Connect(m_tileAction, [this] { TileWindows(); });
  m_cascadeAction = AddItem(m_windowMenu, "&Cascade", 22, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  Connect(m_cascadeAction, [this] {
    m_mdi->cascadeSubWindows();
    for (QMdiSubWindow* w : m_mdi->subWindowList()) RepaintWholeWindow(w);
  });
  m_arrangeIconsAction = AddItem(m_windowMenu, "&Arrange Icons", 23);
  Connect(m_arrangeIconsAction, [this] { ArrangeIcons(); });
  m_arrangeApplicationAction = AddItem(m_windowMenu, "A&rrange application", 24, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  Connect(m_arrangeApplicationAction, [this] { ArrangeApplication(); });
  m_closeWindowAction = AddItem(m_windowMenu, "Close &window", 25, QKeySequence(Qt::CTRL | Qt::Key_F4));
  Connect(m_closeWindowAction, [this] {
    if (QMdiSubWindow* w = m_mdi->currentSubWindow()) w->close();
  });
  new WindowListMenu(m_windowMenu, m_mdi);

  m_helpMenu = AddMenu(nullptr, "&Help", 7);
  m_aboutAction = AddItem(m_helpMenu, "&About Verbalumen", 26);
  Connect(m_aboutAction, [this] { ShowAbout(); });
  m_helpSeparator = m_helpMenu->addSeparator();
  m_helpIndexAction = AddItem(m_helpMenu, "&Help index", 182, QKeySequence(Qt::Key_F1));
  Connect(m_helpIndexAction, [this] { ShowHelp(); });
  m_keyboardHelpAction = AddItem(m_helpMenu, "&Keyboard shortcuts", 183);
  Connect(m_keyboardHelpAction, [this] { ShowHelp(QStringLiteral("420")); });
  m_menusHelpAction = AddItem(m_helpMenu, "&Menus and commands", 184);
  Connect(m_menusHelpAction, [this] { ShowHelp(QStringLiteral("410")); });
}

void MainWindow::BuildToolbar() {
  m_toolbar = new ToolbarPanel(this);
  for (int i = 0; i < kToolbarButtonCount; ++i) m_toolbarButtons[size_t(i)] = m_toolbar->Button(i);
  m_toolbarLine = m_toolbar->topLine;

  std::array<QToolButton**, kToolbarButtonCount> named = {
      &m_copySelectionButton,  &m_copyVerseButton,  &m_pasteButton,  &m_deleteVerseButton,  &m_compareButton,  &m_synchronizedButton,
      &m_bindNotesButton,  &m_newNoteSetButton,  &m_openNoteSetButton,  &m_saveNotesButton,  &m_saveNotesAsButton, &m_bindToBibleButton,
      &m_smartMovingButton, &m_showContextButton, &m_finderButton, &m_searchResultsButton, &m_browserButton, &m_copierButton,
      &m_optionsButton, &m_helpButton, &m_exitButton};
  for (size_t i = 0; i < named.size(); ++i) *named[i] = m_toolbarButtons[i];

  // A button clicks its menu item; a toggle button has changed its own
  // state before that.
  const auto clicks = [this](QToolButton* button, std::function<QAction*()> item) {
    connect(button, &QToolButton::clicked, this, [item = std::move(item)] {
      if (QAction* a = item()) a->trigger();
    });
  };
  clicks(m_copySelectionButton, [this] { return m_copySelectionAction; });
  clicks(m_copyVerseButton, [this] { return m_copyVerseAction; });
  clicks(m_pasteButton, [this] { return m_pasteAction; });
  clicks(m_deleteVerseButton, [this] { return m_deleteVerseAction; });
  clicks(m_compareButton, [this] { return m_compareAction; });
  clicks(m_synchronizedButton, [this] { return m_synchronizedAction; });
  clicks(m_bindNotesButton, [this] { return m_bindNotesAction; });
  clicks(m_newNoteSetButton, [this] { return m_newNoteSetAction; });
  clicks(m_openNoteSetButton, [this] { return m_openNoteSetAction; });
  clicks(m_saveNotesButton, [this] { return m_saveNotesAction; });
  clicks(m_saveNotesAsButton, [this] { return m_saveNotesAsAction; });
  clicks(m_bindToBibleButton, [this] { return m_bindToBibleAction; });
  clicks(m_smartMovingButton, [this] { return m_smartMovingButton->isChecked() ? m_smartMovingAction : m_normalMovingAction; });
  clicks(m_finderButton, [this] { return m_finderAction; });
  clicks(m_searchResultsButton, [this] { return m_searchResultsAction; });
  clicks(m_browserButton, [this] { return m_browserAction; });
  clicks(m_copierButton, [this] { return m_copierAction; });
  clicks(m_optionsButton, [this] { return m_optionsAction; });
  clicks(m_helpButton, [this] { return m_helpIndexAction; });
  clicks(m_exitButton, [this] { return m_exitAction; });
}

void MainWindow::BuildFileDialogs() {
  const auto make = [this](const QString& title, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode) {
    auto* dialog = new QFileDialog(this, title);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(fileMode);
    dialog->setDefaultSuffix(QStringLiteral("nts"));
    dialog->setNameFilter(QStringLiteral("Note set (*.nts)"));
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setDirectory(QString::fromStdString(UserDocumentFolder(m_data).string()));
    return dialog;
  };
  // The overwrite question comes with the save mode.
  m_saveNotesDialog = make(QStringLiteral("Save"), QFileDialog::AcceptSave, QFileDialog::AnyFile);
  m_openNotesDialog = make(QStringLiteral("Open"), QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

void MainWindow::BuildStatusBar() {
  m_statusBar = statusBar();
  m_statusBar->setSizeGripEnabled(true);
  for (size_t i = 0; i < m_panels.size(); ++i) {
    auto* panel = new QLabel(m_statusBar);
    panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // The last panel (the current verse) takes the room that is left, so a
    // long book name is not cut off.
    const bool last = i + 1 == m_panels.size();
    if (last) {
      panel->setMinimumWidth(kPanelWidths[i]);
    } else {
      panel->setFixedWidth(kPanelWidths[i]);
    }
    m_statusBar->addWidget(panel, last ? 1 : 0);
    m_panels[i] = panel;
  }
}

void MainWindow::MakeStartupItems(const std::vector<QString>& languageNames, int activeLanguage) {
  auto* languages = new QActionGroup(this);
  for (size_t n = 0; n < languageNames.size(); ++n) {
    QAction* item = m_languageMenu->addAction(languageNames[n]);
    item->setObjectName(QStringLiteral("languageAction%1").arg(n));
    item->setCheckable(true);
    item->setChecked(int(n) == activeLanguage);
    languages->addAction(item);
    Connect(item, [this, n] { ChooseLanguage(int(n)); });
    m_languageActions.push_back(item);
  }

  const UiText text = Text();
  for (size_t i = 0; i < m_data.versions.size(); ++i) {
    const QString title = text.FromBytes(m_data.versions[i]->Title());
    auto* item = new QAction(title, this);
    item->setShortcut(NumberedShortcut("Alt+", int(i) + 1));
    m_bibleMenu->insertAction(m_versionsSeparator, item);
    // A new window opens where the user is: at the current verse, once
    // there is one, in the version's own map.
    Connect(item, [this, i] {
      const int map = m_data.versions[i]->MapNumber();
      OpenVersionWindow(int(i), m_data.hasCurrentVerse ? m_data.maps.ConvertVerse(0, map, m_data.currentVerse) : 0);
    });
    m_versionActions.push_back(item);

    QAction* switchItem = m_switchVersionMenu->addAction(title);
    switchItem->setShortcut(NumberedShortcut("Shift+", int(i) + 1));
    Connect(switchItem, [this, i] { ForwardToTextWindow([i](TextWindowPort& w) { w.SwitchVersion(int(i)); }); });
    m_switchVersionActions.push_back(switchItem);
  }

  const auto& library = m_data.catalogue.Library();
  for (size_t j = 0; j < library.size(); ++j) {
    QAction* item = m_libraryMenu->addAction(text.FromBytes(library[j].title));
    item->setShortcut(NumberedShortcut("Ctrl+Alt+", int(j) + 1));
    Connect(item, [this, j] { OpenLibraryItem(int(j)); });
    m_libraryActions.push_back(item);
  }
}

// ---- language -------------------------------------------------------------

void MainWindow::ApplyLanguage() {
  const UiText text = Text();
  // Progress over the stages and the windows; not while the splash is up.
  std::unique_ptr<ProgressWindow> wait;
  if (!m_splashUp && isVisible()) {
    wait = std::make_unique<ProgressWindow>(text, this);
    wait->SetText(text.Message(145));
    wait->SetMaximum(int(Children().size()) + 5);
    wait->show();
  }
  const auto step = [&wait] {
    if (wait) wait->Step();
  };
  for (auto& [menu, message] : m_menuMessages) menu->setTitle(text.Message(message));
  for (auto& [item, message] : m_itemMessages) item->setText(text.Message(message));
  m_toolbar->ApplyLanguage(text);
  SetPanelText(0, text.Message(28) + QLatin1Char(' ') + QString::number(m_data.catalogue.Versions().size()));
  SetPanelText(1, text.Message(29) + QLatin1Char(' ') + QString::number(m_data.versions.size()));
  SetPanelText(2, text.Message(30) + QLatin1Char(' ') + QString::number(m_data.catalogue.Library().size()));
  SetCurrentVerse(m_data.currentVerse);
  const QString filter = text.Message(31) + QStringLiteral(" (*.nts)");
  m_saveNotesDialog->setWindowTitle(text.Message(143));
  m_saveNotesDialog->setNameFilter(filter);
  m_openNotesDialog->setWindowTitle(text.Message(144));
  m_openNotesDialog->setNameFilter(filter);
  step();
  m_goToBookMenu->clear();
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
    if (m_languageLoader) m_languageLoader(n);
  } catch (...) {
    // The radio group has moved the check already; the old language stays.
    const int active = m_data.languages.ActiveIndex();
    if (active >= 0 && size_t(active) < m_languageActions.size()) m_languageActions[size_t(active)]->setChecked(true);
    throw;
  }
  if (size_t(n) < m_languageActions.size()) m_languageActions[size_t(n)]->setChecked(true);
  ApplyLanguage();
}

// ---- children -------------------------------------------------------------

QWidget* MainWindow::OpenVersionWindow(int slot, int verse) {
  if (!m_textWindowFactory || slot < 0 || size_t(slot) >= m_data.versions.size()) return nullptr;
  QWidget* widget = m_textWindowFactory(*this);
  auto* window = dynamic_cast<TextWindowPort*>(widget);
  if (window == nullptr) {
    delete widget;
    return nullptr;
  }
  const BibleVersion& version = *m_data.versions[size_t(slot)];
  window->SetVersionSlot(slot);
  window->BuildBookMenus(m_data.MapOf(slot).BookCount());
  window->SetScrollRange(version.FirstVerseNumber(), version.LastVerseNumber());
  window->SetScrollPosition(verse);
  const UiText text = Text();
  widget->setWindowTitle(text.FromBytes(version.Title()) + QStringLiteral(" [") +
                         text.FromBytes(version.Abbreviation()) + QLatin1Char(']'));
  AddChild(widget);
  if (SmartTiling()) {
    TileWindows();
  } else {
    window->Render();
  }
  return widget;
}

QMdiSubWindow* MainWindow::AddChild(QWidget* child) {
  QMdiSubWindow* window = m_mdi->addSubWindow(child);
  window->setAttribute(Qt::WA_DeleteOnClose);
  child->setAttribute(Qt::WA_DeleteOnClose, window == child);
  connect(window, &QObject::destroyed, this, [this] {
    // The MDI area forgets the window only after its destruction is over.
    QMetaObject::invokeMethod(this, &MainWindow::OnChildGone, Qt::QueuedConnection);
  });
  window->show();
  return window;
}

void MainWindow::OnChildGone() {
  if (m_closing) return;
  if (SmartTiling()) TileWindows();
  if (m_mdi->subWindowList().isEmpty()) {
    m_activeSubWindow = nullptr;
    DisableContextButtons();
    emit ActiveChildChanged(nullptr);
  }
}

QList<QMdiSubWindow*> MainWindow::LiveSubWindows() const {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
    auto* text = FormOf<TextWindowPort>(w);
    if (text != nullptr && text->IsDestroying()) continue;
    windows.push_back(w);
  }
  return windows;
}

std::vector<QWidget*> MainWindow::Children() const {
  std::vector<QWidget*> children;
  for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder)) children.push_back(WidgetOf(w));
  return children;
}

QWidget* MainWindow::ActiveChild() const { return WidgetOf(m_mdi->currentSubWindow()); }

TextWindowPort* MainWindow::ActiveTextWindow() const {
  TextWindowPort* window = FormOf<TextWindowPort>(m_mdi->currentSubWindow());
  return window != nullptr && !window->IsDestroying() ? window : nullptr;
}

bool MainWindow::AnyLiveTextWindow() const {
  for (QMdiSubWindow* w : m_mdi->subWindowList()) {
    auto* text = FormOf<TextWindowPort>(w);
    if (text != nullptr && !text->IsDestroying()) return true;
  }
  return false;
}

void MainWindow::ActivateNextChild() { m_mdi->activateNextSubWindow(); }
void MainWindow::ActivatePreviousChild() { m_mdi->activatePreviousSubWindow(); }

void MainWindow::ActivateChild(QWidget* child) {
  for (QMdiSubWindow* w : m_mdi->subWindowList()) {
    if (WidgetOf(w) == child) m_mdi->setActiveSubWindow(w);
  }
}

void MainWindow::OnSubWindowActivated(QMdiSubWindow* window) {
  // The area reports no active window when the whole frame loses the
  // activation; the child stays the frame's active child then.
  if (window == nullptr && m_mdi->currentSubWindow() != nullptr) return;
  if (window == m_activeSubWindow) return;
  if (m_activeSubWindow != nullptr && !m_closing) {
    if (auto* old = FormOf<MdiChild>(m_activeSubWindow)) {
      RunCommand(this, [old] { old->FormDeactivate(); });
    }
  }
  m_activeSubWindow = window;
  if (auto* form = FormOf<MdiChild>(window)) {
    RunCommand(this, [form] { form->FormActivate(); });
  }
  // The keys go to the active child's own control (its focus proxy), not to
  // the sub-window's frame.
  if (window != nullptr && window->widget() != nullptr) window->widget()->setFocus(Qt::ActiveWindowFocusReason);
  emit ActiveChildChanged(WidgetOf(window));
}

void MainWindow::ForwardToTextWindow(const std::function<void(TextWindowPort&)>& command) {
  if (TextWindowPort* window = ActiveTextWindow()) command(*window);
}

void MainWindow::OpenLibraryItem(int j) {
  // The menu position stands for library book j.
  const auto& library = m_data.catalogue.Library();
  if (j < 0 || size_t(j) >= library.size()) return;
  const auto opener = m_libraryOpeners.find(library[size_t(j)].kindTag);
  if (opener == m_libraryOpeners.end()) return;
  if (opener->second(*this, j) && SmartTiling()) TileWindows();
}

// ---- the enabling contract ---------------------------------------------------

void MainWindow::DisableContextButtons() { m_toolbar->DisableContextButtons(); }

void MainWindow::EnableTextWindowItems(bool compare, bool synchronized, bool bindNotes) {
  for (QAction* a : {m_copySelectionAction, m_copyVerseAction, m_compareAction, m_synchronizedAction, m_bindNotesAction, m_copierAction}) a->setEnabled(true);
  for (QMenu* m : {m_switchVersionMenu, m_goToBookMenu, m_setBookmarkMenu, m_goToBookmarkMenu}) SetMenuEnabled(m, true);
  m_compareAction->setChecked(compare);
  m_synchronizedAction->setChecked(synchronized);
  m_bindNotesAction->setChecked(bindNotes);
  for (int i : {0, 1, 17, 4, 5, 6}) m_toolbarButtons[size_t(i)]->setEnabled(true);
  m_compareButton->setChecked(compare);
  m_synchronizedButton->setChecked(synchronized);
  m_bindNotesButton->setChecked(bindNotes);
}

void MainWindow::DisableTextWindowItems() {
  for (QAction* a : {m_copySelectionAction, m_copyVerseAction, m_compareAction, m_synchronizedAction, m_bindNotesAction, m_copierAction}) a->setEnabled(false);
  for (QMenu* m : {m_switchVersionMenu, m_goToBookMenu, m_setBookmarkMenu, m_goToBookmarkMenu}) SetMenuEnabled(m, false);
}

void MainWindow::SetCurrentVerse(int map0Verse) {
  m_data.currentVerse = map0Verse;
  const UiText text = Text();
  QString panel = text.Message(32) + QLatin1Char(' ');
  if (m_data.maps.Has(0)) panel += text.Reference(0, map0Verse);
  SetPanelText(3, panel);
}

void MainWindow::BuildGotoMenu(int count) {
  QList<QAction*> items;
  for (QAction* a : m_goToBookMenu->actions()) {
    if (!a->isSeparator()) items.push_back(a);
  }
  while (items.size() > count) {
    QAction* last = items.takeLast();
    m_goToBookMenu->removeAction(last);
    delete last;
  }
  // A separator left at the end belongs to a removed column.
  while (!m_goToBookMenu->actions().isEmpty() && m_goToBookMenu->actions().last()->isSeparator()) {
    QAction* last = m_goToBookMenu->actions().last();
    m_goToBookMenu->removeAction(last);
    delete last;
  }
  const UiText text = Text();
  for (int n = int(items.size()); n < count; ++n) {
    if (std::find(kColumnBreaks.begin(), kColumnBreaks.end(), n) != kColumnBreaks.end()) {
      // Qt menus flow into columns by themselves; the break is kept as a
      // separator so that the book groups stay visible.
      m_goToBookMenu->addSeparator()->setObjectName(QStringLiteral("ColumnBreak"));
    }
    m_goToBookMenu->addAction(text.BookName(n + 1))->setData(n);
  }
}

// ---- bookmarks ------------------------------------------------------------------

void MainWindow::SetBookmark(int k) {
  if (!m_data.settings) return;
  m_data.settings->SetBookmark(k, m_data.currentVerse);
  m_setBookmarkActions[size_t(k)]->setText(Text().Reference(0, m_data.currentVerse));
}

void MainWindow::GoToBookmark(int k) {
  TextWindowPort* window = ActiveTextWindow();
  if (window == nullptr || !m_data.settings) return;
  const int map = m_data.versions[size_t(window->VersionSlot())]->MapNumber();
  window->JumpTo(m_data.maps.ConvertVerse(0, map, m_data.settings->Bookmark(k)));
}

void MainWindow::UpdateBookmarkCaptions() {
  const UiText text = Text();
  TextWindowPort* window = ActiveTextWindow();
  if (window != nullptr && m_data.settings && m_data.maps.Has(0)) {
    const int map = m_data.versions[size_t(window->VersionSlot())]->MapNumber();
    for (int k = 0; k < kBookmarkCount; ++k) {
      const QString caption =
          text.Reference(map, m_data.maps.ConvertVerse(0, map, m_data.settings->Bookmark(k)));
      m_setBookmarkActions[size_t(k)]->setText(caption);
      m_goToBookmarkActions[size_t(k)]->setText(caption);
    }
  }
  QString caption = text.Message(48) + QLatin1Char(' ');
  if (m_data.maps.Has(0)) caption += text.Reference(0, m_data.currentVerse);
  m_setBookmarkMenu->setTitle(caption);
}

// ---- window arrangement -------------------------------------------------------------

OptionsDialog* MainWindow::Options() const { return m_options; }
void MainWindow::SetOptions(OptionsDialog* options) { m_options = options; }

bool MainWindow::SmartTiling() const { return m_options ? m_options->SmartTiling() : m_smartTiling; }

void MainWindow::SetSmartTiling(bool on) {
  if (m_options) {
    m_options->SetSmartTiling(on);
  } else {
    m_smartTiling = on;
  }
}

void MainWindow::SetTilingMethod(int method) {
  if (m_options) {
    m_options->SetTilingMethod(method);
  } else {
    m_tilingMethod = method;
  }
}

void MainWindow::TileWindows() {
  const int method = m_options ? m_options->TilingMethod() : m_tilingMethod;
  if (method == 0) m_direction = TileDirection::kVertical;
  if (method == 1) m_direction = TileDirection::kHorizontal;
  Tile(m_direction);
}

void MainWindow::TileInCurrentDirection() { Tile(m_direction); }

void MainWindow::Tile(TileDirection direction) {
  TileSubWindows(m_mdi, LiveSubWindows(), direction == TileDirection::kVertical);
}

void MainWindow::ArrangeIcons() { ArrangeMinimised(m_mdi); }

void MainWindow::ArrangeApplication() { ArrangeOnScreen(this, m_browser); }

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!m_closing && SmartTiling()) TileWindows();
  if (m_splashUp) {
    // The frame is up: the splash now waits for the user.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* splash = qobject_cast<SplashScreen*>(w);
      if (splash == nullptr) continue;
      splash->SetStatus(Text().Message(27));
      if (splash->isVisible()) {
        splash->raise();
        splash->setFocus();
      }
    }
  }
}

void MainWindow::PlaceFromSettings() {
  if (!m_data.settings) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
  if (m_data.settings->Maximized()) {
    setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  const QRect bounds =
      !m_data.settings->HasMainBounds() && screen != nullptr
          ? FirstStartBounds(screen->availableGeometry())
          : OnScreenBounds(m_data.settings->MainBounds(screenSize.width(), screenSize.height()), minimumSizeHint());
  resize(bounds.size());
  move(bounds.topLeft());
}

// ---- status bar ------------------------------------------------------------------

QString MainWindow::PanelText(int panel) const { return m_panels[size_t(panel)]->text(); }
void MainWindow::SetPanelText(int panel, const QString& text) { m_panels[size_t(panel)]->setText(text); }

// ---- help, about, exit --------------------------------------------------------

void MainWindow::ShowHelp(const QString& topic) {
  if (m_help == nullptr) m_help = new HelpWindow(m_data.dataDir / "help", this);
  // A modal dialog (Options, the Finder) blocks every window but its own, so
  // the help it asks for becomes one of its windows while it runs.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = this;
  if (m_help->parentWidget() != owner) m_help->setParent(owner, Qt::Window);
  m_help->ShowTopic(topic);
}

void MainWindow::ShowAbout() {
  AboutDialog about(this);
  about.exec();
}

void MainWindow::SaveSettings() {
  if (!m_data.settings) return;
  const Settings& settings = *m_data.settings;
  OptionStates options;
  std::function<void()> saveWindowSetup;
  if (m_options) {
    options = m_options->States();
    saveWindowSetup = [this] { m_options->SaveWindowSetup(); };
  } else {
    options.smartTiling = m_smartTiling;
    options.tilingMethod = m_tilingMethod;
    options.saveWindows = settings.SaveWindows();
    options.newContext = settings.NewContext();
    options.smartSave = settings.SmartSave();
    options.smartMove = settings.SmartMove();
    options.showList = settings.ShowList();
    options.smartSwitch = settings.SmartSwitch();
    options.browseAction = settings.BrowseAction();
    options.shortNames = settings.ShortNames();
    options.smartClosing = settings.SmartClosing();
    options.askBeforeLoad = settings.AskBeforeLoad();
    for (const ModuleHeader& head : m_data.catalogue.Versions()) options.loadFlags.emplace_back(head.abbreviation, head.loadFlag);
  }
  options.language = m_data.languages.ActiveIndex() >= 0 ? m_data.languages.ActiveName() : settings.Language();
  m_data.settings->WriteSettings(options, saveWindowSetup);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  m_closing = true;
  // Each step runs even when an earlier one failed: a settings file that
  // cannot be written must not keep the versions open. The box says what
  // failed (the file and why), so the user knows what was not saved.
  bool failed = false;
  QStringList failures;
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
    failed = true;
    if (!consequence.isEmpty()) failures << consequence;
  };
  step([this] {
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->close();
  });
  step([this] { SaveSettings(); }, Text().Message(185));
  step([this] {
    for (auto& version : m_data.versions) version->FreeVersionTables();
  });
  if (failed) ShowPlainMessage(this, QStringLiteral("MainF FormClose proc\n\n") + failures.join(QLatin1Char('\n')));
  // The program ends with the frame; an open help window must not keep it.
  if (m_help != nullptr) m_help->close();
  event->accept();
}

}  // namespace vbl::ui
