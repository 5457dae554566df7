/*
 * Drives the X server by running xdotool as a child process and pumping Qt events until it ends.
 * Key presses, clicks, window searches and activation all go through Xdotool, which turns a
 * timeout or a nonzero exit status into false. Each wait starts its own deadline, so a wait that
 * runs xdotool inside its condition can last longer than kRealXTimeoutMs.
 */
#include "xserver/realx.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <algorithm>

namespace vbl::test {
namespace {

// Lets the program handle its events until `done` holds or time is up.
template <typename Condition>
bool PumpUntil(Condition done) {
  const QDeadlineTimer deadline(kRealXTimeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    // Handles pending events for at most about 5 ms, so that the condition and the deadline are
    // looked at again soon.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qSleep(2);
  }
  return true;
}

}  // namespace

std::unique_ptr<QProcess> StartXdotool(const QStringList& args) {
  auto process = std::make_unique<QProcess>();
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(QStringLiteral("xdotool"), args);
  return process;
}

bool Xdotool(const QStringList& args, QByteArray* output) {
  std::unique_ptr<QProcess> process = StartXdotool(args);
  if (!process->waitForStarted()) return false;
  // A blocking waitForFinished here would stop the event loop, and a --sync command may be waiting
  // for this very program to react.
  const bool ended = PumpUntil([&process] { return process->state() == QProcess::NotRunning; });
  if (!ended) {
    process->kill();
    process->waitForFinished();
    qWarning("xdotool %s: no answer in time", qPrintable(args.join(QLatin1Char(' '))));
    return false;
  }
  if (output != nullptr) *output = process->readAllStandardOutput();
  return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

unsigned long WaitForWindow(const QString& pattern) {
  unsigned long found = 0;
  // The result can be ignored: on a timeout `found` is still 0.
  PumpUntil([&] {
    QByteArray ids;
    if (!Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern}, &ids)) {
      return false;
    }
    // One id comes per line: "123\n456\n" gives 123, and empty output gives 0, which means another
    // try.
    found = ids.split('\n').value(0).trimmed().toULong();
    return found != 0;
  });
  return found;
}

bool ActivateForInput(QWidget& window) {
  if (!QTest::qWaitForWindowExposed(&window, kRealXTimeoutMs)) return false;
  const QString id = QString::number(window.winId());
  if (!Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id})) return false;
  // Qt learns of the activation from an event of its own, which may come after xdotool has ended.
  return PumpUntil([&window] { return window.isActiveWindow(); });
}

bool PressKeys(const QString& keys) { return Xdotool({QStringLiteral("key"), keys}); }

bool ClickAt(const QWidget& widget, QPoint at, int button) {
  const QPoint screen = widget.mapToGlobal(at);
  const QString click = QString::number(button);
  // A synchronous move waits for the pointer to move, for ever when it is
  // already there.
  if (QCursor::pos() == screen) return Xdotool({QStringLiteral("click"), click});
  return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
                  QString::number(screen.y()), QStringLiteral("click"), click});
}

}  // namespace vbl::test
