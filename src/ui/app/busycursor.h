// BusyCursor shows the hourglass for the length of a scope, and takes it away
// also when the scope ends by an exception.
#pragma once

#include <QApplication>

namespace vbl::ui {

class BusyCursor final {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace vbl::ui
