// FillBookMenu is the one builder of the Go to book menus (the frame's Bible
// menu and each text window's popup): one item per book of a verse map, in
// book order, with a column break before the books that start a group.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace vbl::ui {

// Makes `menu` hold exactly `count` book items (below 0 counts as 0): item n
// (0-based) is captioned bookName(n + 1) and carries n as its data; items
// already there keep their captions. Books 21, 40, 60, 67, 87 and 107 (items
// 20, 39, 59, 66, 86, 106) start a column: a separator named "ColumnBreak"
// stands before each, and none is left at the end. Returns the items added,
// for the caller to connect; `menu` owns them.
QList<QAction*> FillBookMenu(QMenu* menu, int count, const std::function<QString(int)>& bookName);

}  // namespace vbl::ui
