/*
 * Builds and runs a modal dialog with four tabs that edits the live settings: check boxes and
 * tiling buttons write through as they toggle, and the two version lists turn their selections
 * into load flags and compare flags. Construction order matters, because loading the stored values
 * fires the same toggle signals as a user's change. Font and colour choices go into the settings
 * first and then to RefreshWindows, which has the frame's children draw again. The font dialog's
 * Apply changes a setting just for the length of that redraw.
 */
#include "ui/frame/optionsdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/lang/messagenumbers.h"
#include "ui/app/accessibletext.h"
#include "ui/app/commandguard.h"
#include "ui/app/displayfont.h"
#include "ui/app/highcontrast.h"
#include "ui/app/uitext.h"
#include "ui/frame/modulefontsbox.h"
#include "ui/frame/textwindowport.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/mainwindow.h"

namespace vbl::ui {
namespace {

// A starting size only: the layout's minimum, which grows with longer captions, can make the
// dialog larger.
constexpr int kWidth = 372;
constexpr int kHeight = 256;

QListWidget* MakeToggleList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  // Each click toggles one entry; there is no range selection.
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  return list;
}

// Hands back the pointer it was given, with its own type, so that a widget can be made, named and
// stored in one expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

// CreateComponents has to run first, as the later steps use its widgets. The contrast switch is
// made even before that, because ShowSettings may toggle highContrastBox and so reach
// ApplyHighContrast while the constructor is still running.
OptionsDialog::OptionsDialog(ProgramData& data, MainWindow& frame)
    : QDialog(&frame), m_data(data), m_frame(frame), m_highContrast(std::make_unique<HighContrastSwitch>()) {
  setObjectName(QStringLiteral("OptionsDialog"));
  setWindowTitle(QStringLiteral("Options"));
  setModal(true);
  CreateComponents();
  ApplyLanguage();
  // Connected first: the controls' reading of a stored value (a tiling
  // method outside the items) is the one the program goes on with.
  ConnectOptions();
  ShowSettings();
  FillVersionLists();
}

// Defined here, where HighContrastSwitch is a complete type, as the unique_ptr needs to delete it.
OptionsDialog::~OptionsDialog() = default;

// The option each check box edits.
std::vector<std::pair<QCheckBox*, bool OptionStates::*>> OptionsDialog::OptionBoxes() const {
  // Each pair ties a box to a bool member of OptionStates. ConnectOptions uses the table to write
  // and ShowSettings to read, so a new check box option needs its pair here to be both stored and
  // shown. The tiling method is a number and is handled apart from the table.
  return {{smartTilingBox, &OptionStates::smartTiling},       {saveWindowsBox, &OptionStates::saveWindows},
          {chooseOnStartupBox, &OptionStates::askBeforeLoad}, {newContextBox, &OptionStates::newContext},
          {smartSaveBox, &OptionStates::smartSave},           {smartMovingBox, &OptionStates::smartMove},
          {showWordListBox, &OptionStates::showList},         {smartSwitchBox, &OptionStates::smartSwitch},
          {immediateActionBox, &OptionStates::browseAction},  {shortNamesBox, &OptionStates::shortNames},
          {smartClosingBox, &OptionStates::smartClosing},     {classicTextFilesBox, &OptionStates::classicTextFiles},
          {highContrastBox, &OptionStates::highContrast}};
}

void OptionsDialog::ConnectOptions() {
  for (const auto& [box, option] : OptionBoxes()) {
    // The init capture is needed because C++17 does not let a lambda capture a structured binding
    // by name. The settings are looked up at each toggle, so no reference to them is kept in the
    // connection.
    connect(box, &QCheckBox::toggled, this, [this, option = option](bool on) { m_data.settings->Options().*option = on; });
  }
  // Going from vertical to horizontal toggles two buttons, 0 off and 1 on. Reading checkedId()
  // instead of the signal's id keeps the button that goes off from storing its own number. With no
  // button checked the stored method is -1.
  connect(m_tilingButtons, &QButtonGroup::idToggled, this,
          [this] { m_data.settings->Options().tilingMethod = m_tilingButtons->checkedId(); });
}

// ---- building -------------------------------------------------------------

void OptionsDialog::CreateComponents() {
  // The captions given here are placeholders until ApplyLanguage replaces them; the object names
  // stay the same in every language. Signals are connected at the end, before any stored value is
  // loaded, so the handlers must cope with lists that are still empty or only partly filled.
  auto* layout = new QVBoxLayout(this);
  pages = Named(new QTabWidget(this), "pages");
  layout->addWidget(pages, 1);

  // Tab 0: tiling and saving.
  windowsPage = Named(new QWidget(pages), "windowsPage");
  {
    auto* page = new QVBoxLayout(windowsPage);
    tilingGroup = Named(new QGroupBox(QStringLiteral("Tiling"), windowsPage), "tilingGroup");
    auto* tiling = new QVBoxLayout(tilingGroup);
    smartTilingBox = Named(new QCheckBox(QStringLiteral("&Smart window tiling"), tilingGroup), "smartTilingBox");
    tiling->addWidget(smartTilingBox);
    tilingMethodGroup = Named(new QGroupBox(QStringLiteral("Prefered tiling method"), tilingGroup), "tilingMethodGroup");
    auto* items = new QHBoxLayout(tilingMethodGroup);  // two columns
    m_tilingButtons = new QButtonGroup(this);
    const char* itemNames[] = {"&Vertical", "&Horizontal"};
    for (int i = 0; i < 2; ++i) {
      tilingMethodButtons[size_t(i)] = new QRadioButton(QString::fromLatin1(itemNames[i]), tilingMethodGroup);
      tilingMethodButtons[size_t(i)]->setObjectName(QStringLiteral("tilingMethodButton%1").arg(i));
      // The button ids are the stored method numbers, 0 for vertical and 1 for horizontal, so
      // checkedId() can go into the settings without translation.
      m_tilingButtons->addButton(tilingMethodButtons[size_t(i)], i);
      items->addWidget(tilingMethodButtons[size_t(i)]);
    }
    tiling->addWidget(tilingMethodGroup);
    page->addWidget(tilingGroup);
    savingGroup = Named(new QGroupBox(QStringLiteral("Saving"), windowsPage), "savingGroup");
    auto* saving = new QVBoxLayout(savingGroup);
    saveWindowsBox = Named(new QCheckBox(QStringLiteral("Save &window setup on exit"), savingGroup), "saveWindowsBox");
    saving->addWidget(saveWindowsBox);
    saveWindowsNowButton = Named(new QPushButton(QStringLiteral("Save window setu&p now"), savingGroup), "saveWindowsNowButton");
    saving->addWidget(saveWindowsNowButton, 0, Qt::AlignLeft);
    classicTextFilesBox = Named(new QCheckBox(QStringLiteral("Save copies as code page text with CR LF line ends"), savingGroup),
                                "classicTextFilesBox");
    saving->addWidget(classicTextFilesBox);
    page->addWidget(savingGroup);
    highContrastBox = Named(new QCheckBox(QStringLiteral("Hi&gh-contrast colours"), windowsPage), "highContrastBox");
    page->addWidget(highContrastBox);
    page->addStretch(1);
  }
  pages->addTab(windowsPage, QStringLiteral("Windows"));

  // Tab 1: the two version lists and the Bible font.
  versionsPage = Named(new QWidget(pages), "versionsPage");
  {
    auto* page = new QGridLayout(versionsPage);
    loadVersionsLabel = Named(new QLabel(QStringLiteral("Versions to load on startup:"), versionsPage), "loadVersionsLabel");
    loadVersionsList = MakeToggleList(versionsPage, "loadVersionsList");
    chooseOnStartupBox = Named(new QCheckBox(QStringLiteral("Choose on startup"), versionsPage), "chooseOnStartupBox");
    compareVersionsLabel = Named(new QLabel(QStringLiteral("Versions in compare mode:"), versionsPage), "compareVersionsLabel");
    compareVersionsList = MakeToggleList(versionsPage, "compareVersionsList");
    bibleFontButton = Named(new QPushButton(QStringLiteral("&Font settings"), versionsPage), "bibleFontButton");
    page->addWidget(loadVersionsLabel, 0, 0);
    page->addWidget(loadVersionsList, 1, 0);
    page->addWidget(chooseOnStartupBox, 2, 0);
    page->addWidget(compareVersionsLabel, 0, 1);
    page->addWidget(compareVersionsList, 1, 1);
    wordsOfChristColourButton =
        Named(new QPushButton(QStringLiteral("Words of &Christ colour..."), versionsPage), "wordsOfChristColourButton");
    auto* bibleButtons = new QHBoxLayout;
    bibleButtons->addStretch(1);
    bibleButtons->addWidget(wordsOfChristColourButton);
    bibleButtons->addWidget(bibleFontButton);
    page->addLayout(bibleButtons, 2, 1);
    // Tab goes along the row as it stands, though the font button was made first.
    QWidget::setTabOrder(wordsOfChristColourButton, bibleFontButton);
    moduleFontsBox = new ModuleFontsBox(m_data, versionsPage);
    page->addWidget(moduleFontsBox, 3, 0, 1, 2);
    // ModuleFontsBox has already written the new font when it emits this, so the text windows only
    // need to render again. Results and notes windows get the same call with kBible and can ignore
    // it.
    connect(moduleFontsBox, &ModuleFontsBox::FontsChanged, this, [this] { RefreshWindows(DisplayFont::kBible); });
  }
  pages->addTab(versionsPage, QStringLiteral("Versions"));

  // Tab 2: Finder and search results.
  searchPage = Named(new QWidget(pages), "searchPage");
  {
    auto* page = new QVBoxLayout(searchPage);
    finderGroup = Named(new QGroupBox(QStringLiteral("Finder"), searchPage), "finderGroup");
    auto* finder = new QVBoxLayout(finderGroup);
    showWordListBox = Named(new QCheckBox(QStringLiteral("&Show word list"), finderGroup), "showWordListBox");
    smartSwitchBox = Named(new QCheckBox(QStringLiteral("Smart &version switching"), finderGroup), "smartSwitchBox");
    finder->addWidget(showWordListBox);
    finder->addWidget(smartSwitchBox);
    page->addWidget(finderGroup);
    resultsGroup = Named(new QGroupBox(QStringLiteral("Search results"), searchPage), "resultsGroup");
    auto* results = new QGridLayout(resultsGroup);
    newContextBox = Named(new QCheckBox(QStringLiteral("&Always create new context window"), resultsGroup), "newContextBox");
    resultsFontButton = Named(new QPushButton(QStringLiteral("&Font settings"), resultsGroup), "resultsFontButton");
    highlightColorButton = Named(new QPushButton(QStringLiteral("&Highlight color"), resultsGroup), "highlightColorButton");
    results->addWidget(newContextBox, 0, 0, 1, 2);
    results->addWidget(resultsFontButton, 1, 0);
    results->addWidget(highlightColorButton, 1, 1);
    page->addWidget(resultsGroup);
    page->addStretch(1);
  }
  pages->addTab(searchPage, QStringLiteral("Search"));

  // Tab 3: Browser and notes.
  browserNotesPage = Named(new QWidget(pages), "browserNotesPage");
  {
    auto* page = new QHBoxLayout(browserNotesPage);
    browserGroup = Named(new QGroupBox(QStringLiteral("Browser"), browserNotesPage), "browserGroup");
    auto* browser = new QVBoxLayout(browserGroup);
    immediateActionBox = Named(new QCheckBox(QStringLiteral("&Immediate action"), browserGroup), "immediateActionBox");
    shortNamesBox = Named(new QCheckBox(QStringLiteral("&Use short book names"), browserGroup), "shortNamesBox");
    smartClosingBox = Named(new QCheckBox(QStringLiteral("&Smart closing"), browserGroup), "smartClosingBox");
    browser->addWidget(immediateActionBox);
    browser->addWidget(shortNamesBox);
    browser->addWidget(smartClosingBox);
    browser->addStretch(1);
    page->addWidget(browserGroup);
    notesGroup = Named(new QGroupBox(QStringLiteral("Notes"), browserNotesPage), "notesGroup");
    auto* notes = new QVBoxLayout(notesGroup);
    smartSaveBox = Named(new QCheckBox(QStringLiteral("&Smart save"), notesGroup), "smartSaveBox");
    smartMovingBox = Named(new QCheckBox(QStringLiteral("Start in s&mart moving mode"), notesGroup), "smartMovingBox");
    notesFontButton = Named(new QPushButton(QStringLiteral("&Font settings"), notesGroup), "notesFontButton");
    notes->addWidget(smartSaveBox);
    notes->addWidget(smartMovingBox);
    notes->addStretch(1);
    notes->addWidget(notesFontButton, 0, Qt::AlignLeft);
    page->addWidget(notesGroup);
  }
  pages->addTab(browserNotesPage, QStringLiteral("Browser / Notes"));

  // The bottom strip.
  auto* strip = new QHBoxLayout;
  strip->addStretch(1);
  okButton = Named(new QPushButton(QStringLiteral("OK"), this), "okButton");
  okButton->setDefault(true);
  cancelButton = Named(new QPushButton(QStringLiteral("Cancel"), this), "cancelButton");
  helpButton = Named(new QPushButton(QStringLiteral("&Help"), this), "helpButton");
  strip->addWidget(okButton);
  strip->addWidget(cancelButton);
  strip->addWidget(helpButton);
  layout->addLayout(strip);
  resize(kWidth, kHeight);

  // Handlers. Cancel, like OK, only closes: every change is live already.
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(helpButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { ShowHelp(); }); });
  // A click also emits toggled, and does so before clicked, so the new method is already in the
  // settings when this handler tiles. idClicked is used because setting the button from code must
  // not rearrange the windows.
  connect(m_tilingButtons, &QButtonGroup::idClicked, this, [this] { RunCommand(this, [this] { OnTilingMethodClicked(); }); });
  connect(saveWindowsNowButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { SaveWindowSetup(); }); });
  // Selection changes made by code arrive here too, so the handler also runs while
  // FillVersionLists is still adding rows. KeepOneSelected comes first so that TakeLoadFlags reads
  // the corrected selection.
  connect(loadVersionsList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection&, const QItemSelection& deselected) {
            KeepOneSelected(loadVersionsList, deselected);
            TakeLoadFlags();
          });
  connect(compareVersionsList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection&, const QItemSelection& deselected) {
            // Selecting the last row again inside KeepOneSelected emits this signal a second time.
            // The nested call stops here, and the outer one goes on to store the flags and render
            // once, with the final selection.
            if (m_reselecting) return;
            KeepOneSelected(compareVersionsList, deselected);
            RunCommand(this, [this] { OnCompareVersionsClicked(); });
          });
  // Connected to clicked, which setChecked does not emit, so loading the stored values in
  // ShowSettings does not look like a user's action. The same holds for the two browser options
  // below.
  connect(showWordListBox, &QCheckBox::clicked, this, &OptionsDialog::ShowListClicked);
  connect(immediateActionBox, &QCheckBox::clicked, this, [this] { RunCommand(this, [this] { OnImmediateActionClicked(); }); });
  connect(shortNamesBox, &QCheckBox::clicked, this, &OptionsDialog::ShortNamesClicked);
  connect(bibleFontButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { ChooseFont(DisplayFont::kBible); }); });
  connect(wordsOfChristColourButton, &QPushButton::clicked, this,
          [this] { RunCommand(this, [this] { ChooseWordsOfChristColour(); }); });
  connect(resultsFontButton, &QPushButton::clicked, this,
          [this] { RunCommand(this, [this] { ChooseFont(DisplayFont::kResults); }); });
  connect(notesFontButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { ChooseFont(DisplayFont::kNotes); }); });
  connect(highlightColorButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { ChooseHighlightColor(); }); });
  // Uses toggled, unlike the boxes above, so that a stored high-contrast option takes effect as
  // soon as ShowSettings checks the box, without a click.
  connect(highContrastBox, &QCheckBox::toggled, this, [this](bool on) { RunCommand(this, [this, on] { ApplyHighContrast(on); }); });
}

