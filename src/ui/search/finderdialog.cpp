#include "ui/search/finderdialog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QGuiApplication>
#include <QTextEdit>
#include <optional>

#include "core/search/normalisetext.h"
#include "core/search/runsearch.h"
#include "core/search/searchstatesnapshot.h"
#include "ui/app/busycursor.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/search/searchrangedialog.h"
#include "ui/search/resultswindow.h"
#include "ui/views/textwindow.h"
#include "ui/views/richtextview.h"

namespace vbl::ui {
namespace {

constexpr int kNothingFound = 133;
constexpr int kWidthStep = 10;

QPushButton* Button(QWidget* parent, const char* name, const QRect& bounds) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(bounds);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

FinderDialog::FinderDialog(ProgramData& data, MainWindow& frame, QWidget* parent)
    : QDialog(parent), m_data(data), m_frame(frame) {
  setObjectName(QStringLiteral("SearchF"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowModality(Qt::ApplicationModal);
  // FormCreate.
  if (const OptionsDialog* options = m_frame.Options()) {
    m_listHidden = !options->ShowList();
    // The box in Options sets the flag; the list follows at the next showing.
    connect(options, &OptionsDialog::ShowListClicked, this, [this](bool on) { m_listHidden = !on; });
  } else {
    m_listHidden = m_data.settings ? !m_data.settings->ShowList() : false;
  }
  CreateComponents();
  m_rangeF = new SearchRangeDialog(m_data, this);
  m_rangeF->SetClosedHandler([this] { UpdateCaption(); });
  ApplyCaptions();
  m_inResults = false;
  m_slot = 0;
  FillWordList();
  VerCB->setCurrentIndex(m_slot);
  resize(kListShownWidth, 214);
  // Centred on the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

FinderDialog::~FinderDialog() = default;

ResultsWindow* FinderDialog::Target() const { return m_target; }

void FinderDialog::CreateComponents() {
  InputCB = new QComboBox(this);
  InputCB->setObjectName(QStringLiteral("InputCB"));
  InputCB->setEditable(true);
  InputCB->setMaxVisibleItems(10);
  InputCB->setInsertPolicy(QComboBox::NoInsert);
  InputCB->setGeometry(8, 8, 316, 24);
  InputCB->installEventFilter(this);

  NotBut = Button(this, "NotBut", {8, 38, 110, 24});
  NotBut->setFocusPolicy(Qt::ClickFocus);
  AddBut = Button(this, "AddBut", {294, 38, 30, 24});
  AddBut->setText(QStringLiteral("<<"));
  AddBut->setFocusPolicy(Qt::ClickFocus);

  RG1 = new QGroupBox(this);
  RG1->setObjectName(QStringLiteral("RG1"));
  RG1->setGeometry(8, 66, 316, 46);
  auto* modeRow = new QHBoxLayout(RG1);
  modeRow->setContentsMargins(6, 2, 6, 2);
  m_modes = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    auto* item = new QRadioButton(RG1);
    item->setObjectName(QStringLiteral("RG1Item%1").arg(i));
    modeRow->addWidget(item);
    m_modes->addButton(item, i);
    RG1Items.push_back(item);
  }
  RG1Items[0]->setChecked(true);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(8, 120, 76, 22);
  VerCB = new QComboBox(this);
  VerCB->setObjectName(QStringLiteral("VerCB"));
  VerCB->setGeometry(86, 118, 238, 24);
  NewWinCB = new QCheckBox(this);
  NewWinCB->setObjectName(QStringLiteral("NewWinCB"));
  NewWinCB->setGeometry(8, 148, 196, 24);
  RangeB = Button(this, "RangeB", {208, 148, 116, 26});

  HSBut = Button(this, "HSBut", {8, 182, 110, 26});
  Button5 = Button(this, "Button5", {122, 182, 64, 26});
  Button2 = Button(this, "Button2", {190, 182, 64, 26});
  Button1 = Button(this, "Button1", {258, 182, 66, 26});
  Button1->setDefault(true);
  QFont bold = Button1->font();
  bold.setBold(true);
  Button1->setFont(bold);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(338, 8, 151, 24);
  WordList = new QListWidget(this);
  WordList->setObjectName(QStringLiteral("WordList"));
  WordList->setGeometry(338, 36, 151, 172);
  WordList->setUniformItemSizes(true);
  WordList->installEventFilter(this);

  // VerPop: one radio item per loaded version, the form's and the word
  // list's popup menu.
  VerPop = new QMenu(this);
  auto* group = new QActionGroup(this);
  const UiText text(m_data);
  for (size_t i = 0; i < m_data.versions.size(); ++i) {
    QAction* item = VerPop->addAction(text.FromBytes(m_data.versions[i]->Title()));
    item->setObjectName(text.FromBytes(m_data.versions[i]->Abbreviation()));
    item->setCheckable(true);
    item->setChecked(i == 0);
    // "Ctrl+10" and later name no key.
    if (i + 1 < 10) item->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(i + 1)));
    group->addAction(item);
    addAction(item);
    connect(item, &QAction::triggered, this, [this, i] { SelectVersion(int(i)); });
    VersionItems.push_back(item);
    VerCB->addItem(text.FromBytes(m_data.versions[i]->Title()));
  }
  setContextMenuPolicy(Qt::CustomContextMenu);
  WordList->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { VerPop->popup(mapToGlobal(at)); });
  connect(WordList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { VerPop->popup(WordList->viewport()->mapToGlobal(at)); });

