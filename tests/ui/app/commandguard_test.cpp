// The command boundary: a command or a close handler that throws ends in the
// one error box, with the busy cursor taken away.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <stdexcept>

#include "core/base/error.h"
#include "ui/app/commandguard.h"

namespace vbl::ui {

class CommandGuardTest final : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test also calls this after a failed check has returned early, so no box outlives the local
  // list it writes to.
  void cleanup() { SetErrorBoxForTests({}); }

  void failuresShowTheirReasonOnceAndTakeTheBusyCursorAway() {
    struct Case {
      const char* name;
      std::function<bool(QWidget*, const std::function<void()>&)> run;
      std::function<void()> command;
      QStringList shown;
    };
    const auto command = [](QWidget* parent, const std::function<void()>& c) { return RunCommand(parent, c); };
    const auto closing = [](QWidget* parent, const std::function<void()>& c) {
      return RunCloseHandler(parent, QStringLiteral("ChildF FormClose proc"), c);
    };
    const auto vblError = [] { throw VblError::Io("notes.nts", "Unable to write to notes.nts"); };
    const auto other = [] { throw std::runtime_error("out of paper"); };
    const auto fine = [] {};
    const Case cases[] = {
        {"command, core error", command, vblError, {"notes.nts: Unable to write to notes.nts"}},
        {"command, other error", command, other, {"out of paper"}},
        {"command that works", command, fine, {}},
        {"close handler, core error", closing, vblError,
         {"ChildF FormClose proc\n\nnotes.nts: Unable to write to notes.nts"}},
        {"close handler, other error", closing, other, {"ChildF FormClose proc\n\nout of paper"}},
        {"close handler that works", closing, fine, {}},
    };
    QWidget parent;
    for (const Case& c : cases) {
      QStringList shown;
      SetErrorBoxForTests([&](const QString& text) { shown << text; });
      QApplication::setOverrideCursor(Qt::WaitCursor);
      // Override cursors stack, so after two pushes a single restore would still leave one and
      // fail the null check below.
      QApplication::setOverrideCursor(Qt::WaitCursor);
      const bool ran = c.run(&parent, [&] { c.command(); });
      QCOMPARE(shown, c.shown);
      QCOMPARE(ran, c.shown.isEmpty());
      // Only failed runs are checked for the cursor; the loop after this pops any left over, so
      // the next case starts with none.
      if (!ran) QVERIFY2(QApplication::overrideCursor() == nullptr, c.name);
      while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    }
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::CommandGuardTest)
#include "commandguard_test.moc"
