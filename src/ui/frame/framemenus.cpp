/*
 * Builds the menu bar, ties toolbar buttons to menu items, and keeps for each FrameCommand the
 * widgets that stand for it. The constructor makes the fixed items; MakeStartupItems adds those
 * that depend on loaded data, and ApplyLanguage then replaces the built-in English captions. A
 * choice runs through RunCommand, either to the frame, to the active text window, or to a handler
 * that a link set with OnTriggered. Most buttons only trigger their menu item, so a command has
 * one path whichever widget was used. UpdateCommands copies the active child's commands and check
 * states into the widgets.
 */
#include "ui/frame/framemenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "core/lang/messagenumbers.h"
#include "ui/app/bookmenu.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "core/lang/messagenumbers.h"
#include "ui/frame/childwindows.h"
#include "ui/frame/arrangement.h"
#include "ui/frame/bookmarkmenus.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/mdichild.h"
#include "ui/frame/optionsdialog.h"
#include "ui/frame/textwindowport.h"
#include "ui/frame/toolbarpanel.h"
#include "ui/frame/windowlistmenu.h"

namespace vbl::ui {
namespace {

// Counts on kOptions being the last enumerator. A command added after it would index past the end
// of m_commands, since neither Bind nor Widgets tests the index.
constexpr size_t kCommandCount = size_t(FrameCommand::kOptions) + 1;

// The command of each toolbar button 0 .. 18; 19 (help) and 20 (exit) are
// the frame's own.
constexpr std::array<FrameCommand, 19> kButtonCommands = {
    FrameCommand::kCopySelection, FrameCommand::kCopyVerse,    FrameCommand::kPaste,
    FrameCommand::kDeleteVerse,   FrameCommand::kCompare,      FrameCommand::kSynchronized,
    FrameCommand::kBindNotes,     FrameCommand::kNewNoteSet,   FrameCommand::kOpenNoteSet,
    FrameCommand::kSaveNotes,     FrameCommand::kSaveNotesAs,  FrameCommand::kBindToBible,
    FrameCommand::kSmartMoving,   FrameCommand::kShowContext,  FrameCommand::kFinder,
    FrameCommand::kSearchResults, FrameCommand::kBrowser,      FrameCommand::kCopier,
    FrameCommand::kOptions};
// These two buttons have no FrameCommand, so ConnectToolbar wires them straight to the Help index
// and Exit items.
constexpr int kHelpButton = 19;
constexpr int kExitButton = 20;
// Buttons 21 .. 24, after the classic row.
constexpr std::array<FrameCommand, 4> kReadingButtonCommands = {FrameCommand::kParallel, FrameCommand::kGoBack,
                                                                FrameCommand::kGoForward, FrameCommand::kReadAloud};
// An entry's place in kReadingButtonCommands is added to this number, so the entry at index 3,
// Read aloud, lands on button 21 + 3 = 24.
constexpr int kFirstReadingButton = 21;

// The commands that only a document window serves: each is live exactly
// while the active child serves it (MdiChild::LiveCommands). The others
// (new and open note set, Browser, Finder, Options, ...) stay as they are.
constexpr FrameCommand kChildCommands[] = {
    FrameCommand::kCopySelection, FrameCommand::kCopyVerse,      FrameCommand::kPaste,
    FrameCommand::kDeleteVerse,   FrameCommand::kSwitchVersion,  FrameCommand::kCompare,
    FrameCommand::kGoToBook,      FrameCommand::kSetBookmark,    FrameCommand::kGoToBookmark,
    FrameCommand::kSynchronized,  FrameCommand::kBindNotes,      FrameCommand::kParallel,
    FrameCommand::kGoToReference, FrameCommand::kGoBack,         FrameCommand::kGoForward,
    FrameCommand::kSaveNotes,     FrameCommand::kSaveNotesAs,    FrameCommand::kNoteForVerse,
    FrameCommand::kNextNote,      FrameCommand::kPreviousNote,   FrameCommand::kNextVerse,
    FrameCommand::kPreviousVerse, FrameCommand::kNoteContext,    FrameCommand::kBindToBible,
    FrameCommand::kMovingMode,    FrameCommand::kNormalMoving,   FrameCommand::kSmartMoving,
    FrameCommand::kShowContext,   FrameCommand::kResultContext,  FrameCommand::kSearchResults,
    FrameCommand::kLabelResults,  FrameCommand::kCopier};
// The two-state commands among them, whose items and buttons show the
// active child's states.
constexpr FrameCommand kTwoStateCommands[] = {
    FrameCommand::kCompare,     FrameCommand::kParallel,     FrameCommand::kSynchronized, FrameCommand::kBindNotes,
    FrameCommand::kBindToBible, FrameCommand::kNormalMoving, FrameCommand::kSmartMoving};

// The shortcut "<prefix><n>" for items numbered n = 1 .. 9; none from 10 on.
QKeySequence NumberedShortcut(const char* prefix, int n) {
  // Callers pass a zero-based index plus one: index 0 with "Alt+" gives Alt+1 and index 8 gives
  // Alt+9. Index 9 would need "10", which is not a single key, so that item gets no shortcut.
  if (n >= 10) return {};
  return QKeySequence(QString::fromLatin1(prefix) + QString::number(n));
}

// Through the menu widget, not only its action: a menu re-enables its action
// whenever its window is enabled again (the frame is, when the splash goes),
// unless the menu widget itself is disabled.
void SetMenuEnabled(QMenu* menu, bool on) { menu->setEnabled(on); }

}  // namespace

// m_commands gets its full size before BuildMenus, because Bind writes by index and does not grow
// it. The frame is the QObject parent and so deletes this object. The toolbar handlers look their
// items up at the click, not while being connected.
FrameMenus::FrameMenus(MainWindow& frame, QMenuBar* bar, ToolbarPanel* toolbar)
    : QObject(&frame), m_frame(frame), m_bar(bar), m_toolbar(toolbar), m_commands(kCommandCount) {
  BuildMenus();
  ConnectToolbar();
}

FrameMenus::~FrameMenus() = default;

// ---- building -------------------------------------------------------------

QAction* FrameMenus::AddItem(QMenu* menu, const char* name, const char* caption, int message,
                             const QKeySequence& shortcut, bool startOff) {
  auto* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  action->setEnabled(!startOff);
  // A negative message keeps the item out of ApplyLanguage's list. The minute items need this,
  // because their caption is put together from a number and a message.
  if (message >= 0) m_itemMessages.emplace_back(action, message);
  return action;
}

QMenu* FrameMenus::AddMenu(QMenu* parent, const char* name, const char* caption, int message, bool startOff) {
  // Without a parent the menu goes on the menu bar, otherwise it becomes a submenu. Unlike AddItem
  // there is no way to leave the message out: ApplyLanguage retitles each menu made here.
  QMenu* menu = parent != nullptr ? parent->addMenu(QString::fromUtf8(caption)) : m_bar->addMenu(QString::fromUtf8(caption));
  menu->setObjectName(QString::fromLatin1(name));
  SetMenuEnabled(menu, !startOff);
  m_menuMessages.emplace_back(menu, message);
  return menu;
}

void FrameMenus::Connect(QAction* action, std::function<void()> command) {
  // Connections add up: if a link also calls OnTriggered for this item, both handlers run, in the
  // order they were connected. The command is kept by value in the lambda, so it must not hold
  // references to locals of the function that builds the menu.
  connect(action, &QAction::triggered, this, [this, command = std::move(command)] { RunCommand(&m_frame, command); });
}

void FrameMenus::ForwardToTextWindow(const std::function<void(TextWindowPort&)>& command) {
  // The active text window is looked up when the command is chosen, not when the menu is built.
  // Without one the command is dropped without a message.
  if (TextWindowPort* window = m_frame.ActiveTextWindow()) command(*window);
}

void FrameMenus::Bind(FrameCommand command, QAction* item) {
  CommandWidgets& widgets = m_commands[size_t(command)];
  widgets.item = item;
  // The owner is found among the widgets the action was added to, so an item has to be in its menu
  // before it is bound; AddItem sees to that. OnMenuAboutToShow depends on the owner.
  for (QObject* owner : item->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(owner)) widgets.owner = menu;
  }
}

