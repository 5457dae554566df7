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

#include "ui/app/commandguard.h"
#include "ui/app/displayfont.h"
#include "ui/app/uitext.h"
#include "ui/frame/textwindowport.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/mainwindow.h"

namespace vbl::ui {
namespace {

constexpr int kWidth = 372;
constexpr int kHeight = 256;

// The states of a settings file, or of a missing one.
OptionStates StatesFromSettings(const Settings* settings) {
  OptionStates states;
  if (settings == nullptr) return states;
  states.smartTiling = settings->SmartTiling();
  states.tilingMethod = settings->TilingMethod();
  states.saveWindows = settings->SaveWindows();
  states.askBeforeLoad = settings->AskBeforeLoad();
  states.newContext = settings->NewContext();
  states.smartSave = settings->SmartSave();
  states.smartMove = settings->SmartMove();
  states.showList = settings->ShowList();
  states.smartSwitch = settings->SmartSwitch();
  states.browseAction = settings->BrowseAction();
  states.shortNames = settings->ShortNames();
  states.smartClosing = settings->SmartClosing();
  return states;
}

QListWidget* MakeToggleList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  // Each click toggles one entry; there is no range selection.
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  return list;
}

template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

OptionsDialog::OptionsDialog(ProgramData& data, MainWindow& frame) : QDialog(&frame), m_data(data), m_frame(frame) {
  setObjectName(QStringLiteral("OptionF"));
  setWindowTitle(QStringLiteral("Options"));
  setModal(true);
  CreateComponents();
  ApplyLanguage();
  SetStates(StatesFromSettings(m_data.settings.get()));
  FillVersionLists();
}

// ---- building -------------------------------------------------------------

void OptionsDialog::CreateComponents() {
  auto* layout = new QVBoxLayout(this);
  PageControl = Named(new QTabWidget(this), "PageControl");
  layout->addWidget(PageControl, 1);

  // Tab 0: tiling and saving.
  TabSheet1 = Named(new QWidget(PageControl), "TabSheet1");
  {
    auto* page = new QVBoxLayout(TabSheet1);
    Tiling = Named(new QGroupBox(QStringLiteral("Tiling"), TabSheet1), "Tiling");
    auto* tiling = new QVBoxLayout(Tiling);
    AppCB1 = Named(new QCheckBox(QStringLiteral("&Smart window tiling"), Tiling), "AppCB1");
    tiling->addWidget(AppCB1);
    AppRG1 = Named(new QGroupBox(QStringLiteral("Prefered tiling method"), Tiling), "AppRG1");
    auto* items = new QHBoxLayout(AppRG1);  // two columns
    m_tilingGroup = new QButtonGroup(this);
    const char* itemNames[] = {"&Vertical", "&Horizontal"};
    for (int i = 0; i < 2; ++i) {
      AppRG1Items[size_t(i)] = new QRadioButton(QString::fromLatin1(itemNames[i]), AppRG1);
      AppRG1Items[size_t(i)]->setObjectName(QStringLiteral("AppRG1Item%1").arg(i));
      m_tilingGroup->addButton(AppRG1Items[size_t(i)], i);
      items->addWidget(AppRG1Items[size_t(i)]);
    }
    tiling->addWidget(AppRG1);
    page->addWidget(Tiling);
    Saving = Named(new QGroupBox(QStringLiteral("Saving"), TabSheet1), "Saving");
    auto* saving = new QVBoxLayout(Saving);
    AppCB2 = Named(new QCheckBox(QStringLiteral("Save &window setup on exit"), Saving), "AppCB2");
    saving->addWidget(AppCB2);
    AppB1 = Named(new QPushButton(QStringLiteral("Save window setu&p now"), Saving), "AppB1");
    saving->addWidget(AppB1, 0, Qt::AlignLeft);
    page->addWidget(Saving);
    page->addStretch(1);
  }
  PageControl->addTab(TabSheet1, QStringLiteral("Windows"));

  // Tab 1: the two version lists and the Bible font.
  TabSheet2 = Named(new QWidget(PageControl), "TabSheet2");
  {
    auto* page = new QGridLayout(TabSheet2);
    Label2 = Named(new QLabel(QStringLiteral("Versions to load on startup:"), TabSheet2), "Label2");
    VerLoadLB = MakeToggleList(TabSheet2, "VerLoadLB");
    VerCB1 = Named(new QCheckBox(QStringLiteral("Choose on startup"), TabSheet2), "VerCB1");
    Label1 = Named(new QLabel(QStringLiteral("Versions in compare mode:"), TabSheet2), "Label1");
    VerLB = MakeToggleList(TabSheet2, "VerLB");
    FontB1 = Named(new QPushButton(QStringLiteral("&Font settings"), TabSheet2), "FontB1");
    page->addWidget(Label2, 0, 0);
    page->addWidget(VerLoadLB, 1, 0);
    page->addWidget(VerCB1, 2, 0);
    page->addWidget(Label1, 0, 1);
    page->addWidget(VerLB, 1, 1);
    page->addWidget(FontB1, 2, 1, Qt::AlignRight);
  }
  PageControl->addTab(TabSheet2, QStringLiteral("Versions"));

  // Tab 2: Finder and search results.
  TabSheet3 = Named(new QWidget(PageControl), "TabSheet3");
  {
    auto* page = new QVBoxLayout(TabSheet3);
    Finder = Named(new QGroupBox(QStringLiteral("Finder"), TabSheet3), "Finder");
    auto* finder = new QVBoxLayout(Finder);
    FindCB1 = Named(new QCheckBox(QStringLiteral("&Show word list"), Finder), "FindCB1");
    FindCB2 = Named(new QCheckBox(QStringLiteral("Smart &version switching"), Finder), "FindCB2");
    finder->addWidget(FindCB1);
    finder->addWidget(FindCB2);
    page->addWidget(Finder);
    SResults = Named(new QGroupBox(QStringLiteral("Search results"), TabSheet3), "SResults");
    auto* results = new QGridLayout(SResults);
    SearchCB1 = Named(new QCheckBox(QStringLiteral("&Always create new context window"), SResults), "SearchCB1");
    FontB2 = Named(new QPushButton(QStringLiteral("&Font settings"), SResults), "FontB2");
    AppB2 = Named(new QPushButton(QStringLiteral("&Highlight color"), SResults), "AppB2");
    results->addWidget(SearchCB1, 0, 0, 1, 2);
    results->addWidget(FontB2, 1, 0);
    results->addWidget(AppB2, 1, 1);
    page->addWidget(SResults);
    page->addStretch(1);
  }
  PageControl->addTab(TabSheet3, QStringLiteral("Search"));

  // Tab 3: Browser and notes.
  TabSheet5 = Named(new QWidget(PageControl), "TabSheet5");
  {
    auto* page = new QHBoxLayout(TabSheet5);
    Browser = Named(new QGroupBox(QStringLiteral("Browser"), TabSheet5), "Browser");
    auto* browser = new QVBoxLayout(Browser);
    BrowseCB1 = Named(new QCheckBox(QStringLiteral("&Immediate action"), Browser), "BrowseCB1");
    BrowseCB2 = Named(new QCheckBox(QStringLiteral("&Use short book names"), Browser), "BrowseCB2");
    BrowseCB3 = Named(new QCheckBox(QStringLiteral("&Smart closing"), Browser), "BrowseCB3");
    browser->addWidget(BrowseCB1);
    browser->addWidget(BrowseCB2);
    browser->addWidget(BrowseCB3);
    browser->addStretch(1);
    page->addWidget(Browser);
    Notes = Named(new QGroupBox(QStringLiteral("Notes"), TabSheet5), "Notes");
    auto* notes = new QVBoxLayout(Notes);
    NoteCB1 = Named(new QCheckBox(QStringLiteral("&Smart save"), Notes), "NoteCB1");
    NoteCB2 = Named(new QCheckBox(QStringLiteral("Start in s&mart moving mode"), Notes), "NoteCB2");
    Button2 = Named(new QPushButton(QStringLiteral("&Font settings"), Notes), "Button2");
    notes->addWidget(NoteCB1);
    notes->addWidget(NoteCB2);
    notes->addStretch(1);
    notes->addWidget(Button2, 0, Qt::AlignLeft);
    page->addWidget(Notes);
  }
  PageControl->addTab(TabSheet5, QStringLiteral("Browser / Notes"));

  // The bottom strip.
  auto* strip = new QHBoxLayout;
  strip->addStretch(1);
  OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
  HelpBtn = Named(new QPushButton(QStringLiteral("&Help"), this), "HelpBtn");
  strip->addWidget(OKBtn);
  strip->addWidget(CancelBtn);
  strip->addWidget(HelpBtn);
  layout->addLayout(strip);
  resize(kWidth, kHeight);

  // The font dialog is Qt's own, so that it lists only the fonts that exist,
  // with an Apply button added to its buttons.
  FontD = Named(new QFontDialog(this), "FontD");
  FontD->setOption(QFontDialog::DontUseNativeDialog);
  FontDApplyBtn = nullptr;
  if (auto* buttons = FontD->findChild<QDialogButtonBox*>()) {
    FontDApplyBtn = buttons->addButton(QDialogButtonBox::Apply);
    FontDApplyBtn->setObjectName(QStringLiteral("FontDApplyBtn"));
    connect(FontDApplyBtn, &QPushButton::clicked, this, [this] { RunCommand(FontD, [this] { FontDApply(); }); });
  }
  ColorD = Named(new QColorDialog(this), "ColorD");
  ColorD->setOption(QColorDialog::DontUseNativeDialog);  // solid colours: no alpha channel

  // Handlers. Cancel, like OK, only closes: every change is live already.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { HelpBtnClick(); }); });
  connect(m_tilingGroup, &QButtonGroup::idClicked, this, [this] { RunCommand(this, [this] { AppRG1Click(); }); });
  connect(AppB1, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { SaveWindowSetup(); }); });
  connect(VerLoadLB->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection&, const QItemSelection& deselected) { KeepOneSelected(VerLoadLB, deselected); });
  connect(VerLB->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection&, const QItemSelection& deselected) {
            if (m_reselecting) return;
            KeepOneSelected(VerLB, deselected);
            RunCommand(this, [this] { VerLBClick(); });
          });
  connect(FindCB1, &QCheckBox::clicked, this, &OptionsDialog::ShowListClicked);
  connect(BrowseCB1, &QCheckBox::clicked, this, [this] { RunCommand(this, [this] { BrowseCB1Click(); }); });
  connect(BrowseCB2, &QCheckBox::clicked, this, &OptionsDialog::ShortNamesClicked);
  connect(FontB1, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { FontB1Click(DisplayFont::kBible); }); });
  connect(FontB2, &QPushButton::clicked, this,
          [this] { RunCommand(this, [this] { FontB1Click(DisplayFont::kResults); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { FontB1Click(DisplayFont::kNotes); }); });
  connect(AppB2, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { AppB2Click(); }); });
}

