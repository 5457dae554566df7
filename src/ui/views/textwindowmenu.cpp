#include "ui/views/textwindowmenu.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

namespace vbl::ui {

namespace {

constexpr std::array<int, 6> kColumnBreaks = {20, 39, 59, 66, 86, 106};

// The digit key a shifted digit gives on a US keyboard, for matching
// Ctrl+Shift+digit shortcuts against the key the event reports.
int UnshiftedDigit(int key) {
  static const char kShifted[] = ")!@#$%^&*(";
  for (int d = 0; d < 10; ++d) {
    if (key == kShifted[d]) return Qt::Key_0 + d;
  }
  return 0;
}

QAction* AddItem(QMenu* menu, const char* caption, QKeyCombination shortcut = {}) {
  QAction* item = menu->addAction(QString::fromUtf8(caption));
  if (shortcut.key() != Qt::Key_unknown) item->setShortcut(QKeySequence(shortcut));
  return item;
}

}  // namespace

TextWindowMenu::TextWindowMenu(QWidget* owner) {
  PopM = new QMenu(owner);
  ViewM = PopM->addMenu(QStringLiteral("Switch &version"));
  ShowallM = AddItem(PopM, "Comp&are mode", Qt::CTRL | Qt::Key_M);
  ShowallM->setCheckable(true);
  PopM->addSeparator();  // N4
  BookM = PopM->addMenu(QStringLiteral("&Go to book"));
  BrowserM = AddItem(PopM, "&Browser", Qt::CTRL | Qt::Key_B);
  FinderM = AddItem(PopM, "&Finder", Qt::CTRL | Qt::Key_F);
  DictM = AddItem(PopM, "Find in &dictionary", Qt::CTRL | Qt::Key_D);
  DictM->setEnabled(false);
  PopM->addSeparator();  // N3
  CopyM = AddItem(PopM, "&Copy selection", Qt::CTRL | Qt::Key_Insert);
  CopyM->setEnabled(false);
  CopyVM = AddItem(PopM, "Copy ve&rse", Qt::CTRL | Qt::Key_C);
  CopyVM->setEnabled(false);
  CopierMM = AddItem(PopM, "Co&pier", Qt::CTRL | Qt::Key_P);
  CopierMM->setEnabled(false);
  PopM->addSeparator();  // N2
  SetBM = PopM->addMenu(QStringLiteral("Se&t bookmark for "));
  GotoBM = PopM->addMenu(QStringLiteral("Go to boo&kmark"));
  for (int k = 0; k < kBookmarkCount; ++k) {
    const Qt::Key digit = Qt::Key(Qt::Key_0 + (k + 1) % 10);
    const QByteArray caption = "b" + QByteArray::number(k + 1);
    SetItems[size_t(k)] = AddItem(SetBM, caption.constData(), Qt::CTRL | Qt::SHIFT | digit);
    GotoItems[size_t(k)] = AddItem(GotoBM, caption.constData(), Qt::CTRL | digit);
  }
  PopM->addSeparator();  // N1
  SyncM = AddItem(PopM, "&Synchronized", Qt::CTRL | Qt::Key_Q);
  SyncM->setCheckable(true);
  BindM = AddItem(PopM, "Bind &notes");
  BindM->setCheckable(true);
  BindM->setChecked(true);
  CloseM = AddItem(PopM, "Close &window", Qt::CTRL | Qt::Key_F4);
  // Shown in the menu, but matched by ShortcutItem only.
  for (QAction* a : PopM->findChildren<QAction*>()) a->setShortcutContext(Qt::WidgetShortcut);
}

void TextWindowMenu::ApplyCaptions(const std::function<QString(int)>& message) {
  ViewM->setTitle(message(46));
  ShowallM->setText(message(47));
  BookM->setTitle(message(51));
  BrowserM->setText(message(17));
  FinderM->setText(message(18));
  DictM->setText(message(52));
  CopyM->setText(message(9));
  CopyVM->setText(message(10));
  CopierMM->setText(message(150));
  SetBM->setTitle(message(48));
  GotoBM->setTitle(message(49));
  SyncM->setText(message(50));
  BindM->setText(message(53));
  CloseM->setText(message(25));
}

void TextWindowMenu::BuildBookMenu(int count, const std::function<QString(int)>& bookName,
                                   QObject* context, const std::function<void(int)>& goToBook) {
  count = std::max(0, count);
  QList<QAction*> books;
  for (QAction* a : BookM->actions()) {
    if (!a->isSeparator()) books.push_back(a);
  }
  while (books.size() > count) {
    delete books.takeLast();
    // A bar left at the end belonged to a removed column.
    while (!BookM->actions().isEmpty() && BookM->actions().constLast()->isSeparator()) {
      delete BookM->actions().constLast();
    }
  }
  for (int n = int(books.size()); n < count; ++n) {
    if (std::find(kColumnBreaks.begin(), kColumnBreaks.end(), n) != kColumnBreaks.end()) {
      BookM->addSeparator()->setObjectName(QStringLiteral("ColumnBreak"));
    }
    QAction* item = BookM->addAction(bookName(n + 1));
    item->setData(n);
    QObject::connect(item, &QAction::triggered, context, [goToBook, n] { goToBook(n); });
  }
}

QAction* TextWindowMenu::ShortcutItem(const QKeyEvent* event) const {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  QList<QKeySequence> candidates{QKeySequence(QKeyCombination(modifiers, Qt::Key(event->key())))};
  if (const int digit = UnshiftedDigit(event->key())) {
    candidates.append(QKeySequence(QKeyCombination(modifiers, Qt::Key(digit))));
  }
  for (QAction* action : PopM->findChildren<QAction*>()) {
    if (action->shortcut().isEmpty() || !action->isEnabled()) continue;
    if (candidates.contains(action->shortcut())) return action;
  }
  return nullptr;
}

}  // namespace vbl::ui
