/*
 * Shows the catalogue's versions with row i standing for version i, selects them by their load
 * flags and writes the flags back on OK. In between, OnVersionClicked keeps the selection from
 * becoming empty. The catalogue is held by reference, so it must outlive the dialog and keep its
 * order while the dialog is open.
 */
#include "ui/app/loadversionsdialog.h"

#include <QListWidget>
#include <QPushButton>

#include "core/lang/messagenumbers.h"
#include "ui/app/uitext.h"

namespace vbl::ui {

LoadVersionsDialog::LoadVersionsDialog(ModuleCatalogue& catalogue, const UiText& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_catalogue(catalogue) {
  setObjectName(QStringLiteral("LoadVersionsDialog"));
  setWindowTitle(text.Message(message::kLoadVersions));
  setFixedSize(216, 177);

  versionList = new QListWidget(this);
  versionList->setGeometry(0, 0, 216, 136);
  versionList->setSelectionMode(QAbstractItemView::MultiSelection);
  const auto& versions = catalogue.Versions();
  for (const ModuleHeader& head : versions) versionList->addItem(text.FromBytes(head.title));
  bool any = false;
  for (int i = 0; i < versionList->count(); ++i) {
    versionList->item(i)->setSelected(versions[size_t(i)].loadFlag);
    any = any || versions[size_t(i)].loadFlag;
  }
  // With no flag set the first version is selected, so the list starts with a selection too; its
  // flag changes only on OK.
  if (!any && versionList->count() > 0) versionList->item(0)->setSelected(true);
  // The current item is the one last clicked (or moved to with the keys).
  if (versionList->count() > 0) versionList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  // Connected after the preselection, so the changes made above do not reach the handler.
  connect(versionList, &QListWidget::itemSelectionChanged, this, &LoadVersionsDialog::OnVersionClicked);

  okButton = new QPushButton(text.Message(message::kOk), this);
  okButton->setDefault(true);
  okButton->setGeometry((216 - 75) / 2, 144, 75, 25);
  connect(okButton, &QPushButton::clicked, this, &LoadVersionsDialog::OnOkClicked);
}

void LoadVersionsDialog::OnVersionClicked() {
  if (!versionList->selectedItems().isEmpty() || versionList->count() == 0) return;
  QListWidgetItem* clicked = versionList->currentItem() != nullptr ? versionList->currentItem() : versionList->item(0);
  // Selecting the item would emit itemSelectionChanged and enter this handler again.
  const QSignalBlocker block(versionList);
  clicked->setSelected(true);
}

void LoadVersionsDialog::OnOkClicked() {
  // Unselected rows are written as well, which clears flags set earlier.
  for (int i = 0; i < versionList->count(); ++i) m_catalogue.SetLoadFlag(i, versionList->item(i)->isSelected());
  accept();
}

}  // namespace vbl::ui
