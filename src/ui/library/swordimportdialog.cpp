/*
 * Lists the SWORD modules found under a path and imports the checked ones into an output folder.
 * The constructor builds the controls, fills the list and sets the idle state; the import button
 * then runs ImportChecked, which calls the importer directly and waits for it. During that call
 * the progress callback processes events, so the dialog can be used while ImportChecked is still
 * on the stack. m_importing guards against starting or closing in that state, and
 * m_cancelRequested carries the wish to stop back to the importer. The status label ends with a
 * report of each module's outcome.
 */
#include "ui/library/swordimportdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/import/presentmodules.h"
#include "core/import/swordimport.h"
#include "core/lang/messagenumbers.h"
#include "ui/app/accessibletext.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"

namespace vbl::ui {
namespace {

// The bar counts in thousandths of the module being read, not in verses.
constexpr int kProgressSteps = 1000;
// The column numbers follow the order of the header labels set in the constructor; a column moved
// there must be moved here and in FillList.
constexpr int kImportColumn = 4;
constexpr int kTitleColumn = 5;

// One line of the report: what was written, as the command line says it.
QString ReportLine(const SwordModuleInfo& info, const ImportReport& report) {
  const QString file = QString::fromStdString(report.moduleFile.filename().string());
  // The first arg() fills %1 and %2 together, and each later call fills the lowest marker left, so
  // the count lands in %3 and its unit in %4, as in "a.mod: Demo, 120 verses". The same count
  // stands for entries and notes in the other kinds.
  QString line = QStringLiteral("%1: %2, %3 %4").arg(file, QString::fromStdString(info.name))
                     .arg(report.built.verseCount)
                     .arg(report.kind == "bible" ? QStringLiteral("verses")
                                                 : report.kind == "dict" ? QStringLiteral("entries")
                                                                         : QStringLiteral("notes"));
  if (report.kind == "bible") {
    line += QStringLiteral(", %1 words, %2 postings").arg(report.built.wordCount).arg(report.built.postingCount);
  }
  // Counts of zero are left out, so a plain import gives a short line.
  if (report.built.replacedCount > 0) {
    line += QStringLiteral(", %1 characters replaced").arg(report.built.replacedCount);
  }
  if (report.emptyVerses > 0) line += QStringLiteral(", %1 entries empty (damaged)").arg(report.emptyVerses);
  if (report.newMap) {
    line += QStringLiteral(", new map %1").arg(QString::fromStdString(report.newMap->filename().string()));
  }
  return line;
}

}  // namespace

SwordImportDialog::SwordImportDialog(const ProgramData& data, std::optional<std::filesystem::path> swordPath,
                                     std::filesystem::path outDir, QWidget* parent, SwordImportLimits limits)
    : QDialog(parent),
      m_data(data),
      m_swordPath(std::move(swordPath)),
      m_outDir(std::move(outDir)),
      m_limits(limits) {
  const UiText text(m_data);
  setObjectName(QStringLiteral("SwordImportDialog"));
  setWindowTitle(text.Message(message::kImportSwordCaption));
  m_listLabel = new QLabel(text.Message(message::kInstalledSwordModules), this);
  m_moduleList = new QTreeWidget(this);
  m_moduleList->setObjectName(QStringLiteral("ModuleList"));
  m_moduleList->setHeaderLabels(
      {text.Message(message::kModuleColumn), text.Message(message::kTypeColumn), text.Message(message::kVersificationColumn), text.Message(message::kLanguageColumn), text.Message(message::kImportColumn),
       text.Message(message::kTitleColumn)});
  m_moduleList->setRootIsDecorated(false);
  // The title comes last and takes the width the other columns leave.
  m_moduleList->header()->setStretchLastSection(true);
  TieLabel(m_listLabel, m_moduleList);
  m_toCodePageBox = new QCheckBox(text.Message(message::kImportToCodePage).arg(m_data.codePage.Number()), this);
  m_toCodePageBox->setObjectName(QStringLiteral("ToCodePageBox"));
  m_progressBar = new QProgressBar(this);
  m_progressBar->setRange(0, kProgressSteps);
  m_progressBar->setValue(0);
  m_statusLabel = new QLabel(this);
  m_statusLabel->setWordWrap(true);
  m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_importButton = new QPushButton(text.Message(message::kImportButton), this);
  m_cancelButton = new QPushButton(text.Message(message::kCancel), this);
  m_closeButton = new QPushButton(text.Message(message::kClose), this);
  m_importButton->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_listLabel);
  layout->addWidget(m_moduleList, 1);
  layout->addWidget(m_toCodePageBox);
  layout->addWidget(m_progressBar);
  layout->addWidget(m_statusLabel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_importButton);
  buttons->addWidget(m_cancelButton);
  buttons->addWidget(m_closeButton);
  layout->addLayout(buttons);
  resize(720, 420);

