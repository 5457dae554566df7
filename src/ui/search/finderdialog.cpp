/*
 * Lets the user put a query together and run it into a results window. A version has one index in
 * the loaded list, the version box and the popup's items, and m_slot holds the current one. Each
 * showing goes through showEvent, which fills the word list if that is still due and picks the
 * results window a search may reuse. StartSearch turns the query into the version's text form,
 * resets a new or reused window, has the engine fill its state, and closes the dialog and draws
 * the hits, or undoes the change when nothing was found.
 */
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
#include <optional>

#include "core/lang/messagenumbers.h"
#include "core/search/normalisetext.h"
#include "core/search/runsearch.h"
#include "core/search/searchstatesnapshot.h"
#include "ui/app/accessibletext.h"
#include "ui/app/busycursor.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/mdichild.h"
#include "ui/frame/optionsdialog.h"
#include "ui/search/searchrangedialog.h"
#include "ui/search/resultswindow.h"
#include "ui/views/textwindow.h"
#include "ui/views/richtextview.h"

namespace vbl::ui {
namespace {

// Pixels by which ToggleWordList widens or narrows the dialog at a time. The two widths, 497 and
// 332, are 165 apart: sixteen full steps and a last one of 5, which the min and max there cut to
// size.
constexpr int kWidthStep = 10;

// What the Finder starts with from `child`: the selection of its text pane,
// line breaks as "\r\n" whichever way the window gives them.
QString SeedOf(QWidget* child) {
  // The cast gives null for no child as well as for a child that is no MdiChild, so both give an
  // empty seed.
  const auto* document = dynamic_cast<const MdiChild*>(child);
  QString seed = document != nullptr ? document->SelectedText().value_or(QString()) : QString();
  // Existing pairs are folded to "\n" first; otherwise the next line would turn "a\r\nb" into
  // "a\r\r\nb".
  seed.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  seed.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return seed;
}

QPushButton* Button(QWidget* parent, const char* name, const QRect& bounds) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(bounds);
  // Buttons in a QDialog are auto-default unless told otherwise, and the focused one would then
  // take Enter from findButton, the default button.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

FinderDialog::FinderDialog(ProgramData& data, MainWindow& frame, QWidget* parent)
    : QDialog(parent), m_data(data), m_frame(frame) {
  setObjectName(QStringLiteral("FinderDialog"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowModality(Qt::ApplicationModal);
  CreateComponents();
  // Key preview: the form sees Ctrl+Insert first, wherever the focus is in it.
  for (QWidget* child : findChildren<QWidget*>()) {
    // findChildren goes down through all levels, so the window() test leaves out what sits in a
    // window of its own, such as versionPopup. The range dialog does not exist yet, so its
    // controls get no filter.
    if (child->window() == this) child->installEventFilter(this);
  }
  m_rangeDialog = new SearchRangeDialog(m_data, this);
  // The range may have changed when its dialog closes, and the caption names the range.
  m_rangeDialog->SetClosedHandler([this] { UpdateCaption(); });
  ApplyCaptions();
  m_inResults = false;
  m_slot = 0;
  setWindowTitle(UiText(m_data).Message(message::kFillingWordList));
  m_wordListPending = true;
  // A change made by code does not emit activated, so this does not run OnVersionChanged.
  versionBox->setCurrentIndex(m_slot);
  resize(kListShownWidth, 238);
  // Centred on the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

FinderDialog::~FinderDialog() = default;

ResultsWindow* FinderDialog::Target() const { return m_target; }

void FinderDialog::CreateComponents() {
  inputBox = new QComboBox(this);
  inputBox->setObjectName(QStringLiteral("inputBox"));
  inputBox->setEditable(true);
  inputBox->setMaxVisibleItems(10);
  // StartSearch adds the queries to the list itself, in their normalised form; the box must not
  // add the raw text on Enter.
  inputBox->setInsertPolicy(QComboBox::NoInsert);
  // The box takes what is typed; the history comes from its list only.
  inputBox->setCompleter(nullptr);
  inputBox->setGeometry(8, 8, 316, 24);

  excludeWordButton = Button(this, "excludeWordButton", {8, 38, 110, 24});
  addWordButton = Button(this, "addWordButton", {294, 38, 30, 24});
  addWordButton->setText(QStringLiteral("<<"));

  modeGroup = new QGroupBox(this);
  modeGroup->setObjectName(QStringLiteral("modeGroup"));
  modeGroup->setGeometry(8, 66, 316, 46);
  auto* modeRow = new QHBoxLayout(modeGroup);
  modeRow->setContentsMargins(6, 2, 6, 2);
  m_modes = new QButtonGroup(this);
  // The loop index becomes the button's id, its place in modeButtons and the offset of its caption
  // in ApplyCaptions. Mode() and SetMode() rely on this order, so a new mode has to be added in
  // all of them.
  for (int i = 0; i < 3; ++i) {
    auto* item = new QRadioButton(modeGroup);
    item->setObjectName(QStringLiteral("modeButton%1").arg(i));
    modeRow->addWidget(item);
    m_modes->addButton(item, i);
    modeButtons.push_back(item);
  }
  modeButtons[0]->setChecked(true);

  versionLabel = new QLabel(this);
  versionLabel->setObjectName(QStringLiteral("versionLabel"));
  versionLabel->setGeometry(8, 120, 76, 22);
  versionBox = new QComboBox(this);
  versionBox->setObjectName(QStringLiteral("versionBox"));
  versionBox->setGeometry(86, 118, 238, 24);
  newWindowBox = new QCheckBox(this);
  newWindowBox->setObjectName(QStringLiteral("newWindowBox"));
  newWindowBox->setGeometry(8, 148, 196, 24);
  rangeButton = Button(this, "rangeButton", {208, 148, 116, 26});
  // Versions in UTF-8 (Greek, Hebrew) can be searched with their marks.
  exactMarksBox = new QCheckBox(this);
  exactMarksBox->setObjectName(QStringLiteral("exactMarksBox"));
  exactMarksBox->setGeometry(8, 176, 316, 22);

  wordListButton = Button(this, "wordListButton", {8, 206, 110, 26});
  helpButton = Button(this, "helpButton", {122, 206, 64, 26});
  cancelButton = Button(this, "cancelButton", {190, 206, 64, 26});
  findButton = Button(this, "findButton", {258, 206, 66, 26});
  findButton->setDefault(true);
  QFont bold = findButton->font();
  bold.setBold(true);
  findButton->setFont(bold);

  wordFilter = new QLineEdit(this);
  wordFilter->setObjectName(QStringLiteral("wordFilter"));
  wordFilter->setGeometry(338, 8, 151, 24);
  wordList = new QListWidget(this);
  wordList->setObjectName(QStringLiteral("wordList"));
  wordList->setGeometry(338, 36, 151, 196);
  wordList->setUniformItemSizes(true);

  // versionPopup: one radio item per loaded version, the form's and the word
  // list's popup menu.
  versionPopup = new QMenu(this);
  auto* group = new QActionGroup(this);
  const UiText text(m_data);
  // The index i is the version slot. versionActions and versionBox are filled in the same order as
  // m_data.versions, which lets OnVersionChanged use one number for all three.
  for (size_t i = 0; i < m_data.versions.size(); ++i) {
    QAction* item = versionPopup->addAction(text.FromBytes(m_data.versions[i]->Title()));
    item->setObjectName(text.FromBytes(m_data.versions[i]->Abbreviation()));
    item->setCheckable(true);
    item->setChecked(i == 0);
    // "Ctrl+10" and later name no key.
    if (i + 1 < 10) item->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(i + 1)));
    // The group makes the items exclusive: checking one clears the one checked before.
    group->addAction(item);
    // Adding the item to the dialog too makes its shortcut work while the popup is closed.
    addAction(item);
    connect(item, &QAction::triggered, this, [this, i] { SelectVersion(int(i)); });
    versionActions.push_back(item);
    versionBox->addItem(text.FromBytes(m_data.versions[i]->Title()));
  }
  setContextMenuPolicy(Qt::CustomContextMenu);
  wordList->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { versionPopup->popup(mapToGlobal(at)); });
  connect(wordList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { versionPopup->popup(wordList->viewport()->mapToGlobal(at)); });

  // The work is kept by value inside the connection, since the click comes long after this
  // function has returned.
  const auto command = [this](QPushButton* button, std::function<void()> run) {
    connect(button, &QPushButton::clicked, this, [this, run = std::move(run)] { RunCommand(this, run); });
  };
  command(findButton, [this] { StartSearch(); });
  command(addWordButton, [this] { AddWord(); });
  command(excludeWordButton, [this] { ExcludeWord(); });
  command(wordListButton, [this] { ToggleWordList(); });
  command(rangeButton, [this] { ShowRangeDialog(); });
  command(helpButton, [this] { m_frame.ShowHelp(QStringLiteral("Finder")); });
  // Cancel, the title bar's close button and a successful search all end in reject(), which emits
  // finished and so runs OnClosed.
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // activated is emitted for a choice by the user only. Code that sets the index has to call
  // OnVersionChanged itself, as FinderCommand, SearchInResults and SelectVersion do.
  connect(versionBox, &QComboBox::activated, this, [this] { RunCommand(this, [this] { OnVersionChanged(); }); });
  connect(m_modes, &QButtonGroup::idClicked, this, [this] { UpdateCaption(); });
  connect(wordList, &QListWidget::currentRowChanged, this, [this](int row) {
    // A click or Enter on the word list: the word goes to the word field.
    if (row >= 0 && !wordList->signalsBlocked()) wordFilter->setText(wordList->item(row)->text());
  });
  // A click on the row that is already current changes no row, so the connection above would miss
  // it.
  connect(wordList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { wordFilter->setText(item->text()); });
  // The first click of the pair has already put the word into wordFilter, which is where AddWord
  // takes it from.
  connect(wordList, &QListWidget::itemDoubleClicked, this, [this] { AddWord(); });
  // textEdited comes from typing and not from setText, so a word copied from the list into the
  // field starts no new look-up.
  connect(wordFilter, &QLineEdit::textEdited, this, [this] { OnWordFilterEdited(); });
  connect(this, &QDialog::finished, this, [this] { OnClosed(); });
}

void FinderDialog::ApplyCaptions() {
  const UiText text(m_data);
  excludeWordButton->setText(text.Message(message::kLogicalNot));
  modeGroup->setTitle(text.Message(message::kFindVersesContaining));
  // The captions of the three modes have consecutive message numbers, in the order of the button
  // ids.
  for (int i = 0; i < 3; ++i) modeButtons[size_t(i)]->setText(text.Message(message::kAnyWordMode + i));
  versionLabel->setText(text.Message(message::kSearchIn));
  newWindowBox->setText(text.Message(message::kCreateNewWindow));
  exactMarksBox->setText(text.Message(message::kMatchMarks));
  helpButton->setText(text.Message(message::kHelpMenu));
  cancelButton->setText(text.Message(message::kCancel));
  rangeButton->setText(text.Message(message::kRangeButton));
  findButton->setText(text.Message(message::kFind));
  wordListButton->setText(text.Message(ListHidden() ? message::kShowList : message::kHideList));
  SetAccessibleText(inputBox, text.Message(message::kWordsToFind));
  SetAccessibleText(inputBox->lineEdit(), text.Message(message::kWordsToFind));
  SetAccessibleText(addWordButton, text.Message(message::kAddWordToQuery));
  TieLabel(versionLabel, versionBox);
  SetAccessibleText(wordFilter, text.Message(message::kWordListFilter));
  SetAccessibleText(wordList, text.Message(message::kWordList));
  NameScrollBars(wordList, text);
}

// The range dialog changes language before UpdateCaption runs, because the caption takes its book
// names from that dialog. A hidden Finder is left alone here: PrepareToShow sets the caption at
// the next showing.
void FinderDialog::ApplyLanguage() {
  ApplyCaptions();
  m_rangeDialog->ApplyLanguage();
  m_rangeDialog->SetVersion(m_slot);
  if (isVisible()) UpdateCaption();
}

SearchMode FinderDialog::Mode() const {
  // checkedId() is -1 when no button is checked; that, like id 0, counts as any word.
  const int id = m_modes->checkedId();
  return id == 1 ? SearchMode::kAllWords : id == 2 ? SearchMode::kPhrase : SearchMode::kAnyWord;
}

void FinderDialog::SetMode(SearchMode mode) { modeButtons[size_t(mode)]->setChecked(true); }

QStringList FinderDialog::History() const {
  QStringList items;
  for (int i = 0; i < inputBox->count(); ++i) items << inputBox->itemText(i);
  return items;
}

// ---------------------------------------------------------------- captions

void FinderDialog::UpdateCaption() {
  const UiText text(m_data);
  // A search in results has a fixed caption that names neither version nor range, since the user
  // can change neither while it lasts.
  if (m_inResults) {
    setWindowTitle(text.Message(message::kSearchInResults));
    return;
  }
  // Without versions there is no slot to read an abbreviation from, so only the bare caption is
  // shown.
  if (m_data.versions.empty()) {
    setWindowTitle(text.Message(message::kSearchCaption));
    return;
  }
  QString caption = text.Message(message::kSearchCaption) + QLatin1Char(' ') +
                    text.FromBytes(m_data.versions[size_t(m_slot)]->Abbreviation()) + QStringLiteral(" - ") +
                    m_rangeDialog->FromText();
  const SearchRange& range = m_rangeDialog->Range();
  // For a range within one book the first name says it all; the second is added only when the
  // books differ.
  if (range.FirstBook() != range.LastBook()) {
    caption += QLatin1Char(' ') + text.Message(message::kRangeTo) + QLatin1Char(' ') + m_rangeDialog->ToText();
  }
  setWindowTitle(caption);
}

void FinderDialog::FillWordList() {
  // Cleared on any fill, so a version change before the first showing saves showEvent the work.
  m_wordListPending = false;
  const UiText text(m_data);
  setWindowTitle(text.Message(message::kFillingWordList));
  wordList->setUpdatesEnabled(false);
  {
    // Keeps row changes during the refill from reaching the handler that copies a row's word into
    // wordFilter.
    const QSignalBlocker blocker(wordList);
    wordList->clear();
    // With no versions loaded, slot 0 is outside the list and the word list stays empty.
    if (size_t(m_slot) < m_data.versions.size()) {
      QStringList words;
      const BibleVersion& version = *m_data.versions[size_t(m_slot)];
      // A version keeps its words in its own encoding, so each is converted to UTF-8 for the list.
      const TextCodec codec(version.Encoding(), m_data.codePage);
      for (const std::string_view word : version.Words()) words << QString::fromStdString(codec.ToUtf8(word));
      wordList->addItems(words);
    }
  }
  wordList->setUpdatesEnabled(true);
  // Replaces the "filling" caption set above. While the dialog is hidden this is left to
  // PrepareToShow.
  if (isVisible()) UpdateCaption();
}

// ---------------------------------------------------------------- showing

void FinderDialog::ShowModal() {
  // A dialog already on screen is only brought to the front. No show event follows, so
  // PrepareToShow does not run and the target stays as it is.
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
  // Filled before PrepareToShow, whose caption is then the one that stays.
  if (m_wordListPending) FillWordList();
  PrepareToShow();
}

void FinderDialog::PrepareToShow() {
  UpdateCaption();
  // Marks can be matched only in a UTF-8 version. Disabling the box does not uncheck it, which is
  // why StartSearch asks for both enabled and checked.
  exactMarksBox->setEnabled(size_t(m_slot) < m_data.versions.size() &&
                            m_data.versions[size_t(m_slot)]->Encoding() == TextEncoding::kUtf8);
  inputBox->setFocus();
  const std::vector<QWidget*> children = m_frame.Children();
  // The active results window is the first choice for reuse. Otherwise the first one among the
  // frame's children is activated and taken, and with none at all the target is null.
  if (auto* active = qobject_cast<ResultsWindow*>(m_frame.ActiveChild()); active != nullptr && !children.empty()) {
    m_target = active;
    newWindowBox->setEnabled(true);
  } else {
    m_target = nullptr;
    for (QWidget* child : children) {
      if (auto* results = qobject_cast<ResultsWindow*>(child)) {
        m_frame.ActivateChild(results);
        m_target = results;
        break;
      }
    }
    // A disabled box means there is nothing to reuse, and StartSearch then makes a new window
    // whatever the check says.
    newWindowBox->setEnabled(m_target != nullptr);
  }
  // The setting may have been changed elsewhere since the last showing, so width, caption and the
  // "<<" button are brought in line with it each time.
  resize(ListHidden() ? kListHiddenWidth : kListShownWidth, height());
  wordListButton->setText(UiText(m_data).Message(ListHidden() ? message::kShowList : message::kHideList));
  addWordButton->setVisible(!ListHidden());
}

// Undoes what SearchInResults switched off, however the dialog was closed. RangeStatusText reads
// m_inResults, so StartSearch has to call it before reject().
void FinderDialog::OnClosed() {
  m_inResults = false;
  versionBox->setEnabled(true);
  rangeButton->setEnabled(true);
  for (QAction* item : versionActions) item->setEnabled(true);
}

void FinderDialog::FinderCommand() {
  // Stays the slot when the active child is neither a text nor a results window.
  int slot = m_slot;
  QWidget* child = m_frame.ActiveChild();
  if (auto* text = qobject_cast<TextWindow*>(child)) {
    slot = text->VersionSlot();
  } else if (auto* results = qobject_cast<ResultsWindow*>(child)) {
    slot = results->VersionSlot();
  }
  // Replaces the old query even when the selection is empty, unlike SearchInResults, which then
  // keeps it.
  inputBox->setEditText(SeedOf(child));
  if (m_data.settings->SmartSwitch() && slot != m_slot) {
    versionBox->setCurrentIndex(slot);
    OnVersionChanged();
  }
  ShowModal();
}

void FinderDialog::SearchInResults(ResultsWindow& window) {
  m_target = &window;
  // Hits are offsets into one version's verses, so the search has to run in the version the window
  // was filled from.
  if (window.VersionSlot() != m_slot) {
    versionBox->setCurrentIndex(window.VersionSlot());
    OnVersionChanged();
  }
  m_inResults = true;
  versionBox->setEnabled(false);
  rangeButton->setEnabled(false);
  for (QAction* item : versionActions) item->setEnabled(false);
  const QString selection = SeedOf(&window);
  if (!selection.isEmpty()) inputBox->setEditText(selection);
  ShowModal();
}

// ---------------------------------------------------------------- versions

void FinderDialog::SelectVersion(int slot) {
  // The box is disabled during a search in results; the version must not move then by way of the
  // popup or a shortcut either.
  if (!versionBox->isEnabled()) return;
  versionBox->setCurrentIndex(slot);
  RunCommand(this, [this] { OnVersionChanged(); });
}

void FinderDialog::OnVersionChanged() {
  // The index is -1 while the box has no entry, and there is no version to switch to.
  if (versionBox->currentIndex() < 0) return;
  m_slot = versionBox->currentIndex();
  // setChecked does not emit triggered, so this does not lead back into SelectVersion.
  if (size_t(m_slot) < versionActions.size()) versionActions[size_t(m_slot)]->setChecked(true);
  m_rangeDialog->SetVersion(m_slot);
  exactMarksBox->setEnabled(m_data.versions[size_t(m_slot)]->Encoding() == TextEncoding::kUtf8);
  // A hidden list is not refilled, as ToggleWordList does that when it is shown again.
  // FillWordList sets the caption itself, so only this branch has to ask for it.
  if (ListHidden()) {
    UpdateCaption();
  } else {
    FillWordList();
  }
}

// ---------------------------------------------------------------- editing

void FinderDialog::AddWord() {
  const QString query = inputBox->currentText().trimmed();
  // One blank joins the parts: a query of " love " and the word "joy" give "love joy". An empty
  // query becomes the word alone, without a blank in front.
  inputBox->setEditText(query.isEmpty() ? wordFilter->text() : query + QLatin1Char(' ') + wordFilter->text());
}

void FinderDialog::ExcludeWord() {
  const QString query = inputBox->currentText().trimmed();
  // From "love" this makes "love ~ ". AddWord then trims it and appends the word: "love ~ hate".
  // An empty query is left alone.
  if (!query.isEmpty()) inputBox->setEditText(query + QStringLiteral(" ~ "));
}

void FinderDialog::OnWordFilterEdited() {
  // Without this, making a row current would run the handler that copies the whole word into
  // wordFilter, over the prefix the user is still typing.
  const QSignalBlocker blocker(wordList);
  if (wordList->count() == 0) return;
  const QString prefix = wordFilter->text();
  QListWidgetItem* found = nullptr;
  if (prefix.isEmpty()) {
    found = wordList->item(0);
  } else {
    // Takes the first match in list order; the loop stops as soon as found is set.
    for (int i = 0; i < wordList->count() && found == nullptr; ++i) {
      if (wordList->item(i)->text().startsWith(prefix, Qt::CaseInsensitive)) found = wordList->item(i);
    }
  }
  if (found == nullptr) {
    // No row stays current, so Ctrl+Insert cannot add a word that does not match what was typed.
    wordList->setCurrentRow(-1);
    wordList->clearSelection();
    return;
  }
  wordList->setCurrentItem(found);
  wordList->scrollToItem(found, QAbstractItemView::PositionAtTop);
}

void FinderDialog::ToggleWordList() {
  // ListHidden() is the opposite of the setting, so storing it flips the setting, and the calls
  // below already tell the new state.
  m_data.settings->Options().showList = ListHidden();
  // The Options dialog's box stays in step.
  if (OptionsDialog* options = m_frame.Options()) options->ShowSettings();
  const UiText text(m_data);
  if (ListHidden()) {
    addWordButton->hide();
    while (width() > kListHiddenWidth) resize(std::max(kListHiddenWidth, width() - kWidthStep), height());
    wordListButton->setText(text.Message(message::kShowList));
  } else {
    while (width() < kListShownWidth) resize(std::min(kListShownWidth, width() + kWidthStep), height());
    wordListButton->setText(text.Message(message::kHideList));
    // The version may have changed while the list was hidden, and OnVersionChanged skips the
    // refill then.
    FillWordList();
    addWordButton->show();
  }
}

void FinderDialog::ShowRangeDialog() {
  // show() returns at once. The new range gets into the caption through the handler set in the
  // constructor, which runs when that dialog closes.
  m_rangeDialog->setWindowModality(Qt::ApplicationModal);
  m_rangeDialog->show();
  m_rangeDialog->raise();
  m_rangeDialog->activateWindow();
}

bool FinderDialog::AddChosenWordOnCtrlInsert(const QKeyEvent* event) {
  // Ctrl+Insert on a word of the list: it goes into the query.
  if (event->key() != Qt::Key_Insert || (event->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier ||
      wordList->currentItem() == nullptr) {
    return false;
  }
  // AddWord reads the word from this field, so it has to be set before the click.
  wordFilter->setText(wordList->currentItem()->text());
  wordFilter->selectAll();
  addWordButton->click();
  return true;
}

// Catches the key when the dialog itself has the focus; for its controls eventFilter has dealt
// with it earlier.
void FinderDialog::keyPressEvent(QKeyEvent* event) {
  if (!AddChosenWordOnCtrlInsert(event)) QDialog::keyPressEvent(event);
}

bool FinderDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Page Down in the query box opens the list of past queries and goes no further.
    if (watched == inputBox && key->key() == Qt::Key_PageDown) {
      inputBox->showPopup();
      return true;
    }
    // The form sees the key before its controls (the word field would copy).
    if (AddChosenWordOnCtrlInsert(key)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- Find

QString FinderDialog::RangeStatusText() const {
  const UiText text(m_data);
  const QString abbreviation = text.FromBytes(m_data.versions[size_t(m_slot)]->Abbreviation());
  if (m_inResults) return abbreviation + QLatin1Char(' ') + text.Message(message::kInResults);
  const SearchRange& range = m_rangeDialog->Range();
  // Books in the range count from 0 and ShortBookName from 1, hence the + 1: a range of books 0 to
  // 1 asks for names 1 and 2. The caller has to make sure that a version is loaded.
  QString status = abbreviation + QStringLiteral(" [") +
                   text.FromBytes(m_data.languages.ShortBookName(range.FirstBook() + 1));
  if (range.LastBook() != range.FirstBook()) {
    status += QStringLiteral(" - ") + text.FromBytes(m_data.languages.ShortBookName(range.LastBook() + 1));
  }
  return status + QLatin1Char(']');
}

void FinderDialog::StartSearch() {
  const UiText text(m_data);
  if (m_data.versions.empty()) {
    ShowPlainMessage(this, text.Message(message::kNothingFound));
    return;
  }
  // The query in the form of the version's texts.
  const BibleVersion& version = *m_data.versions[size_t(m_slot)];
  const bool exactMarks = exactMarksBox->isEnabled() && exactMarksBox->isChecked();
  const SearchTextForm form = SearchTextForm::Of(version, m_data.codePage, exactMarks);
  // The typed text goes from UTF-8 into the version's encoding and is normalised there. It is then
  // converted back, so that the box shows the query that is really searched.
  const std::string input = form.Normalise(form.Codec().FromUtf8(inputBox->currentText().toStdString()), true);
  const QString shownInput = QString::fromStdString(form.Codec().ToUtf8(input));
  inputBox->setEditText(shownInput);
  if (input.empty()) {
    ShowPlainMessage(this, text.Message(message::kNothingFound));
    return;
  }
  const BusyCursor busy;
  QElapsedTimer clock;
  clock.start();
  setWindowTitle(text.Message(message::kFinderSearching));

  // Search in results: the hits the target holds now.
  const bool inResults = m_inResults && m_target != nullptr;
  // A copy, because the window searched within may be the one reused, and its state is reset
  // before the engine runs.
  std::vector<uint16_t> within;
  if (inResults) within = m_target->State().hits;

  const SearchMode mode = Mode();
  // Kept for a search that finds nothing in a window of its own: the target then goes back to this
  // one.
  QPointer<ResultsWindow> previousTarget = m_target;
  std::optional<SearchStateSnapshot> snapshot;
  ResultsWindow* target = nullptr;
  // A new window is made when there is none to reuse, when the user asks for one, or when the
  // target has been deleted since the dialog was shown.
  if (!newWindowBox->isEnabled() || newWindowBox->isChecked() || m_target == nullptr) {
    target = new ResultsWindow(m_data, m_frame, this, m_slot);
    target->ResetForSearch(m_slot, mode, input, form);
    QMdiSubWindow* sub = m_frame.AddChild(target);
    sub->setWindowFlags(ResultsWindow::SubWindowFlags());
    sub->resize(target->sizeHint());
    m_target = target;
    // This moment tiles the way the windows lie now; the preferred method
    // is not read.
    if (m_frame.SmartTiling()) m_frame.TileInCurrentDirection();
    m_newWindow = true;
  } else {
    m_newWindow = false;
    target = m_target;
    // Has to come before the reset and the new caption, as it holds the state, caption and first
    // status text to return to.
    snapshot.emplace(target->State(), target->windowTitle().toStdString(), target->StatusText(0).toStdString());
    target->ResetForSearch(m_slot, mode, input, form);
    target->setWindowTitle(text.Message(message::kResultsSearching));
  }
  try {
    target->SetStatusText(0, RangeStatusText());
    inputBox->insertItem(0, shownInput);
    // Set again after the insertion, so that the field shows this query whichever entry the box
    // holds as current.
    inputBox->setEditText(shownInput);

    SearchRequest request;
    request.input = input;
    request.mode = mode;
    request.range = m_rangeDialog->Bounds();
    // Null lets the engine search without a limit to earlier hits. The pointer is to the local
    // copy, which outlives the call.
    request.withinHits = inResults ? &within : nullptr;
    request.exactMarks = exactMarks;
    const SearchOutcome outcome = RunSearch(target->State(), version, m_data.codePage, request);
    // The engine may report that it changed the mode. The buttons follow, and the caption below is
    // built from Mode(), not from the mode first asked for.
    if (outcome.modeChanged) SetMode(SearchMode::kAnyWord);

    if (outcome.counts.found) {
      reject();
      target->setWindowTitle(text.Message(message::kAnyWordQuery + int(Mode())) + QLatin1Char(' ') + shownInput);
      const qint64 elapsed = clock.elapsed();
      const std::string counts = CountsText(outcome.counts, text.ToBytes(text.Message(message::kWordsCounted)),
                                            text.ToBytes(text.Message(message::kVersesFoundAfter)));
      // The time is cut, not rounded, to tenths: 2345 ms gives 2 and 345 / 100 = 3, shown as
      // "2.3".
      target->SetStatusText(1, text.FromBytes(counts) + QString::number((elapsed / 1000) % 60) +
                                   QLatin1Char('.') + QString::number((elapsed % 1000) / 100) + QLatin1Char(' ') +
                                   text.Message(message::kSeconds));
      target->ShowHits();
      m_frame.Commands().UpdateCommands();
      if (snapshot) snapshot->Wipe(false);
      return;
    }
    UpdateCaption();
    if (snapshot) {
      // The reused window goes back to its earlier hits, with the caption and status text saved
      // before the search.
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
    ShowPlainMessage(this, text.Message(message::kNothingFound));
  } catch (...) {
    // The reused window's earlier state is not put back.
    if (snapshot) snapshot->Wipe(false);
    // Passed on to the caller, which for the Find button is RunCommand.
    throw;
  }
}

}  // namespace vbl::ui