// Can run again whenever the language changes, since it only replaces texts on existing widgets.
// The entries of the two version lists are module titles, not messages, and are left alone.
void OptionsDialog::ApplyLanguage() {
  const UiText text(m_data);
  setWindowTitle(text.Message(message::kOptions));
  pages->setTabText(0, text.Message(message::kWindowsTab));
  pages->setTabText(1, text.Message(message::kVersionsTab));
  pages->setTabText(2, text.Message(message::kSearchTab));
  // The caption is joined from two messages, which gives "Browser / Notes" in English; the two
  // group boxes on the page use the same messages singly.
  pages->setTabText(3, text.Message(message::kBrowser) + QStringLiteral(" / ") + text.Message(message::kNotesGroup));
  tilingGroup->setTitle(text.Message(message::kTilingGroup));
  savingGroup->setTitle(text.Message(message::kSavingGroup));
  finderGroup->setTitle(text.Message(message::kFinderGroup));
  resultsGroup->setTitle(text.Message(message::kSearchResults));
  browserGroup->setTitle(text.Message(message::kBrowser));
  notesGroup->setTitle(text.Message(message::kNotesGroup));
  smartTilingBox->setText(text.Message(message::kSmartTiling));
  tilingMethodGroup->setTitle(text.Message(message::kTilingMethod));
  tilingMethodButtons[0]->setText(text.Message(message::kTileVertically));
  tilingMethodButtons[1]->setText(text.Message(message::kTileHorizontally));
  saveWindowsBox->setText(text.Message(message::kSaveWindowsOnExit));
  saveWindowsNowButton->setText(text.Message(message::kSaveWindowsNow));
  okButton->setText(text.Message(message::kOk));
  cancelButton->setText(text.Message(message::kCancel));
  helpButton->setText(text.Message(message::kHelpMenu));
  loadVersionsLabel->setText(text.Message(message::kVersionsToLoad));
  compareVersionsLabel->setText(text.Message(message::kVersionsToCompare));
  chooseOnStartupBox->setText(text.Message(message::kChooseOnStartup));
  moduleFontsBox->ApplyLanguage(text);
  for (QPushButton* button : {bibleFontButton, resultsFontButton, notesFontButton}) button->setText(text.Message(message::kFontSettings));
  newContextBox->setText(text.Message(message::kNewContextWindow));
  highlightColorButton->setText(text.Message(message::kHighlightColourButton));
  wordsOfChristColourButton->setText(text.Message(message::kWordsOfChristColour));
  smartSaveBox->setText(text.Message(message::kSmartSave));
  smartMovingBox->setText(text.Message(message::kStartSmartMoving));
  showWordListBox->setText(text.Message(message::kShowWordList));
  smartSwitchBox->setText(text.Message(message::kSmartSwitching));
  immediateActionBox->setText(text.Message(message::kImmediateAction));
  shortNamesBox->setText(text.Message(message::kShortBookNames));
  smartClosingBox->setText(text.Message(message::kSmartClosing));
  classicTextFilesBox->setText(text.Message(message::kClassicTextFiles));
  highContrastBox->setText(text.Message(message::kHighContrast));
  highContrastBox->setToolTip(text.Message(message::kHighContrastHow));
  SetAccessibleText(highContrastBox, text.Message(message::kHighContrast), text.Message(message::kHighContrastHow));
  SetAccessibleText(pages, text.Message(message::kOptionPages));
  TieLabel(loadVersionsLabel, loadVersionsList);
  TieLabel(compareVersionsLabel, compareVersionsList);
}

