// WindowListMenu keeps the list of open windows at the end of a menu (the
// frame's Window menu): refreshed each time the menu opens, one item per
// MDI child in creation order, the active one checked; choosing an item
// activates its window.
#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMdiArea;
class QMenu;

namespace vbl::ui {

class WindowListMenu final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(WindowListMenu)

 public:
  WindowListMenu(QMenu* menu, QMdiArea* area);

  void Refresh();

 private:
  QMenu* m_menu;
  QMdiArea* m_area;
  QList<QAction*> m_items;  // the separator and one item per window
};

}  // namespace vbl::ui