void FrameMenus::Bind(FrameCommand command, QMenu* submenu, QMenu* owner) {
  // The owner is the menu that shows the submenu's title, not the submenu itself: a title that
  // carries a reference has to be right when the owner opens.
  m_commands[size_t(command)].submenu = submenu;
  m_commands[size_t(command)].owner = owner;
}

void FrameMenus::BuildMenus() {
  using C = FrameCommand;
  // Items appear in the order they are added, so moving a call moves the item. Items given to
  // Connect have their action here; those that are only bound do nothing until someone calls
  // OnTriggered for their command. An item made with startOff true waits for Enable, in most cases
  // from UpdateCommands.
  QMenu* file = AddMenu(nullptr, "fileMenu", "&File", message::kFileMenu);
  m_exitAction = AddItem(file, "exitAction", "E&xit", message::kExit, QKeySequence(Qt::ALT | Qt::Key_F4));
  Connect(m_exitAction, [this] { m_frame.close(); });

  QMenu* edit = AddMenu(nullptr, "editMenu", "&Edit", message::kEditMenu);
  Bind(C::kCopySelection, AddItem(edit, "copySelectionAction", "&Copy selection", message::kCopySelection,
                                  QKeySequence(Qt::CTRL | Qt::Key_Insert), true));
  Bind(C::kCopyVerse, AddItem(edit, "copyVerseAction", "Copy ve&rse", message::kCopyVerse, QKeySequence(Qt::CTRL | Qt::Key_C), true));
  Bind(C::kPaste, AddItem(edit, "pasteAction", "&Paste", message::kPaste, QKeySequence(Qt::SHIFT | Qt::Key_Insert), true));
  Bind(C::kDeleteVerse,
       AddItem(edit, "deleteVerseAction", "&Delete verse", message::kDeleteVerse, QKeySequence(Qt::CTRL | Qt::Key_Delete), true));

  m_bibleMenu = AddMenu(nullptr, "bibleMenu", "&Bible", message::kBibleMenu);
  // m_bookmarks is created further down. That is in order, because the inner lambda reads the
  // member when the menu opens, and by then BuildMenus has set it.
  connect(m_bibleMenu, &QMenu::aboutToShow, this, [this] { RunCommand(&m_frame, [this] { m_bookmarks->UpdateCaptions(); }); });
  // AddVersionItems inserts in front of this separator, so the versions form the top block of the
  // Bible menu although they are added last.
  m_versionsSeparator = m_bibleMenu->addSeparator();
  m_versionsSeparator->setObjectName(QStringLiteral("versionsSeparator"));
  m_switchVersionMenu = AddMenu(m_bibleMenu, "switchVersionMenu", "Switch &version", message::kSwitchVersion, true);
  Bind(C::kSwitchVersion, m_switchVersionMenu, m_bibleMenu);
  QAction* compare =
      AddItem(m_bibleMenu, "compareAction", "Comp&are mode", message::kCompareMode, QKeySequence(Qt::CTRL | Qt::Key_M), true);
  // Choosing a checkable item flips its mark before triggered is sent, whatever the window then
  // does with the command. UpdateCommands is what sets the mark from the window's own state.
  compare->setCheckable(true);
  Connect(compare, [this] { ForwardToTextWindow([](TextWindowPort& w) { w.ToggleCompareMode(); }); });
  Bind(C::kCompare, compare);
  QAction* parallel = AddItem(m_bibleMenu, "parallelAction", "Parallel co&lumns", message::kParallelColumns,
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), true);
  parallel->setCheckable(true);
  Connect(parallel, [this] { ForwardToTextWindow([](TextWindowPort& w) { w.ToggleParallelColumns(); }); });
  Bind(C::kParallel, parallel);
  m_bibleMenu->addSeparator();
  m_goToBookMenu = AddMenu(m_bibleMenu, "goToBookMenu", "&Go to book", message::kGoToBook, true);
  Bind(C::kGoToBook, m_goToBookMenu, m_bibleMenu);
  const struct {
    FrameCommand command;
    const char* name;
    const char* caption;
    int message;
    QKeySequence shortcut;
    void (TextWindowPort::*run)();
  } reading[] = {
      {C::kGoToReference, "goToReferenceAction", "Go to refer&ence", message::kGoToReference, QKeySequence(Qt::CTRL | Qt::Key_L),
       &TextWindowPort::ActivateReferenceBox},
      {C::kGoBack, "backAction", "Back", message::kBack, QKeySequence(Qt::ALT | Qt::Key_Left), &TextWindowPort::GoBack},
      {C::kGoForward, "forwardAction", "F&orward", message::kForward, QKeySequence(Qt::ALT | Qt::Key_Right),
       &TextWindowPort::GoForward},
  };
  // All three start off and need a text window that serves them. Adding a row is enough for a
  // further command of this kind, provided it is also listed in kChildCommands; otherwise
  // UpdateCommands would not turn it on.
  for (const auto& r : reading) {
    QAction* item = AddItem(m_bibleMenu, r.name, r.caption, r.message, r.shortcut, true);
    // The member pointer is copied out of the row, because the table is a local that is gone long
    // before the item is chosen.
    Connect(item, [this, run = r.run] { ForwardToTextWindow([run](TextWindowPort& w) { (w.*run)(); }); });
    Bind(r.command, item);
  }
  // Its items are made by the active text window; data() is the book index.
  connect(m_goToBookMenu, &QMenu::triggered, this, [this](QAction* item) {
    // An empty QVariant reads as 0, so without this test an item that carries no book index would
    // jump to book 0.
    if (!item->data().isValid()) return;
    // The index is taken out before the command runs. The command then no longer needs the item,
    // which a clearing of this menu deletes.
    const int k = item->data().toInt();
    RunCommand(&m_frame, [this, k] { ForwardToTextWindow([k](TextWindowPort& w) { w.GoToBook(k); }); });
  });
  m_bibleMenu->addSeparator();
  QMenu* setBookmark = AddMenu(m_bibleMenu, "setBookmarkMenu", "Se&t bookmark for ", message::kSetBookmarkFor, true);
  QMenu* goToBookmark = AddMenu(m_bibleMenu, "goToBookmarkMenu", "Go to boo&kmark", message::kGoToBookmark, true);
  Bind(C::kSetBookmark, setBookmark, m_bibleMenu);
  Bind(C::kGoToBookmark, goToBookmark, m_bibleMenu);
  m_bookmarks = new BookmarkMenus(m_frame, setBookmark, goToBookmark);
  m_bibleMenu->addSeparator();
  QAction* synchronized =
      AddItem(m_bibleMenu, "synchronizedAction", "&Synchronized", message::kSynchronizedCommand, QKeySequence(Qt::CTRL | Qt::Key_Q), true);
  synchronized->setCheckable(true);
  Connect(synchronized, [this] { ForwardToTextWindow([](TextWindowPort& w) { w.ToggleSynchronized(); }); });
  Bind(C::kSynchronized, synchronized);
  QAction* bindNotes = AddItem(m_bibleMenu, "bindNotesAction", "Bind &notes", message::kBindNotes, {}, true);
  bindNotes->setCheckable(true);
  Connect(bindNotes, [this] { ForwardToTextWindow([](TextWindowPort& w) { w.ToggleBindNotes(); }); });
  Bind(C::kBindNotes, bindNotes);
  BuildStudyItems();
  BuildReadingItems();

  m_libraryMenu = AddMenu(nullptr, "libraryMenu", "&Library", message::kLibraryMenu);
  // Above the books, which MakeStartupItems adds.
  Bind(C::kImportSword, AddItem(m_libraryMenu, "importSwordAction", "Import &SWORD modules...", message::kImportSwordCommand, {}, false));
  Bind(C::kGetModules, AddItem(m_libraryMenu, "getModulesAction", "&Get modules...", message::kGetModulesCommand, {}, false));
  m_libraryMenu->addSeparator();

  m_notesMenu = AddMenu(nullptr, "notesMenu", "&Notes", message::kNotesMenu);
  Bind(C::kNewNoteSet, AddItem(m_notesMenu, "newNoteSetAction", "&New set", message::kNewSet, QKeySequence(Qt::CTRL | Qt::Key_N)));
  Bind(C::kOpenNoteSet, AddItem(m_notesMenu, "openNoteSetAction", "&Open...", message::kOpenSet, QKeySequence(Qt::CTRL | Qt::Key_O)));
  Bind(C::kSaveNotes,
       AddItem(m_notesMenu, "saveNotesAction", "&Save", message::kSaveSet, QKeySequence(Qt::CTRL | Qt::Key_S), true));
  Bind(C::kSaveNotesAs, AddItem(m_notesMenu, "saveNotesAsAction", "Sa&ve as...", message::kSaveSetAs, {}, true));
  m_notesMenu->addSeparator();
  m_noteForVerseAction =
      AddItem(m_notesMenu, "noteForVerseAction", "N&ote for ", message::kNoteFor, QKeySequence(Qt::CTRL | Qt::Key_Return), true);
  Bind(C::kNoteForVerse, m_noteForVerseAction);
  Bind(C::kNextNote,
       AddItem(m_notesMenu, "nextNoteAction", "&Next note", message::kNextNote, QKeySequence(Qt::ALT | Qt::Key_Down), true));
  Bind(C::kPreviousNote,
       AddItem(m_notesMenu, "previousNoteAction", "P&revious note", message::kPreviousNote, QKeySequence(Qt::ALT | Qt::Key_Up), true));
  Bind(C::kNextVerse,
       AddItem(m_notesMenu, "nextVerseAction", "Ne&xt verse", message::kNextVerse, QKeySequence(Qt::CTRL | Qt::Key_Down), true));
  Bind(C::kPreviousVerse, AddItem(m_notesMenu, "previousVerseAction", "Pr&evious verse", message::kPreviousVerse,
                                  QKeySequence(Qt::CTRL | Qt::Key_Up), true));
  Bind(C::kNoteContext,
       AddItem(m_notesMenu, "noteContextAction", "Context of", message::kContextOf, QKeySequence(Qt::ALT | Qt::Key_Return), true));
  m_notesMenu->addSeparator();
  // Shares Ctrl+Q with Synchronized. Qt finds a key ambiguous when two live items hold it and then
  // runs neither, so a child's LiveCommands must not contain both kSynchronized and kBindToBible.
  QAction* bindToBible =
      AddItem(m_notesMenu, "bindToBibleAction", "&Bind to Bible", message::kBindToBible, QKeySequence(Qt::CTRL | Qt::Key_Q), true);
  bindToBible->setCheckable(true);
  Bind(C::kBindToBible, bindToBible);
  m_notesMenu->addSeparator();
  Bind(C::kLabels, AddItem(m_notesMenu, "labelsAction", "&Labels...", message::kLabelsCommand, {}));
  Bind(C::kExportNotes, AddItem(m_notesMenu, "exportNotesAction", "E&xport notes...", message::kExportNotes, {}));
  Bind(C::kImportNotes, AddItem(m_notesMenu, "importNotesAction", "&Import notes...", message::kImportNotes, {}));
  Bind(C::kExportMarks, AddItem(m_notesMenu, "exportMarksAction", "Export &marks...", message::kExportMarks, {}));
  Bind(C::kImportMarks, AddItem(m_notesMenu, "importMarksAction", "Import m&arks...", message::kImportMarks, {}));
  Bind(C::kExportBookmarks, AddItem(m_notesMenu, "exportBookmarksAction", "Export boo&kmarks...", message::kExportBookmarks, {}));
  Bind(C::kImportBookmarks, AddItem(m_notesMenu, "importBookmarksAction", "Im&port bookmarks...", message::kImportBookmarks, {}));
  // Starts off and is not in kChildCommands, so UpdateCommands leaves it alone; it comes alive
  // through an Enable call for kUndoImport.
  Bind(C::kUndoImport, AddItem(m_notesMenu, "undoImportAction", "&Undo import", message::kUndoImport, {}, true));
  QMenu* movingMode = AddMenu(m_notesMenu, "movingModeMenu", "&Moving mode", message::kMovingMode, true);
  Bind(C::kMovingMode, movingMode, m_notesMenu);
  QAction* normal = AddItem(movingMode, "normalMovingAction", "Normal", message::kNormalMoving, {});
  QAction* smart = AddItem(movingMode, "smartMovingAction", "Smart", message::kSmartMoving, {});
  // The group is exclusive: choosing Normal clears Smart and the other way round. Choosing the
  // item that is already checked does not clear it, which ConnectToolbar has to allow for.
  auto* movingGroup = new QActionGroup(this);
  for (QAction* a : {normal, smart}) {
    a->setCheckable(true);
    movingGroup->addAction(a);
  }
  normal->setChecked(true);
  Bind(C::kNormalMoving, normal);
  Bind(C::kSmartMoving, smart);
  // The current verse can change while the menu is closed, so the caption is put together at each
  // opening. This also restores the reference after ApplyLanguage has set the bare words. Without
  // map 0 no reference can be formed, and the caption is the words and a space.
  connect(m_notesMenu, &QMenu::aboutToShow, this, [this] {
    const ProgramData& data = m_frame.Data();
    const UiText text(data);
    m_noteForVerseAction->setText(text.Message(message::kNoteFor) + QLatin1Char(' ') +
                                  (data.maps.Has(0) ? text.Reference(0, data.currentVerse) : QString()));
  });

  QMenu* results = AddMenu(nullptr, "resultsMenu", "&Results", message::kResultsMenu);
  Bind(C::kResultContext, AddItem(results, "resultContextAction", "Co&ntext of ", message::kContextOf, {}, true));
  Bind(C::kSearchResults, AddItem(results, "searchResultsAction", "&Search these results", message::kSearchTheseResults,
                                  QKeySequence(Qt::CTRL | Qt::Key_R), true));
  Bind(C::kLabelResults, AddItem(results, "labelResultsAction", "&Label these results...", message::kLabelResults, {}, true));

  QMenu* tools = AddMenu(nullptr, "toolsMenu", "&Tools", message::kToolsMenu);
  QAction* browser = AddItem(tools, "browserAction", "&Browser", message::kBrowserCommand, QKeySequence(Qt::CTRL | Qt::Key_B));
  Connect(browser, [this] { m_frame.ShowBrowser(); });
  Bind(C::kBrowser, browser);
  Bind(C::kFinder, AddItem(tools, "finderAction", "&Finder", message::kFinderCommand, QKeySequence(Qt::CTRL | Qt::Key_F)));
  Bind(C::kCopier, AddItem(tools, "copierAction", "&Copier", message::kCopierCommand, QKeySequence(Qt::CTRL | Qt::Key_P), true));
  Bind(C::kFindInDictionary,
       AddItem(tools, "findInDictionaryAction", "Find in &dictionary", message::kFindInDictionary, QKeySequence(Qt::CTRL | Qt::Key_D)));
  tools->addSeparator();
  m_languageMenu = AddMenu(tools, "languageMenu", "&Language", message::kLanguageMenu);
  QAction* options = AddItem(tools, "optionsAction", "&Options", message::kOptionsCommand, QKeySequence(Qt::CTRL | Qt::Key_T));
  Connect(options, [this] {
    // The dialog pointer may be null, and then the command does nothing. exec returns when the
    // dialog closes, so the command guard stays around the whole time it is open.
    if (OptionsDialog* dialog = m_frame.Options()) dialog->exec();
  });
  Bind(C::kOptions, options);

  QMenu* window = AddMenu(nullptr, "windowMenu", "&Window", message::kWindowMenu);
  // The items of this menu have no FrameCommand, so UpdateCommands does not reach them and they
  // stay live without a child window. Each handler has to cope with an empty MDI area itself.
  Connect(AddItem(window, "tileAction", "&Tile", message::kTile, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)),
          [this] { m_frame.TileWindows(); });
  Connect(AddItem(window, "cascadeAction", "&Cascade", message::kCascade, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)), [this] {
    m_frame.MdiArea()->cascadeSubWindows();
    for (QMdiSubWindow* w : m_frame.MdiArea()->subWindowList()) RepaintWholeWindow(w);
  });
  Connect(AddItem(window, "arrangeIconsAction", "&Arrange Icons", message::kArrangeIcons, {}), [this] { m_frame.ArrangeIcons(); });
  Connect(AddItem(window, "arrangeApplicationAction", "A&rrange application", message::kArrangeApplication,
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)),
          [this] { m_frame.ArrangeApplication(); });
  Connect(AddItem(window, "closeWindowAction", "Close &window", message::kCloseWindow, QKeySequence(Qt::CTRL | Qt::Key_F4)), [this] {
    // currentSubWindow still names a window while the application is not the active one, where
    // activeSubWindow gives null. Without any window it is null, and nothing closes.
    if (QMdiSubWindow* w = m_frame.MdiArea()->currentSubWindow()) w->close();
  });
  // The font size of the active window's kind; Ctrl+plus, Ctrl+minus and
  // Ctrl+wheel are FontZoom's own keys, shown here.
  window->addSeparator();
  const struct {
    const char* name;
    const char* caption;
    int message;
    int step;
    const char* keys;
  } zoom[] = {{"largerTextAction", "Larger te&xt", message::kLargerText, 1, "Ctrl++"},
              {"smallerTextAction", "S&maller text", message::kSmallerText, -1, "Ctrl+-"},
              {"normalTextAction", "Normal text si&ze", message::kNormalTextSize, 0, ""}};
  for (const auto& z : zoom) {
    QAction* item = AddItem(window, z.name, z.caption, z.message, {});
    // Normal text size has no key, just as StepOfKey has none that gives step 0. A shortcut with
    // the usual window-wide context would take the key before it arrived as a key press, and
    // FontZoom's filter acts on key presses; hence the narrower context set below.
    if (*z.keys) item->setShortcut(QKeySequence(QString::fromLatin1(z.keys)));
    // FontZoom sees the keys first; the item shows them.
    item->setShortcutContext(Qt::WidgetShortcut);
    // The step is copied because the table is local. The values follow FontZoom::Zoom: 1 is one
    // size larger, -1 one smaller, and 0 the default size.
    Connect(item, [this, step = z.step] { m_frame.ChangeTextSize(step); });
  }
  new WindowListMenu(window, m_frame.MdiArea());

  QMenu* help = AddMenu(nullptr, "helpMenu", "&Help", message::kHelpMenu);
  Connect(AddItem(help, "aboutAction", "&About Verbalumen", message::kAbout, {}), [this] { m_frame.ShowAbout(); });
  help->addSeparator();
  m_helpIndexAction = AddItem(help, "helpIndexAction", "&Help index", message::kHelpIndex, QKeySequence(Qt::Key_F1));
  Connect(m_helpIndexAction, [this] { m_frame.ShowHelp(); });
  Connect(AddItem(help, "keyboardHelpAction", "&Keyboard shortcuts", message::kKeyboardShortcuts, {}),
          [this] { m_frame.ShowHelp(QStringLiteral("420")); });
  Connect(AddItem(help, "menusHelpAction", "&Menus and commands", message::kMenusAndCommands, {}),
          [this] { m_frame.ShowHelp(QStringLiteral("410")); });
}