// Runs at construction and again at each showing, so the controls pick up options that were
// changed elsewhere in the meantime, such as smart tiling set through the frame.
void OptionsDialog::ShowSettings() {
  // The options are copied first: each box writes its value back as it
  // changes.
  const OptionStates options = m_data.settings->Options();
  for (const auto& [box, option] : OptionBoxes()) box->setChecked(options.*option);
  // The stored number may change here: a method of 5 checks button 1, and the toggle writes 1
  // back.
  SetTilingMethod(options.tilingMethod);
  // As after a click, without telling the Browser.
  smartClosingBox->setEnabled(!options.browseAction);
}

// Appends without clearing, so both lists must be empty on entry. Rows follow the order of the
// catalogue and of the loaded versions, and the other methods use the row number as the index into
// them.
void OptionsDialog::FillVersionLists() {
  const UiText text(m_data);
  for (const ModuleHeader& head : m_data.catalogue.Versions()) {
    auto* item = new QListWidgetItem(text.FromBytes(head.title), loadVersionsList);
    item->setSelected(head.loadFlag);
  }
  // Needed although selecting a row already takes the flags: those calls saw a list still being
  // filled, and with no flag set there was no call at all.
  TakeLoadFlags();
  // A run starts with every version in the compare list.
  for (size_t i = 0; i < m_data.versions.size(); ++i) {
    auto* item = new QListWidgetItem(text.FromBytes(m_data.versions[i]->Title()), compareVersionsList);
    item->setSelected(true);
    m_data.settings->SetInCompareList(int(i), true);
  }
}