void OptionsDialog::ApplyLanguage() {
  const UiText text(m_data);
  setWindowTitle(text.Message(116));
  PageControl->setTabText(0, text.Message(77));
  PageControl->setTabText(1, text.Message(78));
  PageControl->setTabText(2, text.Message(177));
  PageControl->setTabText(3, text.Message(82) + QStringLiteral(" / ") + text.Message(80));
  Tiling->setTitle(text.Message(178));
  Saving->setTitle(text.Message(179));
  Finder->setTitle(text.Message(81));
  SResults->setTitle(text.Message(79));
  Browser->setTitle(text.Message(82));
  Notes->setTitle(text.Message(80));
  AppCB1->setText(text.Message(83));
  AppRG1->setTitle(text.Message(84));
  AppRG1Items[0]->setText(text.Message(85));
  AppRG1Items[1]->setText(text.Message(86));
  AppCB2->setText(text.Message(87));
  AppB1->setText(text.Message(88));
  OKBtn->setText(text.Message(111));
  CancelBtn->setText(text.Message(62));
  HelpBtn->setText(text.Message(7));
  Label2->setText(text.Message(89));
  Label1->setText(text.Message(90));
  VerCB1->setText(text.Message(147));
  for (QPushButton* button : {FontB1, FontB2, Button2}) button->setText(text.Message(91));
  SearchCB1->setText(text.Message(92));
  AppB2->setText(text.Message(93));
  NoteCB1->setText(text.Message(94));
  NoteCB2->setText(text.Message(95));
  FindCB1->setText(text.Message(96));
  FindCB2->setText(text.Message(97));
  BrowseCB1->setText(text.Message(98));
  BrowseCB2->setText(text.Message(99));
  BrowseCB3->setText(text.Message(100));
}