  const auto command = [this](QPushButton* button, std::function<void()> run) {
    connect(button, &QPushButton::clicked, this, [this, run = std::move(run)] { RunCommand(this, run); });
  };
  command(Button1, [this] { Button1Click(); });
  command(AddBut, [this] { AddButClick(); });
  command(NotBut, [this] { NotButClick(); });
  command(HSBut, [this] { HSButClick(); });
  command(RangeB, [this] { RangeBClick(); });
  command(Button5, [this] { m_frame.ShowHelp(QStringLiteral("Finder")); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(VerCB, &QComboBox::activated, this, [this] { RunCommand(this, [this] { VerCBChange(); }); });
  connect(m_modes, &QButtonGroup::idClicked, this, [this] { UpdateCaption(); });
  connect(WordList, &QListWidget::currentRowChanged, this, [this](int row) {
    // WordListClick and WordListKeyDown: the word goes to the word field.
    if (row >= 0 && !WordList->signalsBlocked()) Edit1->setText(WordList->item(row)->text());
  });
  connect(WordList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Edit1->setText(item->text()); });
  connect(WordList, &QListWidget::itemDoubleClicked, this, [this] { AddButClick(); });
  connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1KeyUp(); });
  connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void FinderDialog::ApplyCaptions() {
  const UiText text(m_data);
  NotBut->setText(text.Message(56));
  RG1->setTitle(text.Message(117));
  for (int i = 0; i < 3; ++i) RG1Items[size_t(i)]->setText(text.Message(118 + i));
  Label1->setText(text.Message(121));
  NewWinCB->setText(text.Message(122));
  Button5->setText(text.Message(7));
  Button2->setText(text.Message(62));
  RangeB->setText(text.Message(123));
  Button1->setText(text.Message(124));
  HSBut->setText(text.Message(m_listHidden ? 148 : 149));
}

void FinderDialog::ApplyLanguage() {
  ApplyCaptions();
  m_rangeF->ApplyLanguage();
  m_rangeF->SetVersion(m_slot);
  if (isVisible()) UpdateCaption();
}

SearchMode FinderDialog::Mode() const {
  const int id = m_modes->checkedId();
  return id == 1 ? SearchMode::kAllWords : id == 2 ? SearchMode::kPhrase : SearchMode::kAnyWord;
}

void FinderDialog::SetMode(SearchMode mode) { RG1Items[size_t(mode)]->setChecked(true); }

QStringList FinderDialog::History() const {
  QStringList items;
  for (int i = 0; i < InputCB->count(); ++i) items << InputCB->itemText(i);
  return items;
}

// ---------------------------------------------------------------- captions

void FinderDialog::UpdateCaption() {
  const UiText text(m_data);
  if (m_inResults) {
    setWindowTitle(text.Message(138));
    return;
  }
  if (m_data.versions.empty()) {
    setWindowTitle(text.Message(139));
    return;
  }
  QString caption = text.Message(139) + QLatin1Char(' ') +
                    text.FromBytes(m_data.versions[size_t(m_slot)]->Abbreviation()) + QStringLiteral(" - ") +
                    m_rangeF->FromText();
  const SearchRange& range = m_rangeF->Range();
  if (range.FirstBook() != range.LastBook()) {
    caption += QLatin1Char(' ') + text.Message(140) + QLatin1Char(' ') + m_rangeF->ToText();
  }
  setWindowTitle(caption);
}

void FinderDialog::FillWordList() {
  const UiText text(m_data);
  setWindowTitle(text.Message(137));
  WordList->setUpdatesEnabled(false);
  {
    const QSignalBlocker blocker(WordList);
    WordList->clear();
    if (size_t(m_slot) < m_data.versions.size()) {
      QStringList words;
      for (const std::string& word : m_data.versions[size_t(m_slot)]->Words()) words << text.FromBytes(word);
      WordList->addItems(words);
    }
  }
  WordList->setUpdatesEnabled(true);
  if (isVisible()) UpdateCaption();
}

// ---------------------------------------------------------------- showing

void FinderDialog::ShowModal() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  show();
  raise();
  activateWindow();
}

void FinderDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void FinderDialog::FormShow() {
  UpdateCaption();
  InputCB->setFocus();
  const std::vector<QWidget*> children = m_frame.Children();
  if (auto* active = qobject_cast<ResultsWindow*>(m_frame.ActiveChild()); active != nullptr && !children.empty()) {
    m_target = active;
    NewWinCB->setEnabled(true);
  } else {
    m_target = nullptr;
    for (QWidget* child : children) {
      if (auto* results = qobject_cast<ResultsWindow*>(child)) {
        m_frame.ActivateChild(results);
        m_target = results;
        break;
      }
    }
    NewWinCB->setEnabled(m_target != nullptr);
  }
  resize(m_listHidden ? kListHiddenWidth : kListShownWidth, height());
  HSBut->setText(UiText(m_data).Message(m_listHidden ? 148 : 149));
  AddBut->setVisible(!m_listHidden);
}

void FinderDialog::FormClose() {
  m_inResults = false;
  VerCB->setEnabled(true);
  RangeB->setEnabled(true);
  for (QAction* item : VersionItems) item->setEnabled(true);
}

void FinderDialog::FinderCommand() {
  QString seed;
  int slot = m_slot;
  QWidget* child = m_frame.ActiveChild();
  if (auto* text = qobject_cast<TextWindow*>(child)) {
    seed = text->Pane()->textCursor().selectedText();
    slot = text->VersionSlot();
  } else if (auto* results = qobject_cast<ResultsWindow*>(child)) {
    seed = results->SelectedText();
    slot = results->VersionSlot();
  } else if (child != nullptr) {
    // Notes and library windows: their pane's selection.
    if (auto* pane = child->findChild<QTextEdit*>(QStringLiteral("TextW"))) seed = pane->textCursor().selectedText();
  }
  seed.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  InputCB->setEditText(seed);
  const OptionsDialog* options = m_frame.Options();
  const bool smartSwitch = options ? options->SmartSwitch() : !m_data.settings || m_data.settings->SmartSwitch();
  if (smartSwitch && slot != m_slot) {
    VerCB->setCurrentIndex(slot);
    VerCBChange();
  }
  ShowModal();
}

void FinderDialog::SearchInResults(ResultsWindow& window) {
  m_target = &window;
  if (window.VersionSlot() != m_slot) {
    VerCB->setCurrentIndex(window.VersionSlot());
    VerCBChange();
  }
  m_inResults = true;
  VerCB->setEnabled(false);
  RangeB->setEnabled(false);
  for (QAction* item : VersionItems) item->setEnabled(false);
  const QString selection = window.SelectedText();
  if (!selection.isEmpty()) InputCB->setEditText(selection);
  ShowModal();
}

