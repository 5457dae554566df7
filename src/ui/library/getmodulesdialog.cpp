/*
 * Shows the modules that the known repositories offer and lets the user refresh, install, update
 * and remove them. Refreshing and installing run as a job in m_task, whose signals drive the bars
 * and the status text until StepFinished rebuilds the list; removing runs directly. The installer
 * is shared between the job and the dialog, so commands do nothing while Busy and SetBusy locks
 * the controls. m_offered, m_modules and the row number kept in each list item must agree, which
 * is why FillList rebuilds all three together.
 */
#include "ui/library/getmodulesdialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "core/base/error.h"
#include "core/lang/messagenumbers.h"
#include "ui/app/accessibletext.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/library/installertask.h"

namespace vbl::ui {
namespace {

// Both bars count in thousandths, whatever the size or number of modules.
constexpr int kProgressSteps = 1000;
// The order must match the header labels set in the constructor. The description stays last,
// because the loop that fits column widths stops before it and the last section stretches.
enum Column { kName, kKind, kLanguage, kVersion, kSize, kInstalled, kRepository, kDescription, kColumnCount };
// Holds the row's index in m_offered and m_modules, which ApplyFilter uses to find the module
// behind an item.
constexpr int kRowRole = Qt::UserRole;

// The kinds in the order the kind box lists them, with their messages.
constexpr std::pair<RepositoryModuleKind, int> kKinds[] = {
    {RepositoryModuleKind::kBible, message::kGetModulesBibles},
    {RepositoryModuleKind::kCommentary, message::kGetModulesCommentaries},
    {RepositoryModuleKind::kDictionary, message::kGetModulesDictionaries},
    {RepositoryModuleKind::kBook, message::kGetModulesBooks},
    {RepositoryModuleKind::kOther, message::kGetModulesOther},
};

// A kind that is not in the table is shown under the message for other modules.
int KindMessage(RepositoryModuleKind kind) {
  for (const auto& [k, number] : kKinds) {
    if (k == kind) return number;
  }
  return message::kGetModulesOther;
}

// The disclaimer, kept in the language files in parts of a line each.
QString DisclaimerText(const UiText& text) {
  // Both ends of the message range are included, so the parts must keep consecutive numbers.
  QStringList parts;
  for (int n = message::kGetModulesDisclaimerFirst; n <= message::kGetModulesDisclaimerLast; ++n) parts << text.Message(n);
  return parts.join(QLatin1Char(' '));
}

// Gives an empty text for an unknown size. Below 1024 * 1024 bytes the size is rounded to the
// nearest kB but never shown as 0: 1536 bytes give (1536 + 512) / 1024 = 2 kB, and 100 bytes give
// 1 kB. Above that one decimal is kept, so 1572864 bytes give 1.5 MB.
QString SizeText(const std::optional<uint64_t>& bytes) {
  if (!bytes) return QString();
  if (*bytes < 1024 * 1024) return QStringLiteral("%1 kB").arg(std::max<uint64_t>(1, (*bytes + 512) / 1024));
  return QStringLiteral("%1 MB").arg(double(*bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

QString FromUtf8(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Creates the widgets, connects them and only then fills the list, since FillList ends in
// ApplyFilter, which reads the language box, the kind box and the filter text.
GetModulesDialog::GetModulesDialog(const ProgramData& data, InstallPlaces places, DownloadPolicy policy,
                                   QWidget* parent)
    : QDialog(parent), m_data(data), m_installer(std::move(places), policy), m_task(new InstallerTask(this)) {
  const UiText text(m_data);
  setObjectName(QStringLiteral("GetModulesDialog"));
  setWindowTitle(text.Message(message::kGetModulesCaption));

  auto* languageLabel = new QLabel(text.Message(message::kGetModulesLanguageLabel), this);
  m_languageBox = new QComboBox(this);
  m_languageBox->setObjectName(QStringLiteral("languageBox"));
  TieLabel(languageLabel, m_languageBox);
  auto* kindLabel = new QLabel(text.Message(message::kGetModulesKindLabel), this);
  m_kindBox = new QComboBox(this);
  m_kindBox->setObjectName(QStringLiteral("kindBox"));
  // The value -1 stands for every kind; ApplyFilter turns a negative value into no kind filter.
  // The other entries carry the enum value itself, not their place in the box.
  m_kindBox->addItem(text.Message(message::kGetModulesAll), -1);
  for (const auto& [kind, number] : kKinds) m_kindBox->addItem(text.Message(number), int(kind));
  TieLabel(kindLabel, m_kindBox);
  auto* filterLabel = new QLabel(text.Message(message::kGetModulesFilterLabel), this);
  m_filterEdit = new QLineEdit(this);
  m_filterEdit->setObjectName(QStringLiteral("filterEdit"));
  m_filterEdit->setClearButtonEnabled(true);
  TieLabel(filterLabel, m_filterEdit);

  auto* listLabel = new QLabel(text.Message(message::kGetModulesListLabel), this);
  m_moduleList = new QTreeWidget(this);
  m_moduleList->setObjectName(QStringLiteral("moduleList"));
  m_moduleList->setColumnCount(kColumnCount);
  m_moduleList->setHeaderLabels({WithoutKeyMark(text.Message(message::kModuleColumn)), text.Message(message::kTypeColumn), text.Message(message::kLanguageColumn),
                                 text.Message(message::kGetModulesVersionColumn), text.Message(message::kGetModulesSizeColumn), text.Message(message::kGetModulesInstalledColumn), text.Message(message::kGetModulesRepositoryColumn),
                                 text.Message(message::kGetModulesDescriptionColumn)});
  m_moduleList->setRootIsDecorated(false);
  // Equal row heights spare the tree from measuring each row, which matters with long module
  // lists.
  m_moduleList->setUniformRowHeights(true);
  m_moduleList->header()->setStretchLastSection(true);
  TieLabel(listLabel, m_moduleList);
  // Space checks the row whichever of its cells is current: a click on the
  // description must not leave the key doing nothing.
  m_moduleList->installEventFilter(this);

  m_moduleBar = new QProgressBar(this);
  m_moduleBar->setObjectName(QStringLiteral("moduleBar"));
  m_moduleBar->setRange(0, kProgressSteps);
  SetAccessibleText(m_moduleBar, text.Message(message::kGetModulesModuleBarName));
  m_overallBar = new QProgressBar(this);
  m_overallBar->setObjectName(QStringLiteral("overallBar"));
  m_overallBar->setRange(0, kProgressSteps);
  SetAccessibleText(m_overallBar, text.Message(message::kGetModulesOverallBarName));
  m_statusLabel = new QLabel(this);
  m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
  m_statusLabel->setWordWrap(true);
  // Selectable text lets the user copy an error message out of the dialog.
  m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  m_refreshButton = new QPushButton(text.Message(message::kGetModulesRefreshButton), this);
  m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
  m_addRepositoryButton = new QPushButton(text.Message(message::kGetModulesAddRepositoryButton), this);
  m_addRepositoryButton->setObjectName(QStringLiteral("addRepositoryButton"));
  m_installButton = new QPushButton(text.Message(message::kGetModulesInstallButton), this);
  m_installButton->setObjectName(QStringLiteral("installButton"));
  m_updateButton = new QPushButton(text.Message(message::kGetModulesUpdateButton), this);
  m_updateButton->setObjectName(QStringLiteral("updateButton"));
  m_removeButton = new QPushButton(text.Message(message::kGetModulesRemoveButton), this);
  m_removeButton->setObjectName(QStringLiteral("removeButton"));
  m_cancelButton = new QPushButton(text.Message(message::kCancel), this);
  m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
  m_closeButton = new QPushButton(text.Message(message::kClose), this);
  m_closeButton->setObjectName(QStringLiteral("closeButton"));
  m_installButton->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(languageLabel);
  boxes->addWidget(m_languageBox);
  boxes->addWidget(kindLabel);
  boxes->addWidget(m_kindBox);
  boxes->addWidget(filterLabel);
  boxes->addWidget(m_filterEdit, 1);
  layout->addLayout(boxes);
  layout->addWidget(listLabel);
  layout->addWidget(m_moduleList, 1);
  layout->addWidget(m_moduleBar);
  layout->addWidget(m_overallBar);
  layout->addWidget(m_statusLabel);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_refreshButton);
  buttons->addWidget(m_addRepositoryButton);
  buttons->addStretch(1);
  buttons->addWidget(m_installButton);
  buttons->addWidget(m_updateButton);
  buttons->addWidget(m_removeButton);
  buttons->addWidget(m_cancelButton);
  buttons->addWidget(m_closeButton);
  layout->addLayout(buttons);
  resize(900, 520);

  connect(m_languageBox, &QComboBox::currentIndexChanged, this, &GetModulesDialog::ApplyFilter);
  connect(m_kindBox, &QComboBox::currentIndexChanged, this, &GetModulesDialog::ApplyFilter);
  connect(m_filterEdit, &QLineEdit::textChanged, this, &GetModulesDialog::ApplyFilter);
  connect(m_refreshButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { RefreshLists(); }); });
  connect(m_addRepositoryButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { AddRepository(); }); });
  connect(m_installButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { InstallChecked(); }); });
  connect(m_updateButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { UpdateAll(); }); });
  connect(m_removeButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { RemoveChecked(); }); });
  connect(m_cancelButton, &QPushButton::clicked, this, &GetModulesDialog::Cancel);
  connect(m_closeButton, &QPushButton::clicked, this, &GetModulesDialog::reject);
  connect(m_task, &InstallerTask::Progress, this, &GetModulesDialog::ShowProgress);
  connect(m_task, &InstallerTask::Finished, this, &GetModulesDialog::StepFinished);
  // Runs for each module the job reports as installed. It moves the overall bar's base on by one
  // module and composes the result line, which is shown at once and also kept in m_doneLines for
  // the final report. Several repositories may offer the same name, so the line gives the highest
  // version among them. The optional m_moduleInstalled callback may add a note of its own.
  connect(m_task, &InstallerTask::ModuleDone, this, [this](const QString& module) {
    ++m_stepIndex;
    const std::string name = module.toStdString();
    std::string version;
    for (const OfferedModule& o : m_offered) {
      if (o.module.name == name && (version.empty() || CompareModuleVersions(o.module.version, version) > 0)) {
        version = o.module.version;
      }
    }
    QString line = UiText(m_data).Message(message::kGetModulesInstalled).arg(module, FromUtf8(version));
    if (m_moduleInstalled) {
      const QString note = m_moduleInstalled(name);
      if (!note.isEmpty()) line += QStringLiteral(" ") + note;
    }
    m_statusLabel->setText(line);
    m_doneLines << line;
  });

  FillList();
  SetBusy(false);
  // Has to come after FillList, which is what loads m_offered.
  if (m_offered.empty()) m_statusLabel->setText(text.Message(message::kGetModulesNothingKnown));
}