void OptionsDialog::TakeLoadFlags() {
  std::vector<std::pair<std::string, bool>>& flags = m_data.settings->Options().loadFlags;
  // The flags are rebuilt whole, one for each version in the catalogue, in its order. A version
  // whose row does not exist yet counts as not selected, which happens while FillVersionLists is
  // adding rows.
  flags.clear();
  const auto& versions = m_data.catalogue.Versions();
  for (size_t i = 0; i < versions.size(); ++i) {
    const QListWidgetItem* item = loadVersionsList->item(int(i));
    flags.emplace_back(versions[i].abbreviation, item != nullptr && item->isSelected());
  }
}

void OptionsDialog::showEvent(QShowEvent* event) {
  ShowSettings();
  // Centred on the screen, not over the frame.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // On a 1920 by 1080 screen at the origin, QRect::center() is (959, 539); a dialog of 372 by
    // 256 is moved to (959 - 186, 539 - 128), which is (773, 411).
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  QDialog::showEvent(event);
}

// ---- the options -----------------------------------------------------------------

void OptionsDialog::SetTilingMethod(int method) {
  // A negative method means no preference and leaves both buttons unchecked. Numbers above 1 fall
  // to horizontal, so 0 checks the first button and 1 or 7 the second.
  if (method < 0) {
    // An exclusive group keeps one button checked; clearing needs a pause.
    m_tilingButtons->setExclusive(false);
    for (QRadioButton* item : tilingMethodButtons) item->setChecked(false);
    m_tilingButtons->setExclusive(true);
    return;
  }
  tilingMethodButtons[method > 1 ? 1 : size_t(method)]->setChecked(true);
}

