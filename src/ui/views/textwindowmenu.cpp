/*
 * Builds the popup once with built-in captions, then lets other calls change texts, enabled flags
 * and connections on the same QAction objects. Those objects are the shared state: the menu draws
 * them, and ShortcutItem searches them for a key, so disabling an item also takes its key away.
 * Items do nothing until ConnectTo has run. It should run once per menu, since a second call would
 * connect each handler again and add the version items twice.
 */
#include "ui/views/textwindowmenu.h"

#include <QAction>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "core/lang/messagenumbers.h"
#include "ui/app/bookmenu.h"
#include "ui/app/commandguard.h"
#include "ui/frame/framecommands.h"
#include "ui/views/textwindow.h"
#include "ui/views/textwindowframe.h"

namespace vbl::ui {
namespace {

// The digit key a shifted digit gives on a US keyboard, for matching
// Ctrl+Shift+digit shortcuts against the key the event reports.
int UnshiftedDigit(int key) {
  // The position in the string is the digit: '!' stands at 1 and gives Key_1, ')' stands at 0 and
  // gives Key_0. Qt's key codes for these signs equal their character codes, which is why a plain
  // comparison works. Any other key gives 0, which no digit key has, so the caller can test the
  // result as a condition.
  static const char kShifted[] = ")!@#$%^&*(";
  for (int d = 0; d < 10; ++d) {
    if (key == kShifted[d]) return Qt::Key_0 + d;
  }
  return 0;
}

QAction* AddItem(QMenu* menu, const char* caption, QKeyCombination shortcut = {}) {
  QAction* item = menu->addAction(QString::fromUtf8(caption));
  // The context before the shortcut: each change of either takes the
  // shortcut out of the application's shortcut list and puts it back, a
  // walk over every window's shortcuts.
  item->setShortcutContext(Qt::WidgetShortcut);
  // A default QKeyCombination holds Key_unknown, so an item added without a shortcut, such as the
  // label item, gets none and ShortcutItem passes over it.
  if (shortcut.key() != Qt::Key_unknown) item->setShortcut(QKeySequence(shortcut));
  return item;
}

}  // namespace

// The items for Back, Forward, the dictionary and copying start disabled. EnableActiveWindowItems
// switches the last four of them, but not Back and Forward, which have to be enabled from outside
// this class.
TextWindowMenu::TextWindowMenu(QWidget* owner) {
  popup = new QMenu(owner);
  switchVersionMenu = popup->addMenu(QStringLiteral("Switch &version"));
  compareAction = AddItem(popup, "Comp&are mode", Qt::CTRL | Qt::Key_M);
  compareAction->setCheckable(true);
  parallelAction = AddItem(popup, "Parallel co&lumns", Qt::CTRL | Qt::SHIFT | Qt::Key_M);
  parallelAction->setCheckable(true);
  popup->addSeparator();
  goToBookMenu = popup->addMenu(QStringLiteral("&Go to book"));
  goToReferenceAction = AddItem(popup, "Go to refer&ence", Qt::CTRL | Qt::Key_L);
  backAction = AddItem(popup, "Back", Qt::ALT | Qt::Key_Left);
  backAction->setEnabled(false);
  forwardAction = AddItem(popup, "F&orward", Qt::ALT | Qt::Key_Right);
  forwardAction->setEnabled(false);
  browserAction = AddItem(popup, "&Browser", Qt::CTRL | Qt::Key_B);
  finderAction = AddItem(popup, "&Finder", Qt::CTRL | Qt::Key_F);
  findInDictionaryAction = AddItem(popup, "Find in &dictionary", Qt::CTRL | Qt::Key_D);
  findInDictionaryAction->setEnabled(false);
  popup->addSeparator();
  copySelectionAction = AddItem(popup, "&Copy selection", Qt::CTRL | Qt::Key_Insert);
  copySelectionAction->setEnabled(false);
  copyVerseAction = AddItem(popup, "Copy ve&rse", Qt::CTRL | Qt::Key_C);
  copyVerseAction->setEnabled(false);
  copierAction = AddItem(popup, "Co&pier", Qt::CTRL | Qt::Key_P);
  copierAction->setEnabled(false);
  highlightAction = AddItem(popup, "&Highlight verse", Qt::CTRL | Qt::Key_H);
  labelAction = AddItem(popup, "La&bel verse...");
  popup->addSeparator();
  setBookmarkMenu = popup->addMenu(QStringLiteral("Se&t bookmark for "));
  goToBookmarkMenu = popup->addMenu(QStringLiteral("Go to boo&kmark"));
  for (int k = 0; k < kBookmarkCount; ++k) {
    // The digits run 1 to 9 and then 0: k = 0 gives Key_1, k = 8 gives Key_9, and k = 9 gives 10 %
    // 10 = 0, so the tenth bookmark is on Ctrl+0 and Ctrl+Shift+0.
    const Qt::Key digit = Qt::Key(Qt::Key_0 + (k + 1) % 10);
    const QByteArray caption = "b" + QByteArray::number(k + 1);
    setBookmarkActions[size_t(k)] = AddItem(setBookmarkMenu, caption.constData(), Qt::CTRL | Qt::SHIFT | digit);
    goToBookmarkActions[size_t(k)] = AddItem(goToBookmarkMenu, caption.constData(), Qt::CTRL | digit);
  }
  popup->addSeparator();
  synchronizedAction = AddItem(popup, "&Synchronized", Qt::CTRL | Qt::Key_Q);
  synchronizedAction->setCheckable(true);
  bindNotesAction = AddItem(popup, "Bind &notes");
  bindNotesAction->setCheckable(true);
  // The handler is later connected to triggered, which setChecked does not emit, so setting this
  // state from code never runs it.
  bindNotesAction->setChecked(true);
  closeAction = AddItem(popup, "Close &window", Qt::CTRL | Qt::Key_F4);
  // Shown in the menu, but matched by ShortcutItem only.
  for (QAction* a : popup->findChildren<QAction*>()) a->setShortcutContext(Qt::WidgetShortcut);
}

void TextWindowMenu::ApplyCaptions(const std::function<QString(int)>& text) {
  switchVersionMenu->setTitle(text(message::kSwitchVersion));
  compareAction->setText(text(message::kCompareMode));
  parallelAction->setText(text(message::kParallelColumns));
  goToBookMenu->setTitle(text(message::kGoToBook));
  goToReferenceAction->setText(text(message::kGoToReference));
  backAction->setText(text(message::kBack));
  forwardAction->setText(text(message::kForward));
  browserAction->setText(text(message::kBrowserCommand));
  finderAction->setText(text(message::kFinderCommand));
  findInDictionaryAction->setText(text(message::kFindInDictionary));
  copySelectionAction->setText(text(message::kCopySelection));
  copyVerseAction->setText(text(message::kCopyVerse));
  copierAction->setText(text(message::kCopierCommand));
  highlightAction->setText(text(message::kHighlightVerse));
  labelAction->setText(text(message::kLabelVerse));
  // This puts back the general title; a title set by ShowBookmarks is lost until that is called
  // again.
  setBookmarkMenu->setTitle(text(message::kSetBookmarkFor));
  goToBookmarkMenu->setTitle(text(message::kGoToBookmark));
  synchronizedAction->setText(text(message::kSynchronizedCommand));
  bindNotesAction->setText(text(message::kBindNotes));
  closeAction->setText(text(message::kCloseWindow));
}

void TextWindowMenu::BuildBookMenu(int count, const std::function<QString(int)>& bookName,
                                   QObject* context, const std::function<void(int)>& goToBook) {
  for (QAction* item : FillBookMenu(goToBookMenu, count, bookName)) {
    // The number is read from the item now and captured by value together with a copy of goToBook,
    // so the caller's function need not outlive this call. The connection ends when `context` is
    // destroyed.
    const int n = item->data().toInt();
    QObject::connect(item, &QAction::triggered, context, [goToBook, n] { goToBook(n); });
  }
}

// The window is the context of each connection, so they end with it. The frame is captured by
// reference and must outlive the window.
void TextWindowMenu::ConnectTo(TextWindow& window, TextWindowFrame& frame, const QStringList& versionTitles) {
  TextWindow* w = &window;
  QObject::connect(compareAction, &QAction::triggered, w, &TextWindow::ToggleCompareMode);
  QObject::connect(parallelAction, &QAction::triggered, w, &TextWindow::ToggleParallelColumns);
  QObject::connect(goToReferenceAction, &QAction::triggered, w, &TextWindow::ActivateReferenceBox);
  QObject::connect(backAction, &QAction::triggered, w, &TextWindow::GoBack);
  QObject::connect(forwardAction, &QAction::triggered, w, &TextWindow::GoForward);
  const std::pair<QAction*, FrameCommand> commands[] = {
      {browserAction, FrameCommand::kBrowser},         {finderAction, FrameCommand::kFinder},
      {findInDictionaryAction, FrameCommand::kFindInDictionary}, {copySelectionAction, FrameCommand::kCopySelection},
      {copyVerseAction, FrameCommand::kCopyVerse},     {copierAction, FrameCommand::kCopier}};
  for (const auto& [item, command] : commands) {
    // The command is captured by value because the table is a local array, gone by the time an
    // item is triggered.
    QObject::connect(item, &QAction::triggered, w, [&frame, command] { frame.RunCommand(command); });
  }
  for (int k = 0; k < kBookmarkCount; ++k) {
    QObject::connect(setBookmarkActions[size_t(k)], &QAction::triggered, w, [w, k] { w->SetBookmark(k); });
    QObject::connect(goToBookmarkActions[size_t(k)], &QAction::triggered, w, [w, k] { w->GoToBookmark(k); });
  }
  QObject::connect(highlightAction, &QAction::triggered, w, [w] { RunCommand(w, [w] { w->HighlightCaretVerse(); }); });
  QObject::connect(labelAction, &QAction::triggered, w, [w] { RunCommand(w, [w] { w->AskAndLabelCaretVerse(); }); });
  QObject::connect(synchronizedAction, &QAction::triggered, w, &TextWindow::ToggleSynchronized);
  QObject::connect(bindNotesAction, &QAction::triggered, w, &TextWindow::ToggleBindNotes);
  QObject::connect(closeAction, &QAction::triggered, w, [w] {
    // Inside an MDI area the parent is the subwindow that holds this window, and the close must go
    // to it so that the whole child closes and not just its content. A window without such a
    // parent closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
      sub->close();
    } else {
      w->close();
    }
  });
  QObject::connect(popup, &QMenu::aboutToShow, w, &TextWindow::OnPopupAboutToShow);
  if (QMenu* study = frame.StudyMenu()) {
    // Both go in before closeAction, so the order becomes study menu, separator, Close window.
    // Inserting a menu does not make the popup its parent, so ShortcutItem, which looks through
    // the popup's children, does not find the study items.
    popup->insertMenu(closeAction, study);
    popup->insertSeparator(closeAction);
  }
  // The index is handed to SwitchVersion as the slot, so the titles must come in slot order.
  for (int i = 0; i < int(versionTitles.size()); ++i) {
    QAction* item = switchVersionMenu->addAction(versionTitles[i]);
    // The context first, so the shortcut is listed once (see AddItem).
    item->setShortcutContext(Qt::WidgetShortcut);
    // Slot 0 gets Shift+1 and slot 8 gets Shift+9; from slot 9 on there is no single digit left,
    // so those items have no shortcut.
    if (i + 1 < 10) item->setShortcut(QKeySequence(QStringLiteral("Shift+%1").arg(i + 1)));
    QObject::connect(item, &QAction::triggered, w, [w, i] { w->SwitchVersion(i); });
  }
}

