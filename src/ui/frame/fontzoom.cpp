/*
 * Turns Ctrl with plus or minus, and Ctrl with the wheel, into a new font size for one kind of
 * window. The event filter sits on the application, so it sees input before the widget it is meant
 * for and has to pick out the widgets inside the MDI area itself. Keys go by way of ZoomActive,
 * the wheel by way of FontOfWindow, and both end in Zoom. Zoom stores the size in the settings
 * before it calls the refresh function, so windows that render again find it there.
 */
#include "ui/frame/fontzoom.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWheelEvent>
#include <algorithm>


namespace vbl::ui {
namespace {

// One notch of a mouse wheel.
constexpr int kWheelNotch = 120;

// Ctrl with the zoom keys: plus (also "=" below it, and the keypad's),
// minus. 0 for any other key.
int StepOfKey(const QKeyEvent& key) {
  // Shift and the keypad bit are dropped so that Ctrl+Shift+= and the keypad's plus count too;
  // Ctrl+Alt+plus keeps its Alt bit and gives 0.
  const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (mods != Qt::ControlModifier) return 0;
  switch (key.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return 1;
    case Qt::Key_Minus:
      return -1;
    default:
      return 0;
  }
}

}  // namespace

FontZoom::FontZoom(ProgramData& data, QMdiArea& area, std::function<void(DisplayFont)> refresh,
                   QObject* parent)
    : QObject(parent), m_data(data), m_area(area), m_refresh(std::move(refresh)) {
  qApp->installEventFilter(this);
}

FontZoom::~FontZoom() { qApp->removeEventFilter(this); }

int FontZoom::SteppedSize(int size, int step) {
  const QList<int> sizes = QFontDatabase::standardSizes();
  if (sizes.isEmpty() || step == 0) return size;
  if (step > 0) {
    for (int s : sizes) {
      if (s > size) return s;
    }
    // A size beyond the list stays: with 72 as the largest entry, 80 gives 80, not a step down to
    // 72.
    return std::max(size, sizes.back());
  }
  for (auto it = sizes.rbegin(); it != sizes.rend(); ++it) {
    if (*it < size) return *it;
  }
  return std::min(size, sizes.front());
}

std::optional<DisplayFont> FontZoom::FontOfWindow(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (const auto* child = dynamic_cast<const MdiChild*>(w)) return child->TextFont();
    // The walk goes upwards, so meeting the subwindow first means the widget is part of its border
    // or title bar, not of the document.
    if (qobject_cast<const QMdiSubWindow*>(w)) return std::nullopt;
  }
  return std::nullopt;
}

FontSetting* FontZoom::SettingOf(DisplayFont font) {
  Settings& settings = *m_data.settings;
  switch (font) {
    case DisplayFont::kBible:
      return &settings.BibleFont();
    case DisplayFont::kResults:
      return &settings.ResultFont();
    case DisplayFont::kNotes:
      return &settings.NotesFont();
  }
  return nullptr;
}

void FontZoom::Zoom(DisplayFont font, int step) {
  FontSetting* setting = SettingOf(font);
  if (setting == nullptr) return;
  const int size = step == 0 ? FontSetting{}.size : SteppedSize(setting->size, step);
  // At either end of the list the size comes back unchanged, and nothing renders.
  if (size == setting->size) return;
  setting->size = size;
  m_refresh(font);
}

void FontZoom::ZoomActive(int step) {
  QMdiSubWindow* active = m_area.activeSubWindow();
  if (active == nullptr) return;
  if (const auto font = FontOfWindow(active->widget())) Zoom(*font, step);
}

bool FontZoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!(wheel->modifiers() & Qt::ControlModifier) || widget == nullptr ||
        !m_area.isAncestorOf(widget)) {
      return false;
    }
    const auto font = FontOfWindow(widget);
    if (!font) return false;
    m_pendingDelta += wheel->angleDelta().y();
    // Deltas of 50, 50 and 50 make 150: one step, with 30 kept for the next event.
    while (std::abs(m_pendingDelta) >= kWheelNotch) {
      const int step = m_pendingDelta > 0 ? 1 : -1;
      m_pendingDelta -= step * kWheelNotch;
      Zoom(*font, step);
    }
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !m_area.isAncestorOf(widget)) return false;
    const int step = StepOfKey(*static_cast<QKeyEvent*>(event));
    if (step == 0) return false;
    ZoomActive(step);
    return true;
  }
  return false;
}

}  // namespace vbl::ui
