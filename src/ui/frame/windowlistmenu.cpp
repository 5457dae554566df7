/*
 * Rebuilds the tail of the menu whenever it is about to show: the old separator and items are
 * deleted and new ones appended, so captions and check marks need no upkeep in between.
 */
#include "ui/frame/windowlistmenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace vbl::ui {

WindowListMenu::WindowListMenu(QMenu* menu, QMdiArea* area) : QObject(menu), m_menu(menu), m_area(area) {
  connect(menu, &QMenu::aboutToShow, this, &WindowListMenu::Refresh);
}

void WindowListMenu::Refresh() {
  for (QAction* a : m_items) {
    m_menu->removeAction(a);
    delete a;
  }
  m_items.clear();
  const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  m_items.push_back(m_menu->addSeparator());
  int n = 1;
  for (QMdiSubWindow* w : windows) {
    QString caption = w->windowTitle();
    // The first nine get a digit as mnemonic, such as "&3 Title"; later windows show the bare
    // caption.
    if (n <= 9) caption = QStringLiteral("&%1 %2").arg(n).arg(caption);
    QAction* item = m_menu->addAction(caption);
    item->setCheckable(true);
    item->setChecked(w == m_area->currentSubWindow());
    // The guarded pointer becomes null if the window is destroyed before the item is chosen.
    connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(w)] {
      if (window) m_area->setActiveSubWindow(window);
    });
    m_items.push_back(item);
    ++n;
  }
}

}  // namespace vbl::ui
