// ToolbarPanel is the frame's toolbar: a 36-pixel panel holding its 21 buttons
// (copySelectionButton .. exitButton) as its first 21 children, in number order,
// each 25 x 25 at y = 6 with its glyph and hint, and a line along its top.
// Buttons 4, 5, 6, 11 and 12 are independent toggle buttons. What a button
// does is the frame's business.
#pragma once

#include <QWidget>
#include <array>

class QFrame;
class QToolButton;

namespace vbl::ui {

class UiText;

class ToolbarPanel final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ToolbarPanel)

 public:
  static constexpr int kButtonCount = 25;

  explicit ToolbarPanel(QWidget* parent = nullptr);

  QToolButton* Button(int i) const { return m_buttons[size_t(i)]; }
  // The hints from the active language.
  void ApplyLanguage(const UiText& text);

  QFrame* topLine = nullptr;

 private:
  std::array<QToolButton*, kButtonCount> m_buttons{};
};

}  // namespace vbl::ui