bool OptionsDialog::InCompareList(int slot) const {
  // QListWidget::item() gives null for a row outside the list, so a slot without a loaded version
  // is never in the compare list, whatever the settings hold for it.
  return compareVersionsList->item(slot) != nullptr && m_data.settings->InCompareList(slot);
}

// ---- click handlers --------------------------------------------------------------

void OptionsDialog::KeepOneSelected(QListWidget* list, const QItemSelection& deselected) {
  // Acts only when the change has emptied the selection. If row 2 was the only one selected and is
  // clicked off, `deselected` holds row 2 and it is selected again, so the user cannot clear the
  // list. A list that never had a selection is left as it is.
  if (!list->selectionModel()->selectedIndexes().isEmpty() || deselected.isEmpty()) return;
  m_reselecting = true;
  list->selectionModel()->select(deselected, QItemSelectionModel::Select);
  m_reselecting = false;
}

void OptionsDialog::OnTilingMethodClicked() {
  // TileWindows reads the preferred method from the settings itself. Clicking the button that is
  // already checked tiles again too, since clicked is emitted without a change.
  if (m_data.settings->SmartTiling()) m_frame.TileWindows();
}

void OptionsDialog::OnCompareVersionsClicked() {
  // Every flag is stored before the first window renders, so no window is drawn from a
  // half-updated compare list.
  for (int i = 0; i < compareVersionsList->count(); ++i) {
    m_data.settings->SetInCompareList(i, compareVersionsList->item(i)->isSelected());
  }
  for (QWidget* child : m_frame.Children()) {
    auto* window = dynamic_cast<TextWindowPort*>(child);
    // Windows outside compare mode show a single version and need no redraw; one that is being
    // destroyed must not be rendered.
    if (window != nullptr && !window->IsDestroying() && window->CompareMode()) window->Render();
  }
}

