// RunCommand is the command boundary of the program: every menu item, button
// and key command runs through it. An error thrown by the command (a VblError
// from core, or any other std::exception) ends the command: the busy cursor
// is taken away and the application's standard error box shows the message.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vbl::ui {

// Runs `command`; returns false when it threw (after showing the error box
// over `parent`). The text shown is what() of the error: "file: reason".
bool RunCommand(QWidget* parent, const std::function<void()>& command);
// Runs a window's close handler as a command: an error shows the standard
// error box with the handler's fixed text (`heading`, "ChildF FormClose
// proc"), an empty line and what() of the error. Returns false when it threw.
bool RunCloseHandler(QWidget* parent, const QString& heading, const std::function<void()>& handler);

// The standard error box: a critical message box with the application's title.
// Tests replace it through SetErrorBoxForTests to see the text instead.
void ShowErrorBox(QWidget* parent, const QString& text);
// A plain message box (the close handlers' fixed texts); the same test sink
// sees it.
void ShowPlainMessage(QWidget* parent, const QString& text);
void SetErrorBoxForTests(std::function<void(const QString&)> sink);

}  // namespace vbl::ui
