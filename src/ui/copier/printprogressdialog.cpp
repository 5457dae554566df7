/*
 * Builds a fixed-size window of four labels in a sunken frame and refreshes it on each progress
 * report. The labels and layouts belong to the window through Qt's parent links, and ShowProgress
 * is the one entry point after construction.
 */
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
      statusLabel(new QLabel(this)),
      titleLabel(new QLabel(this)),
      pageNumberCaption(new QLabel(QStringLiteral("Page Number:"), this)),
      pageNumberLabel(new QLabel(this)) {
  setObjectName(QStringLiteral("PrintProgressDialog"));
  setWindowTitle(QStringLiteral("Print Progress"));
  statusLabel->setObjectName(QStringLiteral("statusLabel"));
  titleLabel->setObjectName(QStringLiteral("titleLabel"));
  pageNumberCaption->setObjectName(QStringLiteral("pageNumberCaption"));
  pageNumberLabel->setObjectName(QStringLiteral("pageNumberLabel"));
  for (QLabel* label : {statusLabel, titleLabel}) label->setAlignment(Qt::AlignHCenter);
  // The window follows its content's size, so this floor keeps a short status from making it very
  // narrow.
  statusLabel->setMinimumWidth(220);

  auto* bevel = new QFrame(this);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* grid = new QGridLayout(bevel);
  grid->addWidget(statusLabel, 0, 0, 1, 2);
  grid->addWidget(titleLabel, 1, 0, 1, 2);
  grid->addWidget(pageNumberCaption, 2, 0, Qt::AlignRight);
  grid->addWidget(pageNumberLabel, 2, 1, Qt::AlignLeft);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(bevel);
  // The window keeps the size of its content: it cannot be resized.
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

void PrintProgressDialog::ShowProgress(const std::optional<QString>& status, const QString& title, int pageNumber) {
  if (status) statusLabel->setText(*status);
  titleLabel->setText(title);
  pageNumberLabel->setText(QString::number(pageNumber));
  // Placement happens only on the way from hidden to shown, so a window the user has moved stays
  // there on later reports.
  if (isHidden()) {
    // The size must be settled before centring, which uses rect(): on a 1920 by 1080 screen a 240
    // by 100 window goes to 959 - 119 = 840, 539 - 49 = 490.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      move(screen->geometry().center() - rect().center());
    }
    show();
  }
  repaint();
}

}  // namespace vbl::ui