void OptionsDialog::SetStates(const OptionStates& states) {
  AppCB1->setChecked(states.smartTiling);
  SetTilingMethod(states.tilingMethod);
  AppCB2->setChecked(states.saveWindows);
  VerCB1->setChecked(states.askBeforeLoad);
  SearchCB1->setChecked(states.newContext);
  NoteCB1->setChecked(states.smartSave);
  NoteCB2->setChecked(states.smartMove);
  FindCB1->setChecked(states.showList);
  FindCB2->setChecked(states.smartSwitch);
  BrowseCB1->setChecked(states.browseAction);
  BrowseCB2->setChecked(states.shortNames);
  BrowseCB3->setChecked(states.smartClosing);
  // As after a click; the Browser does not exist yet.
  BrowseCB3->setEnabled(!states.browseAction);
}

void OptionsDialog::FillVersionLists() {
  const UiText text(m_data);
  for (const ModuleHeader& head : m_data.catalogue.Versions()) {
    auto* item = new QListWidgetItem(text.FromBytes(head.title), VerLoadLB);
    item->setSelected(head.loadFlag);
  }
  for (const auto& version : m_data.versions) {
    auto* item = new QListWidgetItem(text.FromBytes(version->Title()), VerLB);
    item->setSelected(true);
  }
}

