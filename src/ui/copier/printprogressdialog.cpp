#include "ui/copier/printprogressdialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace vbl::ui {

PrintProgressDialog::PrintProgressDialog(QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::MSWindowsFixedSizeDialogHint),
      lblStatus(new QLabel(this)),
      lblTitle(new QLabel(this)),
      lblPageNumDesc(new QLabel(QStringLiteral("Page Number:"), this)),
      lblPageNumber(new QLabel(this)) {
  setObjectName(QStringLiteral("PrntProgDlg"));
  setWindowTitle(QStringLiteral("Print Progress"));
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblPageNumDesc->setObjectName(QStringLiteral("lblPageNumDesc"));
  lblPageNumber->setObjectName(QStringLiteral("lblPageNumber"));
  for (QLabel* label : {lblStatus, lblTitle}) label->setAlignment(Qt::AlignHCenter);
  lblStatus->setMinimumWidth(220);

  auto* bevel = new QFrame(this);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* grid = new QGridLayout(bevel);
  grid->addWidget(lblStatus, 0, 0, 1, 2);
  grid->addWidget(lblTitle, 1, 0, 1, 2);
  grid->addWidget(lblPageNumDesc, 2, 0, Qt::AlignRight);
  grid->addWidget(lblPageNumber, 2, 1, Qt::AlignLeft);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(bevel);
  // The window keeps the size of its content: it cannot be resized.
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

void PrintProgressDialog::ShowProgress(const std::optional<QString>& status, const QString& title, int pageNumber) {
  if (status) lblStatus->setText(*status);
  lblTitle->setText(title);
  lblPageNumber->setText(QString::number(pageNumber));
  if (isHidden()) {
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      move(screen->geometry().center() - rect().center());
    }
    show();
  }
  repaint();
}

}  // namespace vbl::ui
