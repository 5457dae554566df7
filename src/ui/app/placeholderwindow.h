// The empty main window shown until the real frame exists.
#pragma once

#include <QMainWindow>

namespace vbl::ui {

class PlaceholderWindow final : public QMainWindow {
  Q_OBJECT
 public:
  explicit PlaceholderWindow(QWidget* parent = nullptr);
};

}  // namespace vbl::ui