void OptionsDialog::showEvent(QShowEvent* event) {
  // Centred on the screen, not over the frame.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  QDialog::showEvent(event);
}

// ---- the live settings ---------------------------------------------------------

bool OptionsDialog::SmartTiling() const { return AppCB1->isChecked(); }
void OptionsDialog::SetSmartTiling(bool on) { AppCB1->setChecked(on); }
int OptionsDialog::TilingMethod() const { return m_tilingGroup->checkedId(); }

void OptionsDialog::SetTilingMethod(int method) {
  if (method < 0) {
    // An exclusive group keeps one button checked; clearing needs a pause.
    m_tilingGroup->setExclusive(false);
    for (QRadioButton* item : AppRG1Items) item->setChecked(false);
    m_tilingGroup->setExclusive(true);
    return;
  }
  AppRG1Items[method > 1 ? 1 : size_t(method)]->setChecked(true);
}

bool OptionsDialog::SaveWindows() const { return AppCB2->isChecked(); }
bool OptionsDialog::AskBeforeLoad() const { return VerCB1->isChecked(); }
bool OptionsDialog::NewContext() const { return SearchCB1->isChecked(); }
bool OptionsDialog::SmartSave() const { return NoteCB1->isChecked(); }
bool OptionsDialog::SmartMove() const { return NoteCB2->isChecked(); }
bool OptionsDialog::ShowList() const { return FindCB1->isChecked(); }
void OptionsDialog::SetShowList(bool on) { FindCB1->setChecked(on); }
bool OptionsDialog::SmartSwitch() const { return FindCB2->isChecked(); }
bool OptionsDialog::BrowseAction() const { return BrowseCB1->isChecked(); }
bool OptionsDialog::ShortNames() const { return BrowseCB2->isChecked(); }
bool OptionsDialog::SmartClosing() const { return BrowseCB3->isChecked(); }

bool OptionsDialog::InCompareList(int slot) const {
  const QListWidgetItem* item = VerLB->item(slot);
  return item != nullptr && item->isSelected();
}

OptionStates OptionsDialog::States() const {
  OptionStates states;
  states.smartTiling = SmartTiling();
  states.tilingMethod = TilingMethod();
  states.saveWindows = SaveWindows();
  states.newContext = NewContext();
  states.smartSave = SmartSave();
  states.smartMove = SmartMove();
  states.showList = ShowList();
  states.smartSwitch = SmartSwitch();
  states.browseAction = BrowseAction();
  states.shortNames = ShortNames();
  states.smartClosing = SmartClosing();
  states.askBeforeLoad = AskBeforeLoad();
  const auto& versions = m_data.catalogue.Versions();
  for (size_t i = 0; i < versions.size(); ++i) {
    const QListWidgetItem* item = VerLoadLB->item(int(i));
    states.loadFlags.emplace_back(versions[i].abbreviation, item != nullptr && item->isSelected());
  }
  return states;
}

