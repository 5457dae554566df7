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
  // A window made narrower than its texts (a saved or tiled size) still
  // gets that size; the texts then share what room there is.
  return {m_classicWidth, QLabel::minimumSizeHint().height()};
}

}  // namespace vbl::ui