// Each row pairs an item with the StudyOptions field it switches. The settings hold the truth:
// choosing an item writes its field, and opening the menu reads the fields back into the marks.
// These items have no FrameCommand, so they stay live without a text window and then just change
// the setting.
void FrameMenus::BuildStudyItems() {
  m_bibleMenu->addSeparator();
  m_studyMenu = AddMenu(m_bibleMenu, "studyMenu", "Stud&y", message::kStudyMenu);
  const struct {
    const char* name;
    const char* caption;
    int message;
    bool StudyOptions::*toggle;
  } toggles[] = {
      {"strongsNumbersAction", "&Strong's numbers", message::kShowStrongsNumbers, &StudyOptions::strongsNumbers},
      {"morphologyAction", "&Morphology", message::kShowMorphology, &StudyOptions::morphology},
      {"footnotesAction", "&Footnotes", message::kShowFootnotes, &StudyOptions::footnotes},
      {"crossReferencesAction", "&Cross-references", message::kShowCrossReferences, &StudyOptions::crossReferences},
      {"headingsAction", "&Headings", message::kShowHeadings, &StudyOptions::headings},
      {"wordsOfChristAction", "&Words of Christ in red", message::kShowWordsOfChrist, &StudyOptions::wordsOfChrist},
  };
  std::vector<std::pair<QAction*, bool StudyOptions::*>> items;
  for (const auto& t : toggles) {
    QAction* item = AddItem(m_studyMenu, t.name, t.caption, t.message, {});
    item->setCheckable(true);
    items.emplace_back(item, t.toggle);
    Connect(item, [this, item, toggle = t.toggle] {
      // The item has already flipped when triggered arrives, so isChecked is the new state. The
      // field is written first because the windows rendered next are to use it.
      m_frame.Data().settings->Options().study.*toggle = item->isChecked();
      // The options are shared by all text windows, so each live one renders, not just the active
      // one.
      for (TextWindowPort* window : ChildWindows::LiveTextWindows(m_frame.MdiArea())) window->Render();
    });
  }
  // The settings hold the states; the menu shows them wherever it opens.
  const auto showStates = [this, items] {
    const StudyOptions& study = m_frame.Data().settings->Options().study;
    // setChecked sends toggled but not triggered, so showing the states neither writes the
    // settings again nor renders a window.
    for (const auto& [item, toggle] : items) item->setChecked(study.*toggle);
  };
  // Reads the settings while the constructor still runs, so the frame's data must already have its
  // settings object when FrameMenus is made. The lambda holds its own copy of the item list, as it
  // goes on serving the menu after this function returns.
  showStates();
  connect(m_studyMenu, &QMenu::aboutToShow, this, showStates);
}

