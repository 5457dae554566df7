/*
 * Looks widgets up by object name under the part of the frame that owns them: items and menus
 * under the menu bar, buttons under the toolbar. Found does the search and aborts through qFatal
 * with the missing name, so its callers need no null check. FrameItems instead returns an empty
 * list when nothing matches.
 */
#include "ui/support/framewidgets.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QToolButton>
#include <QWidget>
#include <map>

#include "ui/frame/toolbarpanel.h"

namespace vbl::test {
namespace {

// The frame's own widgets: the child windows' popup menus carry some of the
// same names.
const QObject& MenuBar(const QWidget& frame) {
  // QMainWindow makes an empty menu bar when it has none, so a frame without menus fails later, in
  // Found.
  const auto* window = qobject_cast<const QMainWindow*>(&frame);
  if (window == nullptr) qFatal("not a main window");
  return *window->menuBar();
}

template <class T>
T* Found(const QObject& owner, const QString& name) {
  T* widget = owner.findChild<T*>(name);
  if (widget == nullptr) qFatal("the frame has no %s", qPrintable(name));
  return widget;
}

}  // namespace

QAction* FrameItem(const QWidget& frame, const char* name) {
  return Found<QAction>(MenuBar(frame), QString::fromLatin1(name));
}
QMenu* FrameMenu(const QWidget& frame, const char* name) {
  return Found<QMenu>(MenuBar(frame), QString::fromLatin1(name));
}
QToolButton* FrameButton(const QWidget& frame, const char* name) {
  return Found<QToolButton>(*FrameToolbar(frame), QString::fromLatin1(name));
}
QWidget* FrameToolbar(const QWidget& frame) { return Found<ui::ToolbarPanel>(frame, QStringLiteral("toolbar")); }
QToolButton* ToolbarButton(const QWidget& frame, int i) {
  return Found<ui::ToolbarPanel>(frame, QStringLiteral("toolbar"))->Button(i);
}

std::vector<QAction*> FrameItems(const QWidget& frame, const char* prefix) {
  const QString start = QString::fromLatin1(prefix);
  // Sorting by number rather than by name puts "versionAction10" after "versionAction2"; of two
  // items with one number, the later found stays.
  std::map<int, QAction*> numbered;
  for (QAction* item : MenuBar(frame).findChildren<QAction*>()) {
    const QString name = item->objectName();
    if (!name.startsWith(start)) continue;
    // The whole rest of the name must be a number, which drops items that merely begin with the
    // prefix.
    bool ok = false;
    const int n = name.mid(start.size()).toInt(&ok);
    if (ok) numbered[n] = item;
  }
  std::vector<QAction*> items;
  for (const auto& [n, item] : numbered) items.push_back(item);
  return items;
}

}  // namespace vbl::test