GetModulesDialog::~GetModulesDialog() {
  // The task's thread uses the installer: it ends before the installer goes.
  delete m_task;
}

// The task alone knows whether a job runs; the dialog keeps no flag of its own that could differ
// from it.
bool GetModulesDialog::Busy() const { return m_task->Running(); }

// Finds a row by module name and repository. An empty repository takes the first row with that
// name. Rows hidden by the filter are found too, and null means there is no such row.
QTreeWidgetItem* GetModulesDialog::RowOf(const QString& name, const QString& repository) const {
  for (int i = 0; i < m_moduleList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = m_moduleList->topLevelItem(i);
    if (item->text(kName) == name && (repository.isEmpty() || item->text(kRepository) == repository)) return item;
  }
  return nullptr;
}

// Reads the offered and installed modules again and rebuilds the rows from them. All existing
// items are destroyed, so no item pointer may be kept across a call.
void GetModulesDialog::FillList() {
  const UiText text(m_data);
  // Checks survive a new fill (after an install, a refresh).
  std::vector<std::pair<QString, QString>> checked;
  for (int i = 0; i < m_moduleList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = m_moduleList->topLevelItem(i);
    if (item->checkState(kName) == Qt::Checked) checked.emplace_back(item->text(kName), item->text(kRepository));
  }
  m_offered = m_installer.Offered();
  m_installed = m_installer.Installed();
  // By language, then kind, then name: the way a user looks for a module.
  std::stable_sort(m_offered.begin(), m_offered.end(), [](const OfferedModule& a, const OfferedModule& b) {
    return std::tie(a.module.language, a.module.kind, a.module.name) <
           std::tie(b.module.language, b.module.kind, b.module.name);
  });
  m_modules.clear();
  m_modules.reserve(m_offered.size());
  // A plain copy of the modules in the same order, because FilterModules works on a list of
  // modules without their repositories.
  for (const OfferedModule& o : m_offered) m_modules.push_back(o.module);

  m_moduleList->setUpdatesEnabled(false);
  m_moduleList->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(m_offered.size()));
  for (size_t row = 0; row < m_offered.size(); ++row) {
    const OfferedModule& o = m_offered[row];
    const RepositoryModule& m = o.module;
    auto* item = new QTreeWidgetItem;
    item->setData(kName, kRowRole, qulonglong(row));
    item->setText(kName, FromUtf8(m.name));
    item->setText(kKind, text.Message(KindMessage(m.kind)));
    item->setText(kLanguage, FromUtf8(m.language));
    item->setText(kVersion, FromUtf8(m.version));
    item->setText(kSize, SizeText(m.installSize));
    QString installed;
    // Shows the installed version, and adds the offered one when that is newer. The comparison is
    // made per row: with 1.0 installed, a repository offering 2.0 shows the update, while another
    // one offering 1.0 shows just the installed version.
    if (const auto it = m_installed.find(m.name); it != m_installed.end()) {
      installed = FromUtf8(it->second);
      if (CompareModuleVersions(m.version, it->second) > 0) {
        installed += QStringLiteral(" (%1)").arg(text.Message(message::kGetModulesUpdateTo).arg(FromUtf8(m.version)));
      }
    }
    item->setText(kInstalled, installed);
    item->setText(kRepository, FromUtf8(o.repository));
    item->setText(kDescription, FromUtf8(m.description));
    item->setToolTip(kDescription, FromUtf8(m.description));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Name and repository must both match, so a check does not spread to the same module in
    // another repository.
    const bool wasChecked = std::find(checked.begin(), checked.end(),
                                      std::pair{item->text(kName), item->text(kRepository)}) != checked.end();
    item->setCheckState(kName, wasChecked ? Qt::Checked : Qt::Unchecked);
    for (int c = 0; c < kColumnCount; ++c) {
      // A screen reader would otherwise have nothing to say for an empty cell, such as an unknown
      // size.
      if (item->text(c).isEmpty()) item->setData(c, Qt::AccessibleTextRole, text.Message(message::kEmptyCell));
    }
    items << item;
  }
  // Adding the rows in one call avoids an insertion into the view for each of them.
  m_moduleList->addTopLevelItems(items);
  for (int c = 0; c < kDescription; ++c) m_moduleList->resizeColumnToContents(c);
  // The language box must be up to date before ApplyFilter reads it.
  FillLanguages();
  m_moduleList->setUpdatesEnabled(true);
  ApplyFilter();
}

