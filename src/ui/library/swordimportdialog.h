// SwordImportDialog is Library > "Import SWORD modules...": it lists the
// installed SWORD modules as `vbl import sword --list` does (a module that
// cannot be imported is shown greyed, with the reason; its title beside it,
// marked when a module of ours seems to be it already), imports the checked
// ones into the user's module folder with a progress bar that Cancel stops,
// and reports what it wrote. Every read of the SWORD library runs in the
// import worker (sword/swordimportprocess.h): a damaged module that crashes
// or exhausts libsword is refused by name and the program goes on. The
// catalogue and the array of loaded versions are fixed for a run (windows
// hold version slots), so the new modules appear in the menus at the next
// start, and the dialog says so when it wrote any.
#pragma once

#include <QDialog>
#include <filesystem>
#include <optional>

#include "core/app/programdata.h"
#include "sword/swordimportprocess.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace vbl::ui {

class SwordImportDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SwordImportDialog)

 public:
  // `swordPath`: the SWORD library to list (nothing: SWORD's own search);
  // `outDir`: where the modules go; `limits`: of each worker. Throws
  // VblError when the library cannot be listed.
  SwordImportDialog(const ProgramData& data, std::optional<std::filesystem::path> swordPath,
                    std::filesystem::path outDir, QWidget* parent = nullptr, SwordImportLimits limits = {});

  // Imports the checked modules, one after the other; an error of one is
  // reported and the next goes on. Cancel stops the module being read (nothing
  // of it is written) and the ones after it.
  void ImportChecked();
  void CancelImport() { m_cancelRequested = true; }
  bool Importing() const { return m_importing; }

  QTreeWidget* ModuleList() const { return m_moduleList; }
  // Checked: the texts are stored in the program's code page, as `vbl
  // import sword --to-code-page` does; unchecked (the default) in UTF-8.
  QCheckBox* ToCodePageBox() const { return m_toCodePageBox; }
  QPushButton* ImportButton() const { return m_importButton; }
  QPushButton* CancelButton() const { return m_cancelButton; }
  QProgressBar* ProgressBar() const { return m_progressBar; }
  QLabel* StatusLabel() const { return m_statusLabel; }

 protected:
  void reject() override;

 private:
  void FillList();
  void SetImporting(bool importing);

  const ProgramData& m_data;
  std::optional<std::filesystem::path> m_swordPath;
  std::filesystem::path m_outDir;
  SwordImportLimits m_limits;
  QLabel* m_listLabel;
  QTreeWidget* m_moduleList;
  QCheckBox* m_toCodePageBox;
  QProgressBar* m_progressBar;
  QLabel* m_statusLabel;
  QPushButton* m_importButton;
  QPushButton* m_cancelButton;
  QPushButton* m_closeButton;
  bool m_importing = false;
  bool m_cancelRequested = false;
};

}  // namespace vbl::ui
