/*
 * Carries text from the active child window to a destination in three steps: PrepareToShow records
 * source kind, version slot, map and range in members, CopyItems has BuildText make the text, and
 * Deliver passes it on. The style example takes the same path with its own destination, so it
 * shows the work of the code that makes a real copy. The source window is not remembered but
 * looked up again through ActiveSource at each step that needs it, and those steps allow for its
 * being gone. A copy relies on the members that a successful PrepareToShow has set.
 */
#include "ui/copier/copierdialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/base/error.h"
#include "core/copier/copyitems.h"
#include "core/copier/copyrange.h"
#include "core/copier/copytextwriter.h"
#include "core/lang/messagenumbers.h"
#include "core/library/librarybook.h"
#include "core/refs/formatreference.h"
#include "ui/app/accessibletext.h"
#include "ui/app/busycursor.h"
#include "ui/app/commandguard.h"
#include "ui/app/moduledisplay.h"
#include "ui/app/progresswindow.h"
#include "ui/app/uitext.h"
#include "ui/copier/clipboardcommands.h"
#include "ui/copier/copydelivery.h"
#include "ui/frame/copiersource.h"
#include "ui/frame/mdichild.h"
#include "ui/copier/escapepoller.h"
#include "ui/copier/verserangeboxes.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/views/richtextview.h"

namespace vbl::ui {
namespace {

constexpr int kExampleVerses = 7;
constexpr double kExampleIndentPoints = 3.0;
// A copied item takes less time than a read of the clock: the Escape watch
// and the progress bar look at it once per this many items.
constexpr int kItemsPerClockRead = 64;

// Returns 0 when no button is checked, so the result can index the button array or be cast to a
// Destination without a further test.
int CheckedIndex(const auto& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]->isChecked()) return int(i);
  }
  return 0;
}

}  // namespace

CopierDialog::CopierDialog(ProgramData& data, MainWindow& frame)
    : QDialog(&frame), m_data(data), m_frame(frame), m_delivery(data, *this) {
  setObjectName(QStringLiteral("CopierDialog"));
  setWindowTitle(QStringLiteral("Copier"));
  CreateComponents();
  ApplyCaptions();
}

CopierDialog::~CopierDialog() = default;

// The handlers keep references to `data` and `frame`, so both must outlive the connections. The
// two copy handlers ask for the active child when the command fires, not here.
CopierDialog* CopierDialog::Install(ProgramData& data, MainWindow& frame) {
  auto* copier = new CopierDialog(data, frame);
  FrameCommands& commands = frame.Commands();
  commands.OnTriggered(FrameCommand::kCopier, copier, [copier] { copier->Execute(); });
  commands.OnTriggered(FrameCommand::kCopySelection, copier,
                       [&frame] { CopySelection(frame.ActiveChild()); });
  commands.OnTriggered(FrameCommand::kCopyVerse, copier, [&data, &frame] { CopyVerse(data, frame.ActiveChild()); });
  return copier;
}