void OptionsDialog::OnImmediateActionClicked() {
  // Disabling keeps the box's check mark and its stored option, so smart closing comes back as it
  // was when immediate action is turned off.
  smartClosingBox->setEnabled(!immediateActionBox->isChecked());
  emit BrowseActionClicked(immediateActionBox->isChecked());
}

void OptionsDialog::ShowHelp() {
  // Tab indexes count from 0 and the help topics from 1: the Versions tab, index 1, opens
  // "Options2".
  m_frame.ShowHelp(QStringLiteral("Options%1").arg(pages->currentIndex() + 1));
}

void OptionsDialog::SaveWindowSetup() {
  // A handler, when one is set, takes over the whole job; the steps below are the fallback that
  // stores just the main window and the Browser.
  if (m_windowSetupSave) {
    m_windowSetupSave();
    return;
  }
  const bool maximized = m_frame.isMaximized();
  m_data.settings->WriteMaximized(maximized);
  // The bounds of a maximised window are those of the screen area, so they are not written and the
  // last normal bounds stay stored.
  if (!maximized) {
    const QRect bounds = m_frame.geometry();
    m_data.settings->WriteMainBounds(WindowBounds{bounds.top(), bounds.left(), bounds.width(), bounds.height()});
  }
  // The cast gives null both for no Browser and for a widget of another class, and then nothing is
  // saved for it.
  if (auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser())) browser->SaveSetup(*m_data.settings);
}

