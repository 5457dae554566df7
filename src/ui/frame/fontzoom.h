// FontZoom makes the display font of a kind of window (Bible, results,
// notes; library windows use the notes font) larger or smaller in place:
// Ctrl+plus and Ctrl+minus act on the active child's kind, Ctrl+wheel on the
// kind of the window under the pointer. The size steps through the sizes the
// Options dialog's font dialog lists, is stored in the settings' font (so
// the Options dialog shows it and it is saved at exit), and every window of
// that kind renders again at once. It watches the whole application's input
// (an application event filter, so the wheel never pages a text window while
// Ctrl is held); the frame owns it.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "core/app/programdata.h"
#include "ui/frame/mdichild.h"

class QMdiArea;
class QWidget;

namespace vbl::ui {

class FontZoom final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FontZoom)

 public:
  // `refresh` renders again every window that uses a font (the Options
  // dialog's RefreshWindows). `area` and `data` must outlive the object.
  FontZoom(ProgramData& data, QMdiArea& area, std::function<void(DisplayFont)> refresh,
           QObject* parent = nullptr);
  ~FontZoom() override;

  // The size after `size` one step larger (`step` > 0) or smaller (< 0)
  // among the font dialog's sizes, kept inside them.
  static int SteppedSize(int size, int step);
  // The font a child window (or a widget inside one) shows its text in;
  // nothing for a widget outside every child window.
  static std::optional<DisplayFont> FontOfWindow(const QWidget* widget);

  // One step larger or smaller for `font`; 0 sets the default size back.
  void Zoom(DisplayFont font, int step);
  // The same for the active child's kind; nothing without an active child.
  void ZoomActive(int step);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FontSetting* SettingOf(DisplayFont font);

  ProgramData& m_data;
  QMdiArea& m_area;
  std::function<void(DisplayFont)> m_refresh;
  // Wheel rotation not yet turned into steps (touchpads send small deltas).
  int m_pendingDelta = 0;
};

}  // namespace vbl::ui