void FrameMenus::BuildReadingItems() {
  using C = FrameCommand;
  m_bibleMenu->addSeparator();
  // Starts live and is not in kChildCommands, so a change of the active child leaves it as it is.
  // What it does is set through OnTriggered.
  QAction* readAloud = AddItem(m_bibleMenu, "readAloudAction", "&Read aloud", message::kReadAloud,
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
  readAloud->setCheckable(true);
  Bind(C::kReadAloud, readAloud);
  // Starts off, and UpdateCommands does not handle it: whoever runs the reading has to call Enable
  // for it.
  QAction* pause = AddItem(m_bibleMenu, "pauseReadingAction", "&Pause reading", message::kPauseReading,
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), true);
  pause->setCheckable(true);
  Bind(C::kPauseReading, pause);
  // Radio items, the first of each menu's choices being the one in force.
  const auto choices = [this](QMenu* menu, std::initializer_list<std::pair<FrameCommand, QAction*>> items, int checked) {
    auto* group = new QActionGroup(this);
    int n = 0;
    for (const auto& [command, item] : items) {
      item->setCheckable(true);
      // checked is the zero-based place of the item to mark: 1 marks Normal in the speed menu, 0
      // marks Never in the stop menu. The group then keeps one choice at a time.
      item->setChecked(n++ == checked);
      group->addAction(item);
      Bind(command, item);
    }
    (void)menu;
  };
  QMenu* speed = AddMenu(m_bibleMenu, "readingSpeedMenu", "Reading spee&d", message::kReadingSpeed);
  Bind(C::kReadingSpeed, speed, m_bibleMenu);
  // The items are created inside the braces. C++ evaluates a braced list from left to right, so
  // the menu shows them in the order written here.
  choices(speed,
          {{C::kReadSlow, AddItem(speed, "readSlowAction", "Slow", message::kSpeedSlow, {})},
           {C::kReadNormal, AddItem(speed, "readNormalAction", "Normal", message::kSpeedNormal, {})},
           {C::kReadFast, AddItem(speed, "readFastAction", "Fast", message::kSpeedFast, {})},
           {C::kReadVeryFast, AddItem(speed, "readVeryFastAction", "Very fast", message::kSpeedVeryFast, {})}},
          1);
  QMenu* stop = AddMenu(m_bibleMenu, "stopReadingMenu", "Stop reading a&fter", message::kStopReadingAfter);
  Bind(C::kStopReadingAfter, stop, m_bibleMenu);
  const auto timed = [this, stop](const char* name, int minutes) {
    // The item has no caption until ApplyLanguage writes one, so that has to run before the menu
    // is first shown. The minutes serve the caption alone; a handler learns the time from the
    // command, so kStopAfter15 must be paired with 15.
    QAction* item = AddItem(stop, name, "", -1, {});
    m_minuteItems.emplace_back(item, minutes);
    return item;
  };
  choices(stop,
          {{C::kStopReadingNever, AddItem(stop, "stopReadingNeverAction", "Never", message::kStopNever, {})},
           {C::kStopAtChapterEnd, AddItem(stop, "stopAtChapterEndAction", "The end of the chapter", message::kStopAtChapterEnd, {})},
           {C::kStopAfter15, timed("stopAfter15Action", 15)},
           {C::kStopAfter30, timed("stopAfter30Action", 30)},
           {C::kStopAfter60, timed("stopAfter60Action", 60)}},
          0);
}

