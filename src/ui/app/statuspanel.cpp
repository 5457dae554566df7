#include "ui/app/statuspanel.h"

#include <algorithm>

namespace vbl::ui {

StatusPanel::StatusPanel(int classicWidth, QWidget* parent) : QLabel(parent), m_classicWidth(classicWidth) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

QSize StatusPanel::sizeHint() const {
  const QSize text = QLabel::sizeHint();
  return {std::max(m_classicWidth, text.width()), text.height()};
}

QSize StatusPanel::minimumSizeHint() const {
  const QSize text = QLabel::minimumSizeHint();
  // Not word-wrapped, the label's minimum is its whole text.
  return {std::max(m_classicWidth, QLabel::sizeHint().width()), text.height()};
}

}  // namespace vbl::ui
