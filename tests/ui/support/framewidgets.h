// The main window's menu items, submenus and toolbar buttons, found by their
// object names (the names of the caption table), as a user finds them by
// their captions. The program itself reaches them only through
// FrameCommands; a test looks at what the user sees. Each lookup fails the
// test run when the frame has no such widget.
#pragma once

#include <QString>
#include <vector>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace vbl::test {

QAction* FrameItem(const QWidget& frame, const char* name);
QMenu* FrameMenu(const QWidget& frame, const char* name);
QToolButton* FrameButton(const QWidget& frame, const char* name);
// Toolbar button i (0 .. 20), in the toolbar's order.
QToolButton* ToolbarButton(const QWidget& frame, int i);
QWidget* FrameToolbar(const QWidget& frame);
// The items made from the data, named "<prefix>0", "<prefix>1", ... in
// number order: "languageAction", "versionAction", "switchVersionAction",
// "libraryAction", "setBookmarkAction", "goToBookmarkAction".
std::vector<QAction*> FrameItems(const QWidget& frame, const char* prefix);

}  // namespace vbl::test