void FrameMenus::ConnectToolbar() {
  // A button clicks its menu item; a toggle button has changed its own
  // state before that. The Smart mode button picks the moving mode its new
  // state stands for.
  const auto clicks = [this](int button, std::function<QAction*()> item) {
    // The item comes from a function called at the click, not from a fixed pointer. This lets the
    // Smart mode button choose its target by its state, and a null item is passed over.
    connect(m_toolbar->Button(button), &QToolButton::clicked, this, [item = std::move(item)] {
      if (QAction* a = item()) a->trigger();
    });
  };
  for (size_t i = 0; i < kButtonCommands.size(); ++i) {
    const FrameCommand command = kButtonCommands[i];
    // Recorded before the special cases below, so that Enable and Check reach the button of these
    // commands too. Show context has no menu item, and OnTriggered therefore connects to the
    // button itself.
    m_commands[size_t(command)].button = m_toolbar->Button(int(i));
    if (command == FrameCommand::kShowContext) continue;  // the links serve it
    if (command == FrameCommand::kSmartMoving) {
      // Triggering the Smart item for both states could not leave smart mode, since an exclusive
      // group does not let its checked item be cleared by choosing it. A button that was up is
      // down at this point and triggers Smart; one that was down triggers Normal.
      clicks(int(i), [this, i] {
        const FrameCommand mode =
            m_toolbar->Button(int(i))->isChecked() ? FrameCommand::kSmartMoving : FrameCommand::kNormalMoving;
        return Widgets(mode).item;
      });
      continue;
    }
    clicks(int(i), [this, command] { return Widgets(command).item; });
  }
  for (size_t i = 0; i < kReadingButtonCommands.size(); ++i) {
    const FrameCommand command = kReadingButtonCommands[i];
    const int button = kFirstReadingButton + int(i);
    m_commands[size_t(command)].button = m_toolbar->Button(button);
    // The same wiring as above: the item is triggered, and handlers connected to the item run once
    // for either widget.
    clicks(button, [this, command] { return Widgets(command).item; });
  }
  clicks(kHelpButton, [this] { return m_helpIndexAction; });
  clicks(kExitButton, [this] { return m_exitAction; });
}

