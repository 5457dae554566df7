// LoadVersionsDialog is the Load versions dialog: the titles of the version list, the
// versions to load selected. A click toggles one entry, but at least one
// stays selected. OK writes the selection into the catalogue's load flags;
// Escape closes without changing them.
#pragma once

#include <QDialog>

#include "core/modules/modulecatalogue.h"

class QListWidget;
class QPushButton;

namespace vbl::ui {

class UiText;

class LoadVersionsDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(LoadVersionsDialog)

 public:
  LoadVersionsDialog(ModuleCatalogue& catalogue, const UiText& text, QWidget* parent = nullptr);

  QListWidget* versionList = nullptr;
  QPushButton* okButton = nullptr;

 private:
  void OnVersionClicked();
  void OnOkClicked();

  ModuleCatalogue& m_catalogue;
};

}  // namespace vbl::ui
