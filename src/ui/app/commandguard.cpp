/*
 * Turns whatever a command throws into a message and a false return. Both runners go through
 * Failure, which catches, empties the override cursor stack and hands back the text, so a box
 * opens only after the handler has ended and the pointer is normal again. Both box functions first
 * consult one shared sink, which, once set, receives the text in place of the modal dialog.
 */
#include "ui/app/commandguard.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <iostream>
#include <optional>

namespace vbl::ui {
namespace {

// Being a function-local static, the sink is built on first use, so it does not depend on the
// initialization order of other files.
std::function<void(const QString&)>& ErrorSink() {
  static std::function<void(const QString&)> sink;
  return sink;
}

}  // namespace

void SetErrorBoxForTests(std::function<void(const QString&)> sink) { ErrorSink() = std::move(sink); }

void ShowErrorBox(QWidget* parent, const QString& text) {
  std::cerr << "verbalumen: " << text.toStdString() << '\n';
  if (ErrorSink()) {
    ErrorSink()(text);
    return;
  }
  QMessageBox::critical(parent, QApplication::applicationName(), text);
}

void ShowPlainMessage(QWidget* parent, const QString& text) {
  if (ErrorSink()) {
    ErrorSink()(text);
    return;
  }
  QMessageBox::information(parent, QApplication::applicationName(), text);
}

namespace {

// Runs `command`; the message of what it threw, or nothing.
std::optional<QString> Failure(const std::function<void()>& command) {
  QString failure;
  try {
    command();
    return std::nullopt;
  } catch (const std::exception& e) {
    // Copies the text, since what() may point into an exception that is gone after the catch
    // block.
    failure = QString::fromStdString(e.what());
  } catch (...) {
    failure = QStringLiteral("Unexpected error");
  }
  // A command that set the busy cursor and threw leaves it on the stack.
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  return failure;
}

}  // namespace

bool RunCommand(QWidget* parent, const std::function<void()>& command) {
  const std::optional<QString> failure = Failure(command);
  if (failure) ShowErrorBox(parent, *failure);
  return !failure;
}

bool RunCloseHandler(QWidget* parent, const QString& heading, const std::function<void()>& handler) {
  const std::optional<QString> failure = Failure(handler);
  if (failure) ShowErrorBox(parent, heading + QStringLiteral("\n\n") + *failure);
  return !failure;
}

}  // namespace vbl::ui