// ---- items from the data --------------------------------------------------

void FrameMenus::MakeStartupItems(const std::vector<QString>& languageNames, int activeLanguage) {
  // Call this once, after the versions and the library are loaded. Nothing here removes earlier
  // items, so a second call would add them all again.
  auto* languages = new QActionGroup(this);
  for (size_t n = 0; n < languageNames.size(); ++n) {
    QAction* item = m_languageMenu->addAction(languageNames[n]);
    item->setObjectName(QStringLiteral("languageAction%1").arg(n));
    item->setCheckable(true);
    // An activeLanguage outside the list leaves every language unchecked until CheckLanguage or
    // the user picks one.
    item->setChecked(int(n) == activeLanguage);
    languages->addAction(item);
    Connect(item, [this, n] { m_frame.ChooseLanguage(int(n)); });
    // The place in this list equals the language number, which CheckLanguage relies on.
    m_languageActions.push_back(item);
  }

  const ProgramData& data = m_frame.Data();
  // Versions go in by ascending slot. Each is inserted directly in front of the separator, so this
  // order is also the menu's order and matches the numbered shortcuts.
  for (size_t i = 0; i < data.versions.size(); ++i) AddVersionItems(int(i));
  for (size_t j = 0; j < data.catalogue.Library().size(); ++j) AddLibraryItem(int(j));
}