  // An exception from the import ends at the command boundary instead of passing through Qt's
  // signal delivery.
  connect(m_importButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { ImportChecked(); }); });
  connect(m_cancelButton, &QPushButton::clicked, this, &SwordImportDialog::CancelImport);
  connect(m_closeButton, &QPushButton::clicked, this, &SwordImportDialog::reject);
  // Needs the finished controls, since it writes to both the list and the status label.
  FillList();
  SetImporting(false);
}

void SwordImportDialog::FillList() {
  const UiText text(m_data);
  std::vector<std::filesystem::path> folders = m_data.locations.ModuleFolders();
  // The output folder is searched too, so a module imported there earlier is recognised.
  folders.push_back(m_outDir);
  const PresentModules present(folders, {});
  for (const SwordModuleInfo& info : ListSwordModules(m_swordPath, m_limits)) {
    auto* item = new QTreeWidgetItem(m_moduleList);
    item->setText(0, QString::fromStdString(info.name));
    item->setToolTip(0, QString::fromStdString(info.description));
    item->setText(1, QString::fromLatin1(SwordKindName(info.kind)));
    item->setText(2, QString::fromStdString(info.versification));
    item->setText(3, QString::fromStdString(info.language));
    // The importer gives a reason for each module it cannot take; an empty reason means the module
    // can be imported, otherwise the reason fills the column.
    const bool importable = info.notImportable.empty();
    item->setText(kImportColumn, importable ? text.Message(message::kImportable) : QString::fromStdString(info.notImportable));
    QString title = QString::fromStdString(info.description);
    // A likely match only adds a note to the title. The module can still be checked, and the
    // import itself decides whether it is already present.
    if (const PresentModule* holder = present.LikelyHolding(info, m_outDir / ImportedFileName(info), m_data.codePage)) {
      title += QStringLiteral(" (%1 %2)").arg(text.Message(message::kAlreadyPresentAs),
                                              QString::fromStdString(m_data.codePage.ToUtf8(holder->head.abbreviation)));
    }
    item->setText(kTitleColumn, title);
    // Without flags the row is greyed and can be neither selected nor checked, but its reason
    // stays readable.
    item->setFlags(importable ? (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable)
                              : Qt::ItemFlags());
    if (importable) item->setCheckState(0, Qt::Unchecked);
    // An empty cell (a module that names no language) still says something.
    for (int c = 0; c < m_moduleList->columnCount(); ++c) {
      if (item->text(c).isEmpty()) item->setData(c, Qt::AccessibleTextRole, text.Message(message::kEmptyCell));
    }
  }
  // Columns 0 to 4 are fitted to their contents once all rows are in; the title column stretches
  // by itself.
  for (int c = 0; c < kTitleColumn; ++c) m_moduleList->resizeColumnToContents(c);
  if (m_moduleList->topLevelItemCount() == 0) m_statusLabel->setText(text.Message(message::kNoSwordModules));
}

// Cancel is enabled exactly when the other controls are not. Keeping the list and the import
// button off matters because events are processed during an import.
void SwordImportDialog::SetImporting(bool importing) {
  m_importing = importing;
  m_moduleList->setEnabled(!importing);
  m_toCodePageBox->setEnabled(!importing);
  m_importButton->setEnabled(!importing);
  m_closeButton->setEnabled(!importing);
  m_cancelButton->setEnabled(importing);
}

