// GetModulesDialog is Library > "Get modules...": the modules of the SWORD
// repositories (as the last refresh of their lists found them) with their
// kind, language, version, size and what is installed or has an update,
// narrowed by a language box, a kind box and a filter box; Install, Update
// all and Remove, with a progress bar for the module and one for the whole
// step. Refresh lists reads the master list and every repository's list
// again; Add repository adds one of the user's (HTTP, HTTPS, FTP or a
// folder). Nothing goes on the network before the user has accepted the
// disclaimer, asked the first time. Downloads run on a thread of their own
// (InstallerTask); Cancel stops them and leaves what was installed as it was
// (ModuleInstaller). Each module that gets installed is handed to
// `moduleInstalled`, which makes it readable at once; the dialog is modal, so
// no window reads a module while its files are replaced.
#pragma once

#include <QDialog>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/app/programdata.h"
#include "repository/moduleinstaller.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vbl::ui {

class InstallerTask;

class GetModulesDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(GetModulesDialog)

 public:
  // Told the name of a module just installed (or updated); returns a line
  // for the report when there is something to say (empty: nothing).
  using ModuleInstalled = std::function<QString(const std::string& module)>;
  // Told the name of a module just removed from the SWORD folder and the
  // file of its import, which the handler removes (now, or once nothing
  // reads it); returns a line for the report, as above. Without a handler
  // the dialog removes the import itself.
  using ModuleRemoved = std::function<QString(const std::string& module, const std::filesystem::path& importFile)>;

  // Reads the repository list of `places` and the lists of the last
  // refresh; goes on the network only when asked to. Throws VblError when
  // the repository list cannot be read.
  GetModulesDialog(const ProgramData& data, InstallPlaces places, DownloadPolicy policy,
                   QWidget* parent = nullptr);
  ~GetModulesDialog() override;

  void SetModuleInstalled(ModuleInstalled handler) { m_moduleInstalled = std::move(handler); }
  void SetModuleRemoved(ModuleRemoved handler) { m_moduleRemoved = std::move(handler); }

  // The commands of the buttons. Refresh, Install and Update ask the
  // disclaimer first when it was never accepted, and return at once: the
  // step runs on (Busy()) until its report is shown.
  void RefreshLists();
  void InstallChecked();
  void UpdateAll();
  void RemoveChecked();
  void AddRepository();
  void Cancel();
  bool Busy() const;

  // Shows only the rows of the language (empty: all), the kind (nothing:
  // all) and the text in name or description; the boxes say the same.
  void ApplyFilter();

  QComboBox* LanguageBox() const { return m_languageBox; }
  QComboBox* KindBox() const { return m_kindBox; }
  QLineEdit* FilterEdit() const { return m_filterEdit; }
  QTreeWidget* ModuleList() const { return m_moduleList; }
  QProgressBar* ModuleBar() const { return m_moduleBar; }
  QProgressBar* OverallBar() const { return m_overallBar; }
  QLabel* StatusLabel() const { return m_statusLabel; }
  QPushButton* RefreshButton() const { return m_refreshButton; }
  QPushButton* InstallButton() const { return m_installButton; }
  QPushButton* UpdateButton() const { return m_updateButton; }
  QPushButton* RemoveButton() const { return m_removeButton; }
  QPushButton* CancelButton() const { return m_cancelButton; }
  // The row of module `name` from `repository` (any, when empty); null when none.
  QTreeWidgetItem* RowOf(const QString& name, const QString& repository = QString()) const;

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when the disclaimer is accepted (now or before); saves the answer.
  bool DisclaimerAccepted();
  void FillList();
  void FillLanguages();
  std::vector<std::string> CheckedModules() const;
  // Installs `modules` one after the other on the task's thread.
  void StartInstall(std::vector<std::string> modules);
  void SetBusy(bool busy);
  void ShowProgress(const QString& module, const QString& step, quint64 done, quint64 total);
  void StepFinished(const QStringList& report);

  const ProgramData& m_data;
  ModuleInstaller m_installer;
  std::vector<OfferedModule> m_offered;  // one per row, in row order
  std::vector<RepositoryModule> m_modules;  // m_offered's modules, for the filter
  std::map<std::string, std::string> m_installed;
  ModuleInstalled m_moduleInstalled;
  ModuleRemoved m_moduleRemoved;
  int m_stepCount = 1;  // modules of the running install (overall bar)
  int m_stepIndex = 0;
  QString m_stepModule;
  QStringList m_doneLines;  // the installs of the running step, for its report

  QComboBox* m_languageBox;
  QComboBox* m_kindBox;
  QLineEdit* m_filterEdit;
  QTreeWidget* m_moduleList;
  QProgressBar* m_moduleBar;
  QProgressBar* m_overallBar;
  QLabel* m_statusLabel;
  QPushButton* m_refreshButton;
  QPushButton* m_addRepositoryButton;
  QPushButton* m_installButton;
  QPushButton* m_updateButton;
  QPushButton* m_removeButton;
  QPushButton* m_cancelButton;
  QPushButton* m_closeButton;
  InstallerTask* m_task;
};

}  // namespace vbl::ui