// Gives a version two items: one opens a new window on it, the other switches the active text
// window to it. Both handlers keep the slot number, not the version, so a slot must go on meaning
// the same version while its items exist.
void FrameMenus::AddVersionItems(int slot) {
  const ProgramData& data = m_frame.Data();
  const UiText text(data);
  const size_t i = size_t(slot);
  const QString title = text.FromBytes(data.versions[i]->Title());
  auto* item = new QAction(title, m_bibleMenu);
  // The name ends in the slot, and RetitleVersionItems finds the item by it; change the two
  // together.
  item->setObjectName(QStringLiteral("versionAction%1").arg(i));
  item->setShortcut(NumberedShortcut("Alt+", int(i) + 1));
  m_bibleMenu->insertAction(m_versionsSeparator, item);
  // A new window opens where the user is: at the current verse, once
  // there is one, in the version's own map.
  Connect(item, [this, i] {
    // The data is read again when the item is chosen, because the current verse then counts, not
    // the one at the time the item was made.
    const ProgramData& data = m_frame.Data();
    const int map = data.versions[i]->MapNumber();
    // The current verse is numbered by map 0, as in the caption of the note item, so it is
    // converted to the version's map first. Without a current verse the window gets 0.
    m_frame.OpenVersionWindow(int(i), data.hasCurrentVerse ? data.maps.ConvertVerse(0, map, data.currentVerse) : 0);
  });

  QAction* switchItem = m_switchVersionMenu->addAction(title);
  switchItem->setObjectName(QStringLiteral("switchVersionAction%1").arg(i));
  switchItem->setShortcut(NumberedShortcut("Shift+", int(i) + 1));
  // Needs an active text window at the time of the choice, while the item above also works with
  // none open.
  Connect(switchItem, [this, i] { ForwardToTextWindow([i](TextWindowPort& w) { w.SwitchVersion(int(i)); }); });
}

void FrameMenus::AddLibraryItem(int j) {
  const ProgramData& data = m_frame.Data();
  // Appends at the end, below the separator that BuildMenus put after the two import items. j is
  // the index in the catalogue's library and is kept by the handler, so that order has to hold as
  // long as the item does.
  QAction* item = m_libraryMenu->addAction(UiText(data).FromBytes(data.catalogue.Library()[size_t(j)].title));
  item->setObjectName(QStringLiteral("libraryAction%1").arg(j));
  item->setShortcut(NumberedShortcut("Ctrl+Alt+", j + 1));
  Connect(item, [this, j] { m_frame.OpenLibraryItem(j); });
}

void FrameMenus::RetitleVersionItems(int slot) {
  const QString title = UiText(m_frame.Data()).FromBytes(m_frame.Data().versions[size_t(slot)]->Title());
  for (const QString& name : {QStringLiteral("versionAction%1"), QStringLiteral("switchVersionAction%1")}) {
    // Slot 2, for example, looks for versionAction2 and switchVersionAction2 below the frame. A
    // slot without items is passed over, but the slot itself must exist in the data, since its
    // title is read first.
    if (auto* item = m_frame.findChild<QAction*>(name.arg(slot))) item->setText(title);
  }
}

void FrameMenus::RetitleLibraryItem(int j) {
  // Finds the item by the name AddLibraryItem gave it. The library is read only when the item
  // exists.
  if (auto* item = m_frame.findChild<QAction*>(QStringLiteral("libraryAction%1").arg(j))) {
    item->setText(UiText(m_frame.Data()).FromBytes(m_frame.Data().catalogue.Library()[size_t(j)].title));
  }
}

void FrameMenus::CheckLanguage(int n) {
  // Ignores a number out of range, which before MakeStartupItems is any number. Checking an item
  // does not send triggered, so ChooseLanguage does not run again from here; the group clears the
  // former language.
  if (n >= 0 && size_t(n) < m_languageActions.size()) m_languageActions[size_t(n)]->setChecked(true);
}