// ---- fonts and colour ------------------------------------------------------------

FontSetting& OptionsDialog::FontFor(DisplayFont font) {
  // Returns a reference into the settings, not a copy: assigning to it changes the font the whole
  // program uses. Any font that is neither kBible nor kResults is taken as the notes font.
  const size_t index = font == DisplayFont::kBible ? 0 : font == DisplayFont::kResults ? 1 : 2;
  Settings& settings = *m_data.settings;
  return index == 0 ? settings.BibleFont() : index == 1 ? settings.ResultFont() : settings.NotesFont();
}

void OptionsDialog::RefreshWindows(DisplayFont font) {
  for (QWidget* child : m_frame.Children()) {
    // Text windows are tested first because they are drawn through Render and only the Bible font
    // concerns them; for the other two fonts they are passed over. The remaining children get
    // RefreshDisplay for every font and decide for themselves whether they use it.
    if (auto* text = dynamic_cast<TextWindowPort*>(child)) {
      if (font == DisplayFont::kBible && !text->IsDestroying()) text->Render();
    } else if (auto* form = dynamic_cast<MdiChild*>(child)) {
      form->RefreshDisplay(font);
    }
  }
}

void OptionsDialog::MakeFontDialog() {
  // Made at the first use and then kept, so the Apply button is added and connected once.
  if (fontDialog != nullptr) return;
  // The font dialog is Qt's own, so that it lists only the fonts that exist,
  // with an Apply button added to its buttons.
  fontDialog = Named(new QFontDialog(this), "fontDialog");
  fontDialog->setOption(QFontDialog::DontUseNativeDialog);
  if (auto* buttons = fontDialog->findChild<QDialogButtonBox*>()) {
    fontApplyButton = buttons->addButton(QDialogButtonBox::Apply);
    fontApplyButton->setObjectName(QStringLiteral("fontApplyButton"));
    connect(fontApplyButton, &QPushButton::clicked, this, [this] { RunCommand(fontDialog, [this] { ApplyChosenFont(); }); });
  }
}

