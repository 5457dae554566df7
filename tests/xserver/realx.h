// Helpers for the tests that run on a real X server with a window manager
// (scripts/with-x-server starts both): real input through XTest, as a user
// gives it, by running xdotool; and windows found by name (BundledDataDir
// makes a data directory of the bundled data's files).
//
// Every call waits for what it needs by polling, never by sleeping a fixed
// time, and keeps Qt's event loop running meanwhile, so the program under
// test sees the events that the X server sends it.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/support/bundleddatadir.h"

class QProcess;

namespace vbl::test {

// How long a helper waits before it gives up.
inline constexpr int kRealXTimeoutMs = 10000;

// Runs `xdotool args`; true when it ended with status 0 in time. Its
// standard output goes to `output` when given.
bool Xdotool(const QStringList& args, QByteArray* output = nullptr);
// Starts `xdotool args` and returns at once, for input that must arrive
// while the program is busy (the caller waits for the process to end).
std::unique_ptr<QProcess> StartXdotool(const QStringList& args);

// The X window of the first visible top-level window whose name matches the
// regular expression `pattern`; 0 when none shows up in time.
unsigned long WaitForWindow(const QString& pattern);
// Waits until `window` is mapped, then asks the window manager to activate
// it and waits until it has the focus. False when that does not happen.
bool ActivateForInput(QWidget& window);
// Presses and releases `keys` (xdotool names: "Next", "ctrl+F4", "Escape")
// on whatever window has the focus.
bool PressKeys(const QString& keys);
// Moves the pointer to `at` in `widget`'s coordinates and clicks `button`
// there (X button numbers: 1 left, 8 back, 9 forward).
bool ClickAt(const QWidget& widget, QPoint at, int button = 1);

}  // namespace vbl::test
