#include "ui/app/loadversionsdialog.h"

#include <QListWidget>
#include <QPushButton>

#include "ui/app/uitext.h"

namespace vbl::ui {

LoadVersionsDialog::LoadVersionsDialog(ModuleCatalogue& catalogue, const UiText& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_catalogue(catalogue) {
  setObjectName(QStringLiteral("LoadVersionsDialog"));
  setWindowTitle(text.Message(146));
  setFixedSize(216, 177);

  LB = new QListWidget(this);
  LB->setGeometry(0, 0, 216, 136);
  LB->setSelectionMode(QAbstractItemView::MultiSelection);
  const auto& versions = catalogue.Versions();
  for (const ModuleHeader& head : versions) LB->addItem(text.FromBytes(head.title));
  bool any = false;
  for (int i = 0; i < LB->count(); ++i) {
    LB->item(i)->setSelected(versions[size_t(i)].loadFlag);
    any = any || versions[size_t(i)].loadFlag;
  }
  if (!any && LB->count() > 0) LB->item(0)->setSelected(true);
  // The current item is the one last clicked (or moved to with the keys).
  if (LB->count() > 0) LB->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  connect(LB, &QListWidget::itemSelectionChanged, this, &LoadVersionsDialog::LBClick);

  But = new QPushButton(text.Message(111), this);
  But->setDefault(true);
  But->setGeometry((216 - 75) / 2, 144, 75, 25);
  connect(But, &QPushButton::clicked, this, &LoadVersionsDialog::ButClick);
}

void LoadVersionsDialog::LBClick() {
  if (!LB->selectedItems().isEmpty() || LB->count() == 0) return;
  QListWidgetItem* clicked = LB->currentItem() != nullptr ? LB->currentItem() : LB->item(0);
  const QSignalBlocker block(LB);
  clicked->setSelected(true);
}

void LoadVersionsDialog::ButClick() {
  for (int i = 0; i < LB->count(); ++i) m_catalogue.SetLoadFlag(i, LB->item(i)->isSelected());
  accept();
}

}  // namespace vbl::ui
