// ProgressWindow is the progress form of long work after start-up (applying a
// language, building the Copier's output): a label and a progress bar that
// its user sets and steps; each change but SetProgress repaints at once.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace vbl::ui {

class UiText;

class ProgressWindow final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ProgressWindow)

 public:
  explicit ProgressWindow(const UiText& text, QWidget* parent = nullptr);

  void SetText(const QString& text);
  void SetMaximum(int maximum);
  void Step();
  // Moves the bar to `value` without an event pass: for work that runs its
  // own passes (the Copier's, through its Escape watch).
  void SetProgress(int value);

  QLabel* textLabel = nullptr;
  QProgressBar* progressBar = nullptr;

 private:
  void Repaint();
};

}  // namespace vbl::ui