void OptionsDialog::MakeColorDialog() {
  // One dialog serves both the highlight colour and the words of Christ, so each caller must set
  // the current colour before running it.
  if (colorDialog != nullptr) return;
  colorDialog = Named(new QColorDialog(this), "colorDialog");
  colorDialog->setOption(QColorDialog::DontUseNativeDialog);  // solid colours: no alpha channel
}

void OptionsDialog::ChooseFont(DisplayFont font) {
  MakeFontDialog();
  FontSetting& setting = FontFor(font);
  m_fontEdited = font;
  // The dialog lists the installed families, so it is given the family the
  // name resolves to ("Times New Roman" is found as a metric twin).
  QFont shown = FontOf(setting, m_data.codePage);
  shown.setFamily(QFontInfo(shown).family());
  // Kept for ChosenFont, which compares the dialog's family with the resolved one to tell whether
  // the user picked another. Both must be set before exec(), since Apply calls ChosenFont while
  // the dialog is open.
  m_editedName = setting.name;
  m_shownFamily = shown.family();
  fontDialog->setCurrentFont(shown);
  m_applied = false;
  if (fontDialog->exec() == QDialog::Accepted) {
    setting = ChosenFont();
    if (m_applied) return;
  }
  // OK without Apply shows the new font; Cancel takes back what Apply showed.
  RefreshWindows(font);
}

FontSetting OptionsDialog::ChosenFont() const {
  FontSetting chosen = FontSettingOf(fontDialog->currentFont(), m_data.codePage);
  // An unchanged family keeps the name as the settings had it.
  if (fontDialog->currentFont().family() == m_shownFamily) chosen.name = m_editedName;
  return chosen;
}

void OptionsDialog::ApplyChosenFont() {
  FontSetting& setting = FontFor(m_fontEdited);
  // A copy, because `setting` refers to the live value that the next line overwrites. It is
  // declared before `restore`, so it still exists when the destructor puts it back.
  const FontSetting kept = setting;
  setting = ChosenFont();
  // The windows show the dialog's font; the setting itself stays as it was,
  // also when rendering fails.
  struct Restore {
    FontSetting& setting;
    const FontSetting& kept;
    ~Restore() { setting = kept; }
  } restore{setting, kept};
  RefreshWindows(m_fontEdited);
  // Reached only when every window was redrawn; if rendering throws, the flag keeps its value
  // while the destructor still restores the setting.
  m_applied = true;
}

void OptionsDialog::ChooseHighlightColor() {
  const int32_t current = m_data.settings ? m_data.settings->HighlightColor() : Settings::kDefaultHighlightColor;
  MakeColorDialog();
  colorDialog->setCurrentColor(ColorOfValue(current));
  if (colorDialog->exec() != QDialog::Accepted) return;
  m_data.settings->SetHighlightColor(ValueOfColor(colorDialog->selectedColor()));
  // The highlight colour has no DisplayFont value of its own; results windows take kResults as the
  // sign to redraw for it as well.
  RefreshWindows(DisplayFont::kResults);
}

void OptionsDialog::ApplyHighContrast(bool on) {
  // Apply's result tells whether a redraw is needed. If so, all three fonts are passed, because
  // text windows answer only to kBible, while the other windows answer to the font they use.
  if (!m_highContrast->Apply(on)) return;
  for (const DisplayFont font : {DisplayFont::kBible, DisplayFont::kResults, DisplayFont::kNotes}) RefreshWindows(font);
}

void OptionsDialog::ChooseWordsOfChristColour() {
  // A reference into the live options, so the assignment after the dialog is accepted is all it
  // takes to store the colour. Cancelling returns before it and leaves both the colour and the
  // windows untouched.
  StudyOptions& study = m_data.settings->Options().study;
  MakeColorDialog();
  colorDialog->setCurrentColor(ColorOfValue(study.wordsOfChristColour));
  if (colorDialog->exec() != QDialog::Accepted) return;
  study.wordsOfChristColour = ValueOfColor(colorDialog->selectedColor());
  RefreshWindows(DisplayFont::kBible);
}

}  // namespace vbl::ui