void CopierDialog::CreateComponents() {
  auto* layout = new QVBoxLayout(this);
  pages = new QStackedWidget(this);
  layout->addWidget(pages);

  // The Bible page: range, destination and style with its example.
  biblePage = new QWidget(pages);
  auto* bible = new QVBoxLayout(biblePage);
  bible->setContentsMargins(0, 0, 0, 0);
  rangeGroup = new VerseRangeBoxes(biblePage);
  bible->addWidget(rangeGroup);

  // Serves both pages: the group pointer and the button array come in by reference, so the lambda
  // fills the members of the page it is called for. The place of a button in the array is its
  // Destination value, so the order must match that enum. Radio buttons exclude one another only
  // within one parent, which lets the two pages keep separate choices.
  const auto destinations = [](QWidget* parent, QGroupBox*& group, std::array<QRadioButton*, 4>& items) {
    group = new QGroupBox(parent);
    auto* row = new QHBoxLayout(group);
    for (QRadioButton*& item : items) {
      item = new QRadioButton(group);
      row->addWidget(item);
    }
    items[0]->setChecked(true);
  };
  destinations(biblePage, destinationGroup, destinationButtons);
  bible->addWidget(destinationGroup);

  styleGroup = new QGroupBox(biblePage);
  auto* style = new QHBoxLayout(styleGroup);
  auto* styleColumn = new QVBoxLayout;
  for (size_t i = 0; i < styleButtons.size(); ++i) {
    // The ampersand makes the digit a shortcut: i = 0 gives "&1", so Alt+1 picks the first style.
    styleButtons[i] = new QRadioButton(QStringLiteral("&%1").arg(i + 1), styleGroup);
    styleColumn->addWidget(styleButtons[i]);
    // setChecked does not emit clicked, so checking the default style below starts no example
    // while footnotesBox and exampleView are still null. With toggled it could.
    connect(styleButtons[i], &QRadioButton::clicked, this, [this] { OnStyleClicked(); });
  }
  styleButtons[0]->setChecked(true);
  footnotesBox = new QCheckBox(styleGroup);
  footnotesBox->setObjectName(QStringLiteral("footnotesBox"));
  styleColumn->addWidget(footnotesBox);
  connect(footnotesBox, &QCheckBox::toggled, this, [this] { ShowExample(); });
  styleColumn->addStretch();
  style->addLayout(styleColumn);
  exampleView = new RichTextView(m_data.codePage, styleGroup);
  exampleView->setObjectName(QStringLiteral("exampleView"));
  exampleView->setReadOnly(true);
  // The example is only there to be looked at, so neither Tab nor a click gives it the focus.
  exampleView->setFocusPolicy(Qt::NoFocus);
  // A scroll bar that is always there keeps the line width the same for short and long examples.
  exampleView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  exampleView->setMinimumSize(360, 170);
  style->addWidget(exampleView, 1);
  bible->addWidget(styleGroup, 1);
  pages->addWidget(biblePage);

  // The dictionary page: topics and destination.
  topicsPage = new QWidget(pages);
  auto* dict = new QVBoxLayout(topicsPage);
  dict->setContentsMargins(0, 0, 0, 0);
  topicsGroup = new QGroupBox(topicsPage);
  auto* topics = new QVBoxLayout(topicsGroup);
  topicList = new QListWidget(topicsGroup);
  topicList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  topics->addWidget(topicList);
  dict->addWidget(topicsGroup, 1);
  destinations(topicsPage, topicDestinationGroup, topicDestinationButtons);
  dict->addWidget(topicDestinationGroup);
  pages->addWidget(topicsPage);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  okButton = new QPushButton(QStringLiteral("Copy"), this);
  okButton->setDefault(true);
  QFont bold = okButton->font();
  bold.setBold(true);
  okButton->setFont(bold);
  closeButton = new QPushButton(this);
  helpButton = new QPushButton(this);
  buttons->addWidget(okButton);
  buttons->addWidget(closeButton);
  buttons->addWidget(helpButton);
  layout->addLayout(buttons);

  // Only the OK button's caption depends on the destination. These handlers run for clicks, not
  // for setChecked, so code that checks a button must call SetOkCaption itself, as Print does.
  for (QRadioButton* item : destinationButtons) connect(item, &QRadioButton::clicked, this, [this] { OnDestinationClicked(); });
  for (QRadioButton* item : topicDestinationButtons) connect(item, &QRadioButton::clicked, this, [this] { OnTopicDestinationClicked(); });
  connect(okButton, &QPushButton::clicked, this, [this] { OnOkClicked(); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(helpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

UiText CopierDialog::Text() const { return UiText(m_data); }

// Called by the constructor and again at each showing, so the captions follow the language that is
// active when the dialog opens.
void CopierDialog::ApplyCaptions() {
  const UiText text = Text();
  rangeGroup->ApplyCaptions(text);
  for (QGroupBox* group : {destinationGroup, topicDestinationGroup}) group->setTitle(text.Message(message::kCopyTo));
  for (const auto* items : {&destinationButtons, &topicDestinationButtons}) {
    // The messages for clipboard, file and printer must have consecutive numbers from kToClipboard
    // on: i = 2 takes kToClipboard + 2 for the printer. The PDF caption has a number of its own
    // and is set apart.
    for (size_t i = 0; i < 3; ++i) (*items)[i]->setText(text.Message(message::kToClipboard + int(i)));
    (*items)[3]->setText(text.Message(message::kToPdfFile));
  }
  styleGroup->setTitle(text.Message(message::kStyleExample));
  footnotesBox->setText(text.Message(message::kCopyFootnotes));
  closeButton->setText(text.Message(message::kClose));
  helpButton->setText(text.Message(message::kHelpMenu));
  topicsGroup->setTitle(text.Message(message::kSelectTopics));
  SetAccessibleText(exampleView, text.Message(message::kStyleExample));
  NameScrollBars(exampleView, text);
  SetAccessibleText(topicList, text.Message(message::kSelectTopics));
  NameScrollBars(topicList, text);
  m_delivery.CaptionFileDialogs(text);
}

// The messages stand in the order of the buttons: with the printer button checked the index is 2
// and the caption is kPrintButton. A new destination needs its entry at the same place in both.
void CopierDialog::SetOkCaption(const std::array<QRadioButton*, 4>& items) {
  static constexpr std::array<int, 4> kMessages = {message::kCopyButton, message::kSave, message::kPrintButton, message::kSavePdf};
  okButton->setText(Text().Message(kMessages[size_t(CheckedIndex(items))]));
}

void CopierDialog::OnDestinationClicked() { SetOkCaption(destinationButtons); }
void CopierDialog::OnTopicDestinationClicked() { SetOkCaption(topicDestinationButtons); }
void CopierDialog::OnStyleClicked() { ShowExample(); }
void CopierDialog::ShowHelp() { m_frame.ShowHelp(QStringLiteral("Copier")); }

int CopierDialog::Style() const { return kFirstCopyStyle + CheckedIndex(styleButtons); }

// Each page has its own row of buttons, so the page on show decides which row counts. Four buttons
// give 0 to 3, so kExample, which is 4, cannot come out of here.
CopierDialog::Destination CopierDialog::ChosenDestination() const {
  const int i = pages->currentWidget() == topicsPage ? CheckedIndex(topicDestinationButtons) : CheckedIndex(destinationButtons);
  return Destination(i);
}

const CopierSource* CopierDialog::ActiveSource() const {
  const auto* child = dynamic_cast<const MdiChild*>(m_frame.ActiveChild());
  return child != nullptr ? child->CopySource() : nullptr;
}

// PrepareToShow stores a map number only after checking that the map exists. Showing topics leaves
// the earlier number in place, so this is meant for the other source kinds.
const VerseMap& CopierDialog::SourceMap() const { return m_data.maps.Map(m_sourceMap); }

QFont CopierDialog::BibleFont() const {
  const FontSetting& setting = m_data.settings->BibleFont();
  QFont font(Text().FromBytes(setting.name));
  // Notes and topics keep the family from the settings. The cast to size_t turns a negative slot
  // into a huge number, so the one comparison covers both ends of the list.
  if ((m_source == SourceKind::kBible || m_source == SourceKind::kResults) &&
      size_t(m_versionSlot) < m_data.versions.size()) {
    const ModuleDisplay display = DisplayOf(*m_data.versions[size_t(m_versionSlot)], m_data);
    if (!display.fontFamily.empty()) font.setFamily(Text().FromBytes(display.fontFamily));
  }
  // Qt accepts only point sizes above zero: a stored size of 0 becomes 1, and 500 becomes 400.
  font.setPointSize(std::clamp(int(setting.size), 1, 400));
  font.setBold(setting.bold);
  font.setItalic(setting.italic);
  font.setUnderline(setting.underline);
  font.setStrikeOut(setting.strikeout);
  return font;
}

bool CopierDialog::SourceRunsRightToLeft() const {
  if (m_source != SourceKind::kBible && m_source != SourceKind::kResults) return false;
  if (size_t(m_versionSlot) >= m_data.versions.size()) return false;
  return DisplayOf(*m_data.versions[size_t(m_versionSlot)], m_data).rightToLeft;
}

// ---- showing -------------------------------------------------------------------

void CopierDialog::Execute() {
  if (PrepareToShow()) exec();
}

// Each case finishes its checks before it writes a member, so a refused source leaves the state of
// the previous showing whole.
bool CopierDialog::PrepareToShow() {
  const CopierSource* source = ActiveSource();
  if (source == nullptr) return false;

  const CopierSource::Kind kind = source->CopierKind();
  // The order of the tests matters: the bounds check guards the indexing, and the map must be
  // known before MapOf is asked for its verse count. A version with an empty map is refused
  // because no range could be chosen in it.
  const auto usableSlot = [this](int slot) {
    return slot >= 0 && size_t(slot) < m_data.versions.size() &&
           m_data.maps.Has(m_data.versions[size_t(slot)]->MapNumber()) &&
           m_data.MapOf(slot).VerseCount() > 0;
  };
  QString captionPart;
  switch (kind) {
    case CopierSource::Kind::kBible:
    case CopierSource::Kind::kResults: {
      const int slot = source->CopierVersionSlot();
      if (!usableSlot(slot)) return false;
      const BibleVersion& version = *m_data.versions[size_t(slot)];
      m_versionSlot = slot;
      m_sourceMap = version.MapNumber();
      if (kind == CopierSource::Kind::kBible) {
        m_source = SourceKind::kBible;
        m_from = version.FirstVerseNumber();
        m_to = version.LastVerseNumber();
        captionPart = source->CopierCaption();
      } else {
        m_source = SourceKind::kResults;
        const std::vector<int> hits = source->CopierVerses();
        // The first and the last hit become the ends of the range, which relies on the hits being
        // in ascending order: hits 5, 90 and 300 offer 5 to 300. Without hits the whole version is
        // offered.
        m_from = hits.empty() ? version.FirstVerseNumber() : hits.front();
        m_to = hits.empty() ? version.LastVerseNumber() : hits.back();
        captionPart = source->CopierCaption();
      }
      break;
    }
    case CopierSource::Kind::kNotes: {
      if (!m_data.maps.Has(0) || m_data.maps.Map(0).VerseCount() == 0) return false;
      m_source = SourceKind::kNotes;
      // Notes belong to no version. Slot 0 is set for the style example, which then shows verses
      // of the first version.
      m_versionSlot = 0;
      m_sourceMap = 0;
      // An empty note list offers the whole of map 0; nothing lies in it.
      const std::vector<int> notes = source->CopierVerses();
      m_from = notes.empty() ? 0 : notes.front();
      m_to = notes.empty() ? SourceMap().LastVerseNumber() : notes.back();
      captionPart = source->CopierCaption();
      break;
    }
    case CopierSource::Kind::kTopics: {
      LibraryBook* book = source->CopierBook();
      if (book == nullptr) return false;
      m_source = SourceKind::kTopics;
      const BusyCursor busy;
      const UiText text = Text();
      // Clearing also drops the selection of an earlier showing, so OK copies nothing until topics
      // are picked. BuildText hands row numbers to CopyTopics, so the rows must stay in the order
      // of book->Topics().
      topicList->clear();
      for (const std::string& topic : book->Topics()) topicList->addItem(text.FromBytes(topic));
      captionPart = source->CopierCaption();
      break;
    }
  }
  const bool topics = m_source == SourceKind::kTopics;
  pages->setCurrentWidget(topics ? topicsPage : biblePage);
  ApplyCaptions();
  // The buttons keep their choice between showings, and this page's choice may differ from the
  // other's, so the caption is worked out anew.
  SetOkCaption(topics ? topicDestinationButtons : destinationButtons);
  setWindowTitle(Text().Message(message::kCopier) + QStringLiteral(" - ") + captionPart);
  if (!topics) {
    // A window may hand over verses its map does not have.
    const int last = SourceMap().LastVerseNumber();
    // With 100 as the last verse, a range of 90 to 130 becomes 90 to 100. std::clamp needs an
    // upper bound not below 0, which is why maps without verses were turned away above.
    m_from = std::clamp(m_from, 0, last);
    m_to = std::clamp(m_to, 0, last);
    rangeGroup->Show(SourceMap(), Text(), m_from, m_to);
    ShowExample();
  }
  return true;
}

// ---- copying -------------------------------------------------------------------------

void CopierDialog::OnOkClicked() {
  RunCommand(this, [this] {
    if (m_source == SourceKind::kTopics) {
      const int selected = int(topicList->selectedItems().size());
      // These bounds only count the selection, for the progress bar: three chosen topics give 0 to
      // 2. Which topics they are is read from the list in BuildText.
      if (selected > 0) CopyItems(0, selected - 1, ChosenDestination());
      return;
    }
    const int start = rangeGroup->From();
    const int end = EffectiveRangeEnd(start, rangeGroup->To());
    // EffectiveRangeEnd may return another end than the one chosen, so the list is set to the end
    // really used. m_from and m_to are stored before the copy starts because PageHeading prints
    // them.
    rangeGroup->ShowTo(end);
    m_from = start;
    m_to = end;
    if (m_source == SourceKind::kBible) {
      CopyItems(start, end, ChosenDestination());
      return;
    }
    const CopierSource* source = ActiveSource();
    if (source == nullptr) return;
    // Results and notes are copied by item, not by verse, so the verse range is first turned into
    // a range of the source's items. When it yields none, nothing is copied and the destination
    // stays untouched.
    if (const auto items = ItemsInRange(source->CopierVerses(), start, end)) {
      CopyItems(items->first, items->second, ChosenDestination());
    }
  });
}

// Topics have no style page, and without a version in the slot there is nothing to show, so the
// view keeps its old text. For notes this shows Bible verses, not notes.
void CopierDialog::ShowExample() {
  if (m_source == SourceKind::kTopics || size_t(m_versionSlot) >= m_data.versions.size()) return;
  RunCommand(this, [this] {
    const int first = m_data.versions[size_t(m_versionSlot)]->FirstVerseNumber();
    // Both ends are included, hence the - 1: from verse 0 the example runs to verse 6, which makes
    // seven.
    CopyItems(first, first + kExampleVerses - 1, Destination::kExample);
  });
}

// What `first` and `last` count depends on the source: verse numbers for a Bible window and the
// example, places in the selection for topics, and the pair from ItemsInRange for results and
// notes. Both ends are included. Errors are not caught here but pass to the RunCommand of the
// caller.
void CopierDialog::CopyItems(int first, int last, Destination destination) {
  const BusyCursor busy;
  // Declared outside the block so that it outlives it: the Escape watch and the wait window are
  // gone before Deliver opens a file or print dialog.
  std::optional<std::string> text;
  {
    // Watching from before the wait window shows: an Escape pressed while it
    // comes up counts too.
    EscapePoller escape(kItemsPerClockRead);
    // Stays null for the example, which is rebuilt at each click on a style and would make a
    // window flash up. The step callback tests for this.
    std::unique_ptr<ProgressWindow> wait;
    if (destination != Destination::kExample) {
      wait = std::make_unique<ProgressWindow>(Text(), this);
      // Items 10 to 14 are five, hence the + 1.
      wait->SetMaximum(last - first + 1);
      wait->show();
      wait->SetText(Text().Message(message::kCopying));
    }
    // The bar follows the items done at the pace of the Escape watch's
    // event passes, not at every item: a repaint per verse made a copy of
    // the whole Bible a hundred times slower than the copy itself.
    int done = 0;
    QElapsedTimer sinceBarMoved;
    sinceBarMoved.start();
    text = BuildText(first, last, destination, [&escape] { return escape.Pressed(); },
                     [&wait, &done, &sinceBarMoved] {
                       ++done;
                       // The cheap tests come first, so the clock is read only at every 64th item:
                       // a copy of 130 items reads it at 64 and 128. The bar moves then only if
                       // the interval has passed since its last move, so it can stop short of the
                       // maximum.
                       if (wait && done % kItemsPerClockRead == 0 &&
                           sinceBarMoved.elapsed() >= EscapePoller::kPassIntervalMs) {
                         wait->SetProgress(done);
                         sinceBarMoved.restart();
                       }
                     });
  }
  // An empty optional, as BuildText returns when the source has gone, ends the copy without
  // touching the clipboard or asking for a file.
  if (text) Deliver(*text, destination);
}

std::optional<std::string> CopierDialog::BuildText(int first, int last, Destination destination,
                                               const std::function<bool()>& cancelled,
                                               const std::function<void()>& step) {
  const CopyControl control{cancelled, step, destination == Destination::kExample, footnotesBox->isChecked()};
  const int style = Style();
  // The example takes this branch whatever the source is, so the switch below deals only with real
  // copies from the other windows. at() throws for a bad slot, and RunCommand then handles that as
  // an error.
  if (destination == Destination::kExample || m_source == SourceKind::kBible) {
    return CopyBibleRange(*m_data.versions.at(size_t(m_versionSlot)), m_data.maps, m_data.languages,
                          m_data.codePage, first, last, style, control);
  }
  const CopierSource* source = ActiveSource();
  if (source == nullptr) return std::nullopt;
  switch (m_source) {
    case SourceKind::kBible:
      break;
    case SourceKind::kResults:
      return CopyHits(*m_data.versions.at(size_t(m_versionSlot)), m_data.maps, m_data.languages,
                      m_data.codePage, source->CopierVerses(), first, last, style, control);
    case SourceKind::kNotes:
      // The note texts are fetched one at a time through the callback. It holds the bare `source`
      // pointer, so the window must live until CopyNotes returns.
      return CopyNotes(m_data.maps.Map(0), m_data.languages, SourceCodec(), source->CopierVerses(),
                       [source](int verse) { return source->CopierNote(verse); }, first, last, style,
                       control);
    case SourceKind::kTopics: {
      LibraryBook* book = source->CopierBook();
      if (book == nullptr) return std::nullopt;
      std::vector<int> selected;
      for (const QListWidgetItem* item : topicList->selectedItems()) selected.push_back(topicList->row(item));
      // selectedItems() promises no order, so the rows are sorted: topics picked as 7, 2, 5 are
      // copied as 2, 5, 7.
      std::sort(selected.begin(), selected.end());
      return CopyTopics(*book, selected, m_data.codePage, control);
    }
  }
  return std::nullopt;
}

// Every path that finds no version or no source keeps the code page, so a codec always comes back.
// The active child is looked up only for notes and topics, since a version's encoding is in the
// program data.
TextCodec CopierDialog::SourceCodec() const {
  TextEncoding encoding = TextEncoding::kCodePage;
  const CopierSource* source =
      m_source == SourceKind::kNotes || m_source == SourceKind::kTopics ? ActiveSource() : nullptr;
  if (m_source == SourceKind::kBible || m_source == SourceKind::kResults) {
    if (size_t(m_versionSlot) < m_data.versions.size()) encoding = m_data.versions[size_t(m_versionSlot)]->Encoding();
  } else if (source && m_source == SourceKind::kNotes) {
    encoding = source->CopierTextEncoding();
  } else if (source && m_source == SourceKind::kTopics && source->CopierBook()) {
    encoding = source->CopierBook()->Encoding();
  }
  return TextCodec(encoding, m_data.codePage);
}

// The text is still bytes in the encoding of its source, so the codec has to go with it on each
// route. Read with the wrong one, letters outside ASCII would come out as other characters.
void CopierDialog::Deliver(const std::string& text, Destination destination) {
  switch (destination) {
    case Destination::kClipboard:
      // QClipboard ends the text as the platform wants; no terminator is put in.
      QApplication::clipboard()->setText(Text().FromStored(text, SourceCodec()));
      break;
    case Destination::kFile:
      m_delivery.SaveToFile(text, SourceCodec());
      break;
    case Destination::kPrinter:
      Print(text);
      break;
    case Destination::kPdf:
      m_delivery.SaveAsPdf(text, PrintedPages());
      break;
    case Destination::kExample:
      LoadExample(text);
      break;
  }
}

std::string CopierDialog::PageHeading() const {
  switch (m_source) {
    case SourceKind::kBible:
    case SourceKind::kResults: {
      if (size_t(m_versionSlot) >= m_data.versions.size()) return {};
      // Uses the range OnOkClicked stored, so the heading names the verses really copied, even
      // when the chosen end was moved.
      return FormatRangeReference(m_from, m_to, SourceMap(), m_data.languages) + ", " +
             m_data.versions[size_t(m_versionSlot)]->Title();
    }
    case SourceKind::kNotes: {
      const CopierSource* source = ActiveSource();
      const std::string range = FormatRangeReference(m_from, m_to, SourceMap(), m_data.languages);
      // The caption is Unicode while the range is in code-page bytes, so it is converted before
      // the two are joined.
      return source ? range + ", " + Text().ToBytes(source->CopierCaption()) : range;
    }
    case SourceKind::kTopics: {
      const CopierSource* source = ActiveSource();
      LibraryBook* book = source ? source->CopierBook() : nullptr;
      return book ? book->Title() : std::string();
    }
  }
  return {};
}

CopyDelivery::Pages CopierDialog::PrintedPages() const {
  const TextCodec codec = SourceCodec();
  // The program's own texts in the form of the copy.
  const auto own = [&codec](const std::string& bytes) { return codec.IsUtf8() ? codec.Page().ToUtf8(bytes) : bytes; };
  const bool bibleText = m_source == SourceKind::kBible || m_source == SourceKind::kResults;
  CopyPageSetup setup{own(PageHeading()), own(Text().ToBytes(Text().Message(message::kPageFooter))), bibleText,
                      SourceRunsRightToLeft()};
  // Notes and articles have no version's direction: each line takes its own.
  setup.directionFromText = !bibleText;
  return {setup, BibleFont(), codec};
}

void CopierDialog::Print(const std::string& text) {
  if (m_delivery.Print(text, PrintedPages())) return;
  // No printer: the PDF file is chosen instead.
  auto& items = m_source == SourceKind::kTopics ? topicDestinationButtons : destinationButtons;
  // Checking a button from code emits no clicked signal, so the OK caption is set by hand. Nothing
  // is saved at this point: the user has to press OK again to get the PDF file.
  items[3]->setChecked(true);
  SetOkCaption(items);
}

void CopierDialog::LoadExample(const std::string& text) {
  QString plain = QString::fromStdString(SourceCodec().ToUtf8(text));
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Holds back repainting until font, text and paragraph format are all in place, so no
  // half-formatted state shows. It must be switched on again at the end, or the view would stay
  // frozen.
  exampleView->setUpdatesEnabled(false);
  exampleView->setFont(BibleFont());
  exampleView->setPlainText(plain);
  // A point is 1/72 inch and the block format wants pixels: at 96 dots per inch, 3 points are 3 *
  // 96 / 72 = 4 pixels.
  const double indent = kExampleIndentPoints * exampleView->logicalDpiX() / 72.0;
  // The hanging indent is at the paragraphs' start: the right edge of a
  // version that runs right to left.
  const bool rightToLeft = SourceRunsRightToLeft();
  QTextBlockFormat format;
  format.setTextIndent(indent);
  if (rightToLeft) {
    format.setLeftMargin(indent);
    format.setLayoutDirection(Qt::RightToLeft);
  } else {
    format.setRightMargin(indent);
  }
  QTextCursor cursor(exampleView->document());
  // Selecting the whole document applies the format to every paragraph. This has to follow
  // setPlainText, which replaces the paragraphs and would lose a format set earlier.
  cursor.select(QTextCursor::Document);
  cursor.mergeBlockFormat(format);
  // Brings the view back to the first verse, wherever the previous example had been scrolled to.
  exampleView->moveCursor(QTextCursor::Start);
  exampleView->setUpdatesEnabled(true);
}

}  // namespace vbl::ui
