// The program as bin/verbalumen starts it (bundled data, the user's places),
// used as a reader uses it, for bench/memory-bench: once its main window is
// shown and it has been idle for IDLE seconds it prints its resident memory
// ("idle RSS PSS", kB); then the splash goes, the active text window pages
// down fifteen times, the Finder searches the active version for "the", and
// after the same idle time it prints "used RSS PSS" and ends.
//
//   program_memory [IDLE_SECONDS]      (default 3)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/base/datadirectory.h"
#include "ui/app/splashscreen.h"
#include "ui/frame/mainwindow.h"
#include "ui/program/programentry.h"
#include "ui/search/finderdialog.h"
#include "ui/views/richtextview.h"
#include "ui/views/textwindow.h"

namespace {

// The kB after `key` in /proc/self/FILE ("VmRSS:" in status, "Pss:" in
// smaps_rollup); -1 when it is not there.
long Kilobytes(const char* file, const std::string& key) {
  std::ifstream in(std::string("/proc/self/") + file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return -1;
}

void Report(const char* when) {
  std::printf("%s %ld %ld\n", when, Kilobytes("status", "VmRSS:"), Kilobytes("smaps_rollup", "Pss:"));
  std::fflush(stdout);
}

// Runs the event loop for `ms` milliseconds.
void Idle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void UseTheProgram(vbl::ui::MainWindow& frame, vbl::ui::SplashScreen& splash, int idleMs) {
  while (frame.windowHandle() == nullptr || !frame.windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  Idle(idleMs);
  Report("idle");

  QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);  // a key takes the splash away
  QCoreApplication::sendEvent(&splash, &key);
  Idle(100);
  QMdiSubWindow* active = frame.MdiArea()->activeSubWindow();
  auto* window = active ? qobject_cast<vbl::ui::TextWindow*>(active->widget()) : nullptr;
  if (window == nullptr && !frame.MdiArea()->subWindowList().isEmpty()) {
    window = qobject_cast<vbl::ui::TextWindow*>(frame.MdiArea()->subWindowList().front()->widget());
  }
  const int windowsBefore = int(frame.MdiArea()->subWindowList().size());
  if (window != nullptr) {
    for (int i = 0; i < 15; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
      QCoreApplication::sendEvent(window->Pane(), &press);
      QCoreApplication::sendEvent(window->Pane(), &release);
      Idle(50);
    }
  }
  if (auto* finder = frame.findChild<vbl::ui::FinderDialog*>()) {
    finder->inputBox->setEditText(QStringLiteral("the"));
    finder->StartSearch();
  }
  Idle(idleMs);
  // What was done, on standard error: a run that did not page or search
  // measured nothing.
  std::fprintf(stderr, "paged to verse %d; windows %d before the search, %d after\n",
               window ? window->CurrentVerse().verse : -1, windowsBefore,
               int(frame.MdiArea()->subWindowList().size()));
  Report("used");
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  const int idleMs = argc > 1 ? std::atoi(argv[1]) * 1000 : 3000;
  return vbl::ui::RunApplication(argc, argv, vbl::LocateDataBeside(VBL_DATA_DIR),
                                 [idleMs](vbl::ui::MainWindow& frame, vbl::ui::SplashScreen& splash) {
                                   UseTheProgram(frame, splash, idleMs);
                                 });
}
