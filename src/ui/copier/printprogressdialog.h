// PrintProgressDialog is the small progress window of the line printer: the status
// of the document, its title and the page being printed. It stays on top,
// sits in the middle of the screen and cannot be resized; the line printer
// that shows it owns it.
#pragma once

#include <QDialog>
#include <optional>

class QLabel;

namespace vbl::ui {

class PrintProgressDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PrintProgressDialog)

 public:
  explicit PrintProgressDialog(QWidget* parent = nullptr);

  // Shows the dialog if hidden, sets the labels (a status of nullopt keeps
  // the last one) and repaints at once, as printing gives the event loop no
  // time.
  void ShowProgress(const std::optional<QString>& status, const QString& title, int pageNumber);

  QLabel* statusLabel = nullptr;
  QLabel* titleLabel = nullptr;
  QLabel* pageNumberCaption = nullptr;
  QLabel* pageNumberLabel = nullptr;
};

}  // namespace vbl::ui