void FrameMenus::ApplyLanguage(const UiText& text) {
  // Puts the plain message into each listed caption, so a reference added through SetCaption is
  // lost until it is set again. Version, library and language items are in none of these lists and
  // keep their titles.
  for (auto& [menu, message] : m_menuMessages) menu->setTitle(text.Message(message));
  for (auto& [item, message] : m_itemMessages) item->setText(text.Message(message));
  // Thirty minutes becomes "30", a space and the message's word.
  for (auto& [item, minutes] : m_minuteItems) item->setText(QString::number(minutes) + QLatin1Char(' ') + text.Message(message::kStopAfterMinutes));
  m_toolbar->ApplyLanguage(text);
  m_studyMenu->setAccessibleDescription(text.Message(message::kStudyMenuDescription));
  // The book names are in the former language, so the items are thrown away; the menu stays empty
  // until BuildGoToBookMenu fills it again.
  m_goToBookMenu->clear();
}

void FrameMenus::BuildGoToBookMenu(int count) {
  const UiText text(m_frame.Data());
  // The function refers to the local text object, so it can be used during this call and not kept
  // for later. The numbers it receives are the book indexes that BookName takes.
  FillBookMenu(m_goToBookMenu, count, [&text](int book) { return text.BookName(book); });
}

// ---- FrameCommands ----------------------------------------------------------

const FrameMenus::CommandWidgets& FrameMenus::Widgets(FrameCommand command) const {
  // The entry may have any of its pointers null, as a command need not have an item, a submenu and
  // a button. The users of this result test a pointer before they follow it.
  return m_commands[size_t(command)];
}

void FrameMenus::Enable(FrameCommand command, bool on) {
  const CommandWidgets& w = Widgets(command);
  // Turning the item off also stops its keyboard shortcut, so a command that the active child does
  // not serve cannot be reached by key either.
  if (w.item != nullptr) w.item->setEnabled(on);
  if (w.submenu != nullptr) SetMenuEnabled(w.submenu, on);
  if (w.button != nullptr) w.button->setEnabled(on);
}

void FrameMenus::Check(FrameCommand command, bool on, bool buttonToo) {
  const CommandWidgets& w = Widgets(command);
  // setChecked sends neither triggered nor clicked, so a child can report its state from inside a
  // command without starting that command again. With buttonToo false the item changes and the
  // button keeps its state.
  if (w.item != nullptr) w.item->setChecked(on);
  if (buttonToo && w.button != nullptr) w.button->setChecked(on);
}

bool FrameMenus::IsEnabled(FrameCommand command) const {
  const CommandWidgets& w = Widgets(command);
  // Enable sets all widgets of a command alike, so the first one found can answer for the rest. A
  // command with no widget counts as off.
  if (w.item != nullptr) return w.item->isEnabled();
  if (w.submenu != nullptr) return w.submenu->isEnabled();
  return w.button != nullptr && w.button->isEnabled();
}

bool FrameMenus::IsChecked(FrameCommand command) const {
  const CommandWidgets& w = Widgets(command);
  if (w.item != nullptr) return w.item->isChecked();
  return w.button != nullptr && w.button->isChecked();
}

void FrameMenus::SetCaption(FrameCommand command, const QString& caption) {
  const CommandWidgets& w = Widgets(command);
  // Reaches the item and the submenu title but not the toolbar button. The new caption lasts until
  // the next SetCaption or ApplyLanguage.
  if (w.item != nullptr) w.item->setText(caption);
  if (w.submenu != nullptr) w.submenu->setTitle(caption);
}

void FrameMenus::Trigger(FrameCommand command) {
  const CommandWidgets& w = Widgets(command);
  if (w.item != nullptr) {
    // The item goes first because a button with an item would only trigger that item. For a
    // command that is just a submenu nothing happens.
    if (w.item->isEnabled()) w.item->trigger();
  } else if (w.button != nullptr && w.button->isEnabled()) {
    w.button->click();
  }
}

void FrameMenus::OnTriggered(FrameCommand command, QObject* context, std::function<void()> handler) {
  const CommandWidgets& w = Widgets(command);
  const auto guarded = [this, handler = std::move(handler)] { RunCommand(&m_frame, handler); };
  // A command with both widgets is connected through its item alone. ConnectToolbar already turns
  // a click into a trigger of the item, so connecting the button as well would run the handler
  // twice. A command that is only a submenu gets no connection.
  if (w.item != nullptr) {
    connect(w.item, &QAction::triggered, context, guarded);
  } else if (w.button != nullptr) {
    connect(w.button, &QToolButton::clicked, context, guarded);
  }
}

void FrameMenus::OnMenuAboutToShow(FrameCommand command, QObject* context, std::function<void()> handler) {
  const CommandWidgets& w = Widgets(command);
  // A command without a menu, such as Show context, has no opening to wait for, and its handler is
  // not connected.
  if (w.owner == nullptr) return;
  connect(w.owner, &QMenu::aboutToShow, context, [this, handler = std::move(handler)] { RunCommand(&m_frame, handler); });
}

void FrameMenus::UpdateCommands() {
  // A window that is not an MdiChild counts as no child. The set is then empty, and the loop below
  // turns off every command in kChildCommands.
  const auto* child = dynamic_cast<const MdiChild*>(m_frame.ActiveChild());
  const FrameCommandSet live = child != nullptr ? child->LiveCommands() : FrameCommandSet();
  for (FrameCommand command : kChildCommands) Enable(command, live.Contains(command));
  for (FrameCommand command : kTwoStateCommands) {
    // child is followed only if the set contains the command, and without a child the set is
    // empty, so a null child is not reached. No value means that the command is not served or that
    // the child gives no state for it.
    const std::optional<bool> checked = live.Contains(command) ? child->IsCommandChecked(command) : std::nullopt;
    if (checked) {
      // Brings the item and the button to the child's state together, which also corrects a mark
      // that a click flipped on its own.
      Check(command, *checked);
    } else if (QToolButton* button = Widgets(command).button) {
      // A toggle left down would show the state of a window that is gone;
      // the next child to serve it mirrors its own state into it.
      const QSignalBlocker quiet(button);
      // Changes the button alone and leaves the item's mark as it was. The blocker holds back the
      // toggled signal that setChecked would send. Normal moving has no button, so for it this
      // branch does nothing.
      button->setChecked(false);
    }
  }
}

}  // namespace vbl::ui