// Refills the box with each offered language once, in sorted order, and keeps the user's choice
// where it still exists. unique removes only neighbouring duplicates, so the sort has to come
// first.
void GetModulesDialog::FillLanguages() {
  const QString chosen = m_languageBox->currentData().toString();
  std::vector<std::string> languages;
  for (const RepositoryModule& m : m_modules) languages.push_back(m.language);
  std::sort(languages.begin(), languages.end());
  languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
  // Clearing and refilling the box would otherwise emit index changes and run ApplyFilter on a
  // half-filled box.
  const QSignalBlocker quiet(m_languageBox);
  m_languageBox->clear();
  m_languageBox->addItem(UiText(m_data).Message(message::kGetModulesAll), QString());
  for (const std::string& language : languages) m_languageBox->addItem(FromUtf8(language), FromUtf8(language));
  // findData gives -1 for a language that is no longer offered; max turns this into 0, the entry
  // for all languages.
  m_languageBox->setCurrentIndex(std::max(0, m_languageBox->findData(chosen)));
}

// Hides the rows that do not match instead of removing them, so checks and row numbers survive
// every change of the filter. CheckedModules looks at hidden rows as well.
void GetModulesDialog::ApplyFilter() {
  const std::string language = m_languageBox->currentData().toString().toStdString();
  const int kindValue = m_kindBox->currentData().toInt();
  const std::optional<RepositoryModuleKind> kind =
      kindValue < 0 ? std::nullopt : std::optional(RepositoryModuleKind(kindValue));
  std::vector<bool> shown(m_modules.size(), false);
  for (const RepositoryModule* m : FilterModules(m_modules, language, kind, m_filterEdit->text().toStdString())) {
    // The filter returns pointers into m_modules, so the distance from its first element is the
    // row number: a pointer to the fourth module marks row 3. A filter that returned copies would
    // break this.
    shown[size_t(m - m_modules.data())] = true;
  }
  m_moduleList->setUpdatesEnabled(false);
  for (int i = 0; i < m_moduleList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = m_moduleList->topLevelItem(i);
    const size_t row = size_t(item->data(kName, kRowRole).toULongLong());
    // A row number beyond the vector is treated as not shown rather than read out of range.
    const bool hide = row >= shown.size() || !shown[row];
    if (item->isHidden() != hide) item->setHidden(hide);
  }
  m_moduleList->setUpdatesEnabled(true);
}