// ---------------------------------------------------------------- versions

void FinderDialog::SelectVersion(int slot) {
  if (!VerCB->isEnabled()) return;
  VerCB->setCurrentIndex(slot);
  RunCommand(this, [this] { VerCBChange(); });
}

void FinderDialog::VerCBChange() {
  if (VerCB->currentIndex() < 0) return;
  m_slot = VerCB->currentIndex();
  if (size_t(m_slot) < VersionItems.size()) VersionItems[size_t(m_slot)]->setChecked(true);
  m_rangeF->SetVersion(m_slot);
  if (m_listHidden) {
    UpdateCaption();
  } else {
    FillWordList();
  }
}

// ---------------------------------------------------------------- editing

void FinderDialog::AddButClick() {
  const QString query = InputCB->currentText().trimmed();
  InputCB->setEditText(query.isEmpty() ? Edit1->text() : query + QLatin1Char(' ') + Edit1->text());
}

void FinderDialog::NotButClick() {
  const QString query = InputCB->currentText().trimmed();
  if (!query.isEmpty()) InputCB->setEditText(query + QStringLiteral(" ~ "));
}

void FinderDialog::Edit1KeyUp() {
  const QSignalBlocker blocker(WordList);
  if (WordList->count() == 0) return;
  const QString prefix = Edit1->text();
  QListWidgetItem* found = nullptr;
  if (prefix.isEmpty()) {
    found = WordList->item(0);
  } else {
    for (int i = 0; i < WordList->count() && found == nullptr; ++i) {
      if (WordList->item(i)->text().startsWith(prefix, Qt::CaseInsensitive)) found = WordList->item(i);
    }
  }
  if (found == nullptr) {
    WordList->setCurrentRow(-1);
    WordList->clearSelection();
    return;
  }
  WordList->setCurrentItem(found);
  WordList->scrollToItem(found, QAbstractItemView::PositionAtTop);
}

void FinderDialog::HSButClick() {
  m_listHidden = !m_listHidden;
  if (OptionsDialog* options = m_frame.Options()) {
    options->SetShowList(!m_listHidden);
  } else if (m_data.settings) {
    m_data.settings->File().WriteBool("Options", "Show list", !m_listHidden);
  }
  const UiText text(m_data);
  if (m_listHidden) {
    AddBut->hide();
    while (width() > kListHiddenWidth) resize(std::max(kListHiddenWidth, width() - kWidthStep), height());
    HSBut->setText(text.Message(148));
  } else {
    while (width() < kListShownWidth) resize(std::min(kListShownWidth, width() + kWidthStep), height());
    HSBut->setText(text.Message(149));
    FillWordList();
    AddBut->show();
  }
}

void FinderDialog::RangeBClick() {
  m_rangeF->setWindowModality(Qt::ApplicationModal);
  m_rangeF->show();
  m_rangeF->raise();
  m_rangeF->activateWindow();
}