void TextWindowMenu::ShowBookmarks(const std::function<QString(int)>& bookmarkCaption, const QString& setBookmarkTitle) {
  for (int k = 0; k < kBookmarkCount; ++k) {
    const QString caption = bookmarkCaption(k);
    setBookmarkActions[size_t(k)]->setText(caption);
    goToBookmarkActions[size_t(k)]->setText(caption);
  }
  setBookmarkMenu->setTitle(setBookmarkTitle);
}

void TextWindowMenu::EnableActiveWindowItems(bool enabled) {
  for (QAction* item : {findInDictionaryAction, copySelectionAction, copyVerseAction, copierAction}) {
    item->setEnabled(enabled);
  }
}

// Compares the key in up to two forms. On a US keyboard Ctrl+Shift+1 arrives as Ctrl+Shift+'!', so
// Ctrl+Shift+1 is added as a second candidate and matches the first Set bookmark item. The keypad
// flag is dropped, since no shortcut here carries it and a keypad digit would otherwise match
// nothing.
QAction* TextWindowMenu::ShortcutItem(const QKeyEvent* event) const {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  QList<QKeySequence> candidates{QKeySequence(QKeyCombination(modifiers, Qt::Key(event->key())))};
  if (const int digit = UnshiftedDigit(event->key())) {
    candidates.append(QKeySequence(QKeyCombination(modifiers, Qt::Key(digit))));
  }
  // The search is recursive, so it also reaches the items of the submenus created by the
  // constructor. A disabled item is skipped, which leaves its key to the pane moves or to a frame
  // shortcut.
  for (QAction* action : popup->findChildren<QAction*>()) {
    if (action->shortcut().isEmpty() || !action->isEnabled()) continue;
    if (candidates.contains(action->shortcut())) return action;
  }
  return nullptr;
}

}  // namespace vbl::ui
