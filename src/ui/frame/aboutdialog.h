// AboutDialog is the About box: a borderless window with the program's picture,
// its version and the About text. A click anywhere on it or any key closes
// it. It is made new for every showing and centres itself on its parent.
#pragma once

#include <QDialog>

class QLabel;
class QTextEdit;

namespace vbl::ui {

class AboutDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(AboutDialog)

 public:
  explicit AboutDialog(QWidget* parent = nullptr);

  QLabel* picture = nullptr;
  QLabel* versionLabel;   // "Version 1.0"
  QTextEdit* aboutText;  // the About text

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace vbl::ui