// Returns each checked name once. A module checked in two repositories would otherwise be handled
// twice, since installing and removing go by name alone.
std::vector<std::string> GetModulesDialog::CheckedModules() const {
  std::vector<std::string> names;
  for (int i = 0; i < m_moduleList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = m_moduleList->topLevelItem(i);
    if (item->checkState(kName) != Qt::Checked) continue;
    const std::string name = item->text(kName).toStdString();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

// Asks the user until the disclaimer has been accepted once; the acceptance is saved with the
// repository list. Anything but Yes, closing the box included, counts as a refusal, and the caller
// must then stop.
bool GetModulesDialog::DisclaimerAccepted() {
  RepositoryList& list = m_installer.List();
  if (list.DisclaimerAccepted()) return true;
  const UiText text(m_data);
  QMessageBox box(QMessageBox::Question, text.Message(message::kGetModulesCaption),
                  DisclaimerText(text) + QStringLiteral("\n\n") + text.Message(message::kGetModulesDisclaimerQuestion), QMessageBox::Yes | QMessageBox::No,
                  this);
  box.setObjectName(QStringLiteral("disclaimerBox"));
  box.setDefaultButton(QMessageBox::No);
  if (box.exec() != QMessageBox::Yes) {
    m_statusLabel->setText(text.Message(message::kGetModulesDisclaimerRefused));
    return false;
  }
  list.AcceptDisclaimer();
  list.Save();
  return true;
}

// Switches the dialog between idle and working. Starting a job also resets the progress state, but
// not m_stepCount, which the caller sets.
void GetModulesDialog::SetBusy(bool busy) {
  for (QWidget* w : std::initializer_list<QWidget*>{m_refreshButton, m_addRepositoryButton, m_installButton,
                                                    m_updateButton, m_removeButton, m_closeButton, m_moduleList,
                                                    m_languageBox, m_kindBox, m_filterEdit}) {
    w->setEnabled(!busy);
  }
  m_cancelButton->setEnabled(busy);
  if (busy) {
    m_moduleBar->setValue(0);
    m_overallBar->setValue(0);
    m_stepIndex = 0;
    m_stepModule.clear();
    // Cleared when a job starts and not when it ends, because StepFinished calls SetBusy(false)
    // before it reads these lines.
    m_doneLines.clear();
    // The button just pressed has been disabled, so the focus moves to the one button that still
    // works.
    m_cancelButton->setFocus();
  }
}

void GetModulesDialog::RefreshLists() {
  if (Busy() || !DisclaimerAccepted()) return;
  // The extra step keeps the overall bar below its end until the job is finished: with three
  // repositories, the third one complete gives (2 * 1000 + 1000) / 4 = 750, and StepFinished fills
  // the rest.
  m_stepCount = int(m_installer.List().Repositories().size()) + 1;
  SetBusy(true);
  // The message is fetched before the job starts and captured by value, so the job needs no access
  // to the language texts.
  const QString summary = UiText(m_data).Message(message::kGetModulesRefreshed);
  m_task->Start([this, summary](const InstallProgress& progress) {
    QStringList report;
    // A repository that fails adds its problem to the report, and the summary line still follows.
    for (const std::string& problem : m_installer.Refresh(progress)) report << FromUtf8(problem);
    report << summary.arg(m_installer.Offered().size()).arg(m_installer.List().Repositories().size());
    return report;
  });
}

void GetModulesDialog::InstallChecked() {
  if (Busy()) return;
  std::vector<std::string> modules = CheckedModules();
  // The check for an empty list comes first, so the user is not asked about the disclaimer when
  // there is nothing to install.
  if (modules.empty() || !DisclaimerAccepted()) return;
  StartInstall(std::move(modules));
}

// Takes the modules from the installer's list of updates and ignores the checks in the list.
void GetModulesDialog::UpdateAll() {
  if (Busy()) return;
  std::vector<std::string> modules;
  for (const OfferedModule& o : m_installer.Updates()) modules.push_back(o.module.name);
  if (modules.empty()) {
    m_statusLabel->setText(UiText(m_data).Message(message::kGetModulesUpToDate));
    return;
  }
  if (!DisclaimerAccepted()) return;
  StartInstall(std::move(modules));
}

// Installs the named modules one after the other in a single job. Successes are announced through
// TellModuleDone and end up in m_doneLines, so the returned report holds just failures and a
// cancelled module.
void GetModulesDialog::StartInstall(std::vector<std::string> modules) {
  m_stepCount = int(modules.size());
  SetBusy(true);
  const QString cancelled = UiText(m_data).Message(message::kGetModulesCancelled);
  m_task->Start([this, modules, cancelled](const InstallProgress& progress) {
    QStringList report;
    for (const std::string& module : modules) {
      try {
        if (m_installer.Install(module, progress) == InstallOutcome::kCancelled) {
          report << cancelled.arg(FromUtf8(module));
          break;
        }
        m_task->TellModuleDone(FromUtf8(module));
      } catch (const VblError& e) {
        // One module's failure is reported; the next goes on.
        report << FromUtf8(e.what());
      }
      // Catches a cancel request that came too late to stop the module just handled, so the next
      // one is not begun.
      if (m_task->CancelAsked()) break;
    }
    return report;
  });
}

// Removes the checked modules that are installed, directly and without the task. A failure becomes
// a line of the report and the loop goes on.
void GetModulesDialog::RemoveChecked() {
  if (Busy()) return;
  const UiText text(m_data);
  QStringList report;
  for (const std::string& module : CheckedModules()) {
    if (m_installed.count(module) == 0) continue;
    try {
      // The second argument is true only when no m_moduleRemoved callback is set. With a callback,
      // the path that Remove returns is handed to it, and its note joins the result line.
      const std::filesystem::path importFile = m_installer.Remove(module, !m_moduleRemoved);
      QString line = text.Message(message::kGetModulesRemoved).arg(FromUtf8(module));
      if (m_moduleRemoved) {
        const QString note = m_moduleRemoved(module, importFile);
        if (!note.isEmpty()) line += QStringLiteral(" ") + note;
      }
      report << line;
    } catch (const VblError& e) {
      report << FromUtf8(e.what());
    }
  }
  // Refilled after the loop, because the loop still tests m_installed, which FillList replaces.
  FillList();
  if (!report.isEmpty()) m_statusLabel->setText(report.join(QLatin1Char('\n')));
}

// Cancelling either prompt or leaving it blank ends the command with nothing changed. The new
// repository is saved before the refresh, so it stays in the list even if the user then refuses
// the disclaimer.
void GetModulesDialog::AddRepository() {
  if (Busy()) return;
  const UiText text(m_data);
  bool ok = false;
  const QString name = QInputDialog::getText(this, WithoutKeyMark(text.Message(message::kGetModulesAddRepositoryButton)), text.Message(message::kGetModulesRepositoryNamePrompt),
                                             QLineEdit::Normal, QString(), &ok).trimmed();
  if (!ok || name.isEmpty()) return;
  const QString url = QInputDialog::getText(this, WithoutKeyMark(text.Message(message::kGetModulesAddRepositoryButton)), text.Message(message::kGetModulesRepositoryAddressPrompt),
                                            QLineEdit::Normal, QString(), &ok).trimmed();
  if (!ok || url.isEmpty()) return;
  m_installer.List().Add(name.toStdString(), url.toStdString());
  m_installer.List().Save();
  RefreshLists();
}

// Only asks the task to stop. The controls stay locked until the task reports its end and
// StepFinished runs.
void GetModulesDialog::Cancel() {
  if (Busy()) m_task->Cancel();
}

// Turns a job's progress into status text and bar positions. The step names are matched as plain
// text, so they must stay equal to what the installer sends; an unknown step moves the bars but
// leaves the text alone.
void GetModulesDialog::ShowProgress(const QString& module, const QString& step, quint64 done, quint64 total) {
  const UiText text(m_data);
  if (module != m_stepModule) {
    // While refreshing, a change of name means the previous repository is done. The first name
    // does not count, as m_stepModule is still empty. During an install the ModuleDone handler
    // advances the index instead.
    if (!m_stepModule.isEmpty() && step == QLatin1String("refreshing")) ++m_stepIndex;
    m_stepModule = module;
  }
  if (step == QLatin1String("refreshing")) {
    m_statusLabel->setText(text.Message(message::kGetModulesReadingList).arg(module));
  } else if (step.startsWith(QLatin1String("downloading "))) {
    // 12 is the length of "downloading " with its space, so "downloading a.zip" shows a.zip.
    m_statusLabel->setText(text.Message(message::kGetModulesDownloading).arg(module, step.mid(12)));
  } else if (step == QLatin1String("importing")) {
    m_statusLabel->setText(text.Message(message::kGetModulesImporting).arg(module));
  }
  // A total of 0 leaves the bar at 0 and avoids a division by zero. Otherwise 50 of 200 bytes give
  // 250 thousandths, and a count beyond the total is held at the total.
  const int part = total > 0 ? int(std::min(done, total) * kProgressSteps / total) : 0;
  m_moduleBar->setValue(part);
  const int count = std::max(1, m_stepCount);
  // Finished modules count in full and the current one in part: with one of four done and the
  // second half done, (1 * 1000 + 500) / 4 = 375. The limits keep the value within the bar when
  // progress still arrives after the last module was counted.
  m_overallBar->setValue(std::min(kProgressSteps, (std::min(m_stepIndex, count) * kProgressSteps + part) / count));
}

// Ends every job, cancelled and failed ones included. The list is read again because the job may
// have changed what is offered or installed, and the status then shows the finished modules first,
// followed by the report.
void GetModulesDialog::StepFinished(const QStringList& report) {
  SetBusy(false);
  m_moduleBar->setValue(kProgressSteps);
  m_overallBar->setValue(kProgressSteps);
  FillList();
  m_statusLabel->setText((m_doneLines + report).join(QLatin1Char('\n')));
}

// Toggles the check of the current row on a plain Space. The event is consumed, since the tree
// would otherwise toggle the check cell a second time and undo the change; Space with a modifier
// goes on to the tree.
bool GetModulesDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_moduleList && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    if (QTreeWidgetItem* item = m_moduleList->currentItem()) {
      item->setCheckState(kName, item->checkState(kName) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Reached by the Close button, by Escape and by closing the window. During a job it only requests
// the stop, and the dialog stays open to show the report, so the user closes it again afterwards.
void GetModulesDialog::reject() {
  // Closing while a step runs stops it first.
  if (Busy()) {
    Cancel();
    return;
  }
  QDialog::reject();
}

}  // namespace vbl::ui
