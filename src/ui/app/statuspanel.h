// StatusPanel is a sunken panel of a status bar that asks for the width its
// text needs in the active language and font (at least its classic width),
// so a reference, a translated state or a count is not cut wherever the
// window has the room. Its minimum stays the classic width, so a window
// keeps any size it is given. (A plain QLabel given a minimum width stops
// asking for the room its text needs.)
#pragma once

#include <QLabel>

namespace vbl::ui {

class StatusPanel final : public QLabel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(StatusPanel)

 public:
  StatusPanel(int classicWidth, QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  int m_classicWidth;
};

}  // namespace vbl::ui