// ---- click handlers --------------------------------------------------------------

void OptionsDialog::KeepOneSelected(QListWidget* list, const QItemSelection& deselected) {
  if (!list->selectionModel()->selectedIndexes().isEmpty() || deselected.isEmpty()) return;
  m_reselecting = true;
  list->selectionModel()->select(deselected, QItemSelectionModel::Select);
  m_reselecting = false;
}

void OptionsDialog::AppRG1Click() {
  if (SmartTiling()) m_frame.TileWindows();
}

void OptionsDialog::VerLBClick() {
  for (QWidget* child : m_frame.Children()) {
    auto* window = dynamic_cast<TextWindowPort*>(child);
    if (window != nullptr && !window->IsDestroying() && window->CompareMode()) window->SBChange();
  }
}

void OptionsDialog::BrowseCB1Click() {
  BrowseCB3->setEnabled(!BrowseCB1->isChecked());
  emit BrowseActionClicked(BrowseCB1->isChecked());
}

void OptionsDialog::HelpBtnClick() {
  m_frame.ShowHelp(QStringLiteral("Options%1").arg(PageControl->currentIndex() + 1));
}

void OptionsDialog::SaveWindowSetup() {
  if (m_windowSetupSave) {
    m_windowSetupSave();
    return;
  }
  if (!m_data.settings) return;
  const bool maximized = m_frame.isMaximized();
  m_data.settings->WriteMaximized(maximized);
  if (!maximized) {
    const QRect bounds = m_frame.geometry();
    m_data.settings->WriteMainBounds(WindowBounds{bounds.top(), bounds.left(), bounds.width(), bounds.height()});
  }
  if (auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser())) browser->SaveSetup(*m_data.settings);
}

// ---- fonts and colour ------------------------------------------------------------

FontSetting& OptionsDialog::FontFor(DisplayFont font) {
  const size_t index = font == DisplayFont::kBible ? 0 : font == DisplayFont::kResults ? 1 : 2;
  if (!m_data.settings) return m_fallbackFonts[index];
  Settings& settings = *m_data.settings;
  return index == 0 ? settings.BibleFont() : index == 1 ? settings.ResultFont() : settings.NotesFont();
}

void OptionsDialog::RefreshWindows(DisplayFont font) {
  for (QWidget* child : m_frame.Children()) {
    if (auto* text = dynamic_cast<TextWindowPort*>(child)) {
      if (font == DisplayFont::kBible && !text->IsDestroying()) text->SBChange();
    } else if (auto* form = dynamic_cast<MdiChild*>(child)) {
      form->RefreshDisplay(font);
    }
  }
}

void OptionsDialog::FontB1Click(DisplayFont font) {
  FontSetting& setting = FontFor(font);
  m_fontEdited = font;
  // The dialog lists the installed families, so it is given the family the
  // name resolves to ("Times New Roman" is found as a metric twin).
  QFont shown = FontOf(setting, m_data.codePage);
  shown.setFamily(QFontInfo(shown).family());
  m_editedName = setting.name;
  m_shownFamily = shown.family();
  FontD->setCurrentFont(shown);
  m_applied = false;
  if (FontD->exec() == QDialog::Accepted) {
    setting = ChosenFont();
    if (m_applied) return;
  }
  // OK without Apply shows the new font; Cancel takes back what Apply showed.
  RefreshWindows(font);
}

FontSetting OptionsDialog::ChosenFont() const {
  FontSetting chosen = FontSettingOf(FontD->currentFont(), m_data.codePage);
  // An unchanged family keeps the name as the settings had it.
  if (FontD->currentFont().family() == m_shownFamily) chosen.name = m_editedName;
  return chosen;
}

void OptionsDialog::FontDApply() {
  FontSetting& setting = FontFor(m_fontEdited);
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
  m_applied = true;
}

void OptionsDialog::AppB2Click() {
  const int32_t current = m_data.settings ? m_data.settings->HighlightColor() : Settings::kDefaultHighlightColor;
  ColorD->setCurrentColor(ColorOfValue(current));
  if (ColorD->exec() != QDialog::Accepted) return;
  if (m_data.settings) m_data.settings->SetHighlightColor(ValueOfColor(ColorD->selectedColor()));
  RefreshWindows(DisplayFont::kResults);
}

}  // namespace vbl::ui