void FinderDialog::keyPressEvent(QKeyEvent* event) {
  // Ctrl+Insert on a word of the list: it goes into the query.
  if (event->key() == Qt::Key_Insert && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
      WordList->currentItem() != nullptr) {
    Edit1->setText(WordList->currentItem()->text());
    Edit1->selectAll();
    AddBut->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool FinderDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == InputCB && key->key() == Qt::Key_PageDown) {
      InputCB->showPopup();
      return true;
    }
    if (key->key() == Qt::Key_Insert && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      // The form sees the key before its controls.
      keyPressEvent(key);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- Find

QString FinderDialog::RangeStatusText() const {
  const UiText text(m_data);
  const QString abbreviation = text.FromBytes(m_data.versions[size_t(m_slot)]->Abbreviation());
  if (m_inResults) return abbreviation + QLatin1Char(' ') + text.Message(127);
  const SearchRange& range = m_rangeF->Range();
  QString status = abbreviation + QStringLiteral(" [") +
                   text.FromBytes(m_data.languages.ShortBookName(range.FirstBook() + 1));
  if (range.LastBook() != range.FirstBook()) {
    status += QStringLiteral(" - ") + text.FromBytes(m_data.languages.ShortBookName(range.LastBook() + 1));
  }
  return status + QLatin1Char(']');
}

void FinderDialog::Button1Click() {
  const UiText text(m_data);
  const std::string input = NormaliseText(text.ToBytes(InputCB->currentText()), true);
  InputCB->setEditText(text.FromBytes(input));
  if (input.empty() || m_data.versions.empty()) {
    ShowPlainMessage(this, text.Message(kNothingFound));
    return;
  }
  const BusyCursor busy;
  QElapsedTimer clock;
  clock.start();
  setWindowTitle(text.Message(125));

  // Search in results: the hits the target holds now.
  const bool inResults = m_inResults && m_target != nullptr;
  std::vector<uint16_t> within;
  if (inResults) within = m_target->State().hits;

  const SearchMode mode = Mode();
  QPointer<ResultsWindow> previousTarget = m_target;
  std::optional<SearchStateSnapshot> snapshot;
  ResultsWindow* target = nullptr;
  if (!NewWinCB->isEnabled() || NewWinCB->isChecked() || m_target == nullptr) {
    target = new ResultsWindow(m_data, m_frame, this, m_slot);
    target->ResetForSearch(m_slot, mode, input);
    QMdiSubWindow* sub = m_frame.AddChild(target);
    sub->setWindowFlags(ResultsWindow::SubWindowFlags());
    sub->resize(target->sizeHint());
    m_target = target;
    if (m_frame.SmartTiling()) m_frame.TileWindows();
    m_newWindow = true;
  } else {
    m_newWindow = false;
    target = m_target;
    snapshot.emplace(target->State(), target->windowTitle().toStdString(), target->StatusText(0).toStdString());
    target->ResetForSearch(m_slot, mode, input);
    target->setWindowTitle(text.Message(126));
  }
  try {
    target->SetStatusText(0, RangeStatusText());
    InputCB->insertItem(0, text.FromBytes(input));
    InputCB->setEditText(text.FromBytes(input));

    SearchRequest request;
    request.input = input;
    request.mode = mode;
    request.range = m_rangeF->Bounds();
    request.withinHits = inResults ? &within : nullptr;
    const SearchOutcome outcome =
        RunSearch(target->State(), *m_data.versions[size_t(m_slot)], m_data.codePage, request);
    if (outcome.modeChanged) SetMode(SearchMode::kAnyWord);

    if (outcome.counts.found) {
      reject();
      target->setWindowTitle(text.Message(129 + int(Mode())) + QLatin1Char(' ') + text.FromBytes(input));
      const qint64 elapsed = clock.elapsed();
      const std::string counts = CountsText(outcome.counts, text.ToBytes(text.Message(142)),
                                            text.ToBytes(text.Message(141)));
      target->SetStatusText(1, text.FromBytes(counts) + QString::number((elapsed / 1000) % 60) +
                                   QLatin1Char('.') + QString::number((elapsed % 1000) / 100) + QLatin1Char(' ') +
                                   text.Message(132));
      target->ShowHits();
      target->EnableFrameCommands();
      if (snapshot) snapshot->Wipe(false);
      return;
    }
    UpdateCaption();
    if (snapshot) {
      snapshot->Wipe(true);
      target->setWindowTitle(QString::fromStdString(snapshot->caption));
      target->SetStatusText(0, QString::fromStdString(snapshot->statusText));
    } else {
      // The window made for this search goes again.
      m_target = previousTarget;
      if (auto* sub = qobject_cast<QMdiSubWindow*>(target->parentWidget())) {
        sub->close();
      } else {
        target->close();
      }
    }
    ShowPlainMessage(this, text.Message(kNothingFound));
  } catch (...) {
    // The reused window's earlier state is not put back.
    if (snapshot) snapshot->Wipe(false);
    throw;
  }
}

}  // namespace vbl::ui
