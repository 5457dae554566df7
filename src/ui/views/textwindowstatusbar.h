// TextWindowStatusBar is a text window's status bar: panel 0 shows the caret
// verse's reference, panel 1 its verse number + 1, panel 2 whether the window
// is synchronised, and the reference box (Ctrl+L) takes the room the panels
// leave. The panels are at least their classic widths, wider when a
// reference or a language's text needs more, so that nothing is cut off.
#pragma once

#include <QStatusBar>
#include <array>
#include <functional>

#include "core/app/programdata.h"

namespace vbl::ui {

class ReferenceField;
class StatusPanel;

class TextWindowStatusBar final : public QStatusBar {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TextWindowStatusBar)

 public:
  // `mapNumber` gives the map the reference box reads references in.
  TextWindowStatusBar(const ProgramData& data, std::function<int()> mapNumber, QWidget* parent);

  // Panels 0 and 1: `reference` and `verse` (0-based) + 1.
  void ShowCaret(const QString& reference, int verse);
  // Panel 2.
  void ShowSynchronised(const QString& text);
  // The text of panel 0, 1 or 2.
  QString PanelText(int panel) const;
  ReferenceField* ReferenceBox() const { return m_referenceBox; }

 private:
  std::array<StatusPanel*, 3> m_panels{};
  ReferenceField* m_referenceBox = nullptr;
};

}  // namespace vbl::ui