void SwordImportDialog::ImportChecked() {
  // A second call can arrive from the event processing inside a running import and must not start
  // another one.
  if (m_importing) return;
  const UiText text(m_data);
  std::vector<std::string> names;
  for (int i = 0; i < m_moduleList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = m_moduleList->topLevelItem(i);
    // The name in column 0 is the key the importer gets, so that cell has to hold the module's
    // unchanged name.
    if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked) {
      names.push_back(item->text(0).toStdString());
    }
  }
  if (names.empty()) return;

  // The destructor restores the controls on every way out, including an exception from the
  // importer; without it the dialog would stay locked and refuse to close.
  struct Done {
    SwordImportDialog* dialog;
    ~Done() { dialog->SetImporting(false); }
  } done{this};
  SetImporting(true);
  // Clears a request left over from an earlier, cancelled run, which would stop this one at its
  // first progress call.
  m_cancelRequested = false;
  SwordImportRequest request;
  request.swordPath = m_swordPath;
  request.place.dataDir = m_data.dataDir;
  request.place.outDir = m_outDir;
  for (const std::filesystem::path& folder : m_data.locations.ModuleFolders()) {
    // The data and output folders are already named in the request, so they are not passed a
    // second time.
    if (folder != m_data.dataDir && folder != m_outDir) request.place.presentDirs.push_back(folder);
  }
  request.codePage = m_data.codePage.Number();
  request.options.toCodePage = m_toCodePageBox->isChecked();
  request.limits = m_limits;
  // Captures by reference, which holds because it is used only during the ImportSwordModules call
  // in this method.
  const auto progress = [&](const std::string& name, long count, long total) {
    m_statusLabel->setText(text.Message(message::kImporting) + QStringLiteral(" ") + QString::fromStdString(name) +
                           QStringLiteral("..."));
    // With 1550 of 31000 read the value is 1550 * 1000 / 31000 = 50. A count beyond the total is
    // held at the full bar, and an unknown total of 0 shows an empty one.
    m_progressBar->setValue(total > 0 ? int(std::min<long>(count, total) * kProgressSteps / total) : 0);
    // The one place where input reaches the dialog while a module is read:
    // Cancel, and the repaint of the bar.
    QApplication::processEvents();
    // Returning false asks the importer to stop. The flag is read after the events, so a request
    // made in them counts at once.
    return !m_cancelRequested;
  };
  QStringList lines;
  int written = 0;
  for (const ModuleImportResult& result : ImportSwordModules(request, names, progress)) {
    const QString name = QString::fromStdString(result.info.name);
    switch (result.outcome) {
      case ImportOutcome::kImported:
        // Only modules really written count, as this number chooses the closing message.
        ++written;
        lines << ReportLine(result.info, result.report);
        for (const std::string& remark : result.report.remarks) lines << name + QStringLiteral(": ") + QString::fromStdString(remark);
        break;
      case ImportOutcome::kAlreadyPresent:
        lines << QStringLiteral("%1: %2 %3 (%4)")
                     .arg(name, text.Message(message::kAlreadyPresentAs), QString::fromStdString(result.report.alreadyPresentAs),
                          QString::fromStdString(result.report.alreadyPresentFile.filename().string()));
        break;
      case ImportOutcome::kRefused: lines << QString::fromStdString(result.refusal); break;
      case ImportOutcome::kCancelled:
        // Several modules can end as cancelled; the line is added once for all of them.
        if (!lines.contains(text.Message(message::kImportCancelled))) lines << text.Message(message::kImportCancelled);
        break;
    }
  }
  // The bar is filled whatever the outcomes were; the text below tells what happened.
  m_progressBar->setValue(kProgressSteps);
  const QString report = lines.join(QStringLiteral("\n"));
  // The folder and the remark about the next start make sense only if a file was written.
  if (written > 0) {
    m_statusLabel->setText(text.Message(message::kImportedInto) + QStringLiteral(" ") + QString::fromStdString(m_outDir.string()) +
                           QStringLiteral(":\n") + report + QStringLiteral("\n") + text.Message(message::kImportedAtNextStart));
  } else {
    m_statusLabel->setText(report + QStringLiteral("\n") + text.Message(message::kNothingWritten));
  }
}

void SwordImportDialog::reject() {
  // Closing while a module is read stops the import first.
  if (m_importing) {
    // The request takes effect at the next progress call. The dialog stays open, because
    // ImportChecked is still running on it, and has to be closed again afterwards.
    m_cancelRequested = true;
    return;
  }
  QDialog::reject();
}

}  // namespace vbl::ui
