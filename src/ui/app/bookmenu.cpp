#include "ui/app/bookmenu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <array>

namespace vbl::ui {
namespace {

// Menu positions that start a new column. Qt menus flow into columns by
// themselves; the break is kept as a separator so that the book groups stay
// visible.
constexpr std::array<int, 6> kColumnBreaks = {20, 39, 59, 66, 86, 106};

void DeleteLast(QMenu* menu) {
  QAction* last = menu->actions().constLast();
  menu->removeAction(last);
  delete last;
}

}  // namespace

QList<QAction*> FillBookMenu(QMenu* menu, int count, const std::function<QString(int)>& bookName) {
  count = std::max(0, count);
  int books = 0;
  for (const QAction* a : menu->actions()) books += a->isSeparator() ? 0 : 1;
  while (books > count) {
    if (!menu->actions().constLast()->isSeparator()) --books;
    DeleteLast(menu);
  }
  // A separator left at the end belonged to a removed column.
  while (!menu->actions().isEmpty() && menu->actions().constLast()->isSeparator()) DeleteLast(menu);
  QList<QAction*> added;
  for (int n = books; n < count; ++n) {
    if (std::find(kColumnBreaks.begin(), kColumnBreaks.end(), n) != kColumnBreaks.end()) {
      menu->addSeparator()->setObjectName(QStringLiteral("ColumnBreak"));
    }
    QAction* item = menu->addAction(bookName(n + 1));
    item->setData(n);
    added.push_back(item);
  }
  return added;
}

}  // namespace vbl::ui
