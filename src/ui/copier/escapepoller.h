// EscapePoller lets long work in the user-interface thread (building the
// Copier's text, printing it) be cancelled with the Escape key. While a
// poller lives it filters the application's events: an Escape press is
// recorded, and every other key and mouse input is held off, so that nothing
// else runs in the middle of the work. Its event passes also paint what the
// work changed (the progress bar); they run at most every kPassInterval, so
// that asking before every verse costs the work next to nothing.
#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace vbl::ui {

class EscapePoller final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(EscapePoller)

 public:
  // Time between two event passes: often enough for the key and the bar to
  // answer at once, seldom enough to cost the work no time.
  static constexpr int kPassIntervalMs = 50;

  // Installs the filter on the application. REQUIRES: a QApplication exists.
  // Pressed() reads the clock at every `callsPerClockRead`-th call: more
  // than 1 for work whose steps take less time than reading the clock (a
  // verse of a copy), so that the watch does not cost as much as the work.
  explicit EscapePoller(int callsPerClockRead = 1);
  ~EscapePoller() override;

  // Delivers the events that are waiting (on the first call, and then once
  // kPassInterval has gone by since the last pass) and returns whether Escape
  // was pressed since the last call that returned true.
  bool Pressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool m_pressed = false;
  QElapsedTimer m_sinceLastPass;  // invalid until the first pass
  const int m_callsPerClockRead;
  int m_callsUntilClock = 0;
};

}  // namespace vbl::ui
