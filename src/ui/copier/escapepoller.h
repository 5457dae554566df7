// EscapePoller lets long work in the user-interface thread (building the
// Copier's text, printing it) be cancelled with the Escape key. While a
// poller lives it filters the application's events: an Escape press is
// recorded, and every other key and mouse input is held off, so that nothing
// else runs in the middle of the work.
#pragma once

#include <QObject>

namespace vbl::ui {

class EscapePoller final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(EscapePoller)

 public:
  // Installs the filter on the application. REQUIRES: a QApplication exists.
  EscapePoller();
  ~EscapePoller() override;

  // Delivers the events that are waiting and returns whether Escape was
  // pressed since the last call (for the first call: since construction).
  bool Pressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool m_pressed = false;
};

}  // namespace vbl::ui
