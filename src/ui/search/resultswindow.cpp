/*
 * Shows the hits of a search page by page and offers commands on them. The hits in m_state are
 * offsets from the version's first verse number, and the scroll bar's value is the index of the
 * hit at the top of the page, so moving the bar redraws the page from that hit. The caret's line
 * picks the current hit, on which the commands for one verse work. Keys, double clicks and the
 * wheel are caught before the pane handles them and become commands or scroll bar moves. A search
 * calls ResetForSearch, has the state filled and then calls ShowHits.
 */
#include "ui/search/resultswindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/lang/messagenumbers.h"
#include "core/marks/markfile.h"
#include "core/pages/pagebuilder.h"
#include "core/refs/formatreference.h"
#include "core/search/markhittext.h"
#include "ui/app/accessibletext.h"
#include "ui/app/statuspanel.h"
#include "ui/app/commandguard.h"
#include "ui/app/copiedverse.h"
#include "ui/app/labelquestion.h"
#include "ui/app/displayfont.h"
#include "ui/app/moduledisplay.h"
#include "ui/app/uitext.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/textwindowport.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/search/finderdialog.h"
#include "ui/views/studypainter.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {


// Adds an item that is disabled unless the caller says otherwise, since most items need a hit to
// work on. The caption given here lasts only until ApplyCaptions replaces it at the end of the
// constructor.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, QKeySequence shortcut = {},
                 bool enabled = false) {
  QAction* item = menu->addAction(QString::fromUtf8(caption));
  item->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) item->setShortcut(shortcut);
  // Shown in the menu, but matched by ShortcutItem only, so the frame's
  // items with the same keys do not make them ambiguous.
  item->setShortcutContext(Qt::WidgetShortcut);
  item->setEnabled(enabled);
  return item;
}

}  // namespace

ResultsWindow::ResultsWindow(ProgramData& data, MainWindow& frame, FinderDialog* finder, int slot, QWidget* parent)
    : QWidget(parent), m_data(data), m_frame(frame), m_finder(finder) {
  // The slot indexes m_data.versions without a check throughout this class, so it has to be that
  // of a loaded version.
  m_state.versionSlot = slot;
  CreateComponents();
  ApplyCaptions();
}

ResultsWindow::~ResultsWindow() = default;

Qt::WindowFlags ResultsWindow::SubWindowFlags() {
  return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
}

QSize ResultsWindow::sizeHint() const { return {438, 328}; }

void ResultsWindow::CreateComponents() {
  m_textFrame = new QFrame(this);
  m_textFrame->setObjectName(QStringLiteral("textFrame"));
  m_textFrame->setFrameShape(QFrame::Panel);
  m_textFrame->setFrameShadow(QFrame::Sunken);
  m_textView = new VersePane(m_data.codePage, m_textFrame);
  m_textView->setObjectName(QStringLiteral("textView"));
  m_textView->setFrameShape(QFrame::NoFrame);
  m_textView->setFocusPolicy(Qt::ClickFocus);
  m_textView->setFont(FontOf(FontSetting{}, m_data.codePage));
  // The pane's own bar would scroll lines. m_scrollBar beside it counts hits instead, and the pane
  // holds just the page being shown.
  m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_textView->setContextMenuPolicy(Qt::CustomContextMenu);
  m_scrollBar = new QScrollBar(Qt::Vertical, m_textFrame);
  m_scrollBar->setObjectName(QStringLiteral("scrollBar"));
  m_scrollBar->setFixedWidth(13);
  m_scrollBar->setRange(0, 0);
  // The keyboard stays with the pane, whose keys OnPaneKeyPress turns into moves of this bar.
  m_scrollBar->setFocusPolicy(Qt::NoFocus);
  auto* inner = new QHBoxLayout(m_textFrame);
  inner->setContentsMargins(1, 1, 1, 1);
  inner->setSpacing(0);
  inner->addWidget(m_textView, 1);
  inner->addWidget(m_scrollBar);

  m_statusBar = new QStatusBar(this);
  m_statusBar->setObjectName(QStringLiteral("statusBar"));
  m_statusBar->setSizeGripEnabled(false);
  // The first panel takes the searched range; the second, which stretches, takes the counts and
  // the time. FinderDialog::StartSearch writes both.
  const std::array<int, 2> widths = {105, 50};
  for (size_t i = 0; i < m_panels.size(); ++i) {
    m_panels[i] = new StatusPanel(widths[i], m_statusBar);
    m_statusBar->addWidget(m_panels[i], i == 0 ? 0 : 1);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_textFrame, 1);
  layout->addWidget(m_statusBar);
  setFocusProxy(m_textView);

  m_popup = new QMenu(this);
  contextAction = AddItem(m_popup, "contextAction", "Co&ntext of ", QKeySequence(Qt::Key_Return));
  m_popup->addSeparator();
  // This item and closeAction need no hits, so they alone start enabled and are not in HitItems().
  finderAction = AddItem(m_popup, "finderAction", "&Finder", QKeySequence(Qt::CTRL | Qt::Key_F), true);
  searchResultsAction = AddItem(m_popup, "searchResultsAction", "&Search these results", QKeySequence(Qt::CTRL | Qt::Key_R));
  findInDictionaryAction = AddItem(m_popup, "findInDictionaryAction", "Find in &dictionary", QKeySequence(Qt::CTRL | Qt::Key_D));
  labelResultsAction = AddItem(m_popup, "labelResultsAction", "&Label these results...");
  m_popup->addSeparator();
  copySelectionAction = AddItem(m_popup, "copySelectionAction", "&Copy selection", QKeySequence(Qt::CTRL | Qt::Key_Insert));
  copyVerseAction = AddItem(m_popup, "copyVerseAction", "Copy ve&rse", QKeySequence(Qt::CTRL | Qt::Key_C));
  deleteVerseAction = AddItem(m_popup, "deleteVerseAction", "&Delete verse", QKeySequence(Qt::CTRL | Qt::Key_Delete));
  m_popup->addSeparator();
  copierAction = AddItem(m_popup, "copierAction", "Co&pier", QKeySequence(Qt::CTRL | Qt::Key_P));
  m_popup->addSeparator();
  closeAction = AddItem(m_popup, "closeAction", "Close &window", QKeySequence(Qt::CTRL | Qt::Key_F4), true);

  // The work is kept by value inside the connection, because the item is triggered long after this
  // function has returned.
  const auto command = [this](QAction* item, std::function<void()> run) {
    connect(item, &QAction::triggered, this, [this, run = std::move(run)] { RunCommand(this, run); });
  };
  // The frame's items run the commands they share with the frame.
  const auto frameItem = [this, command](QAction* item, FrameCommand target) {
    command(item, [this, target] { m_frame.Commands().Trigger(target); });
  };
  command(contextAction, [this] { ShowContext(); });
  frameItem(finderAction, FrameCommand::kFinder);
  command(searchResultsAction, [this] { SearchThese(); });
  command(labelResultsAction, [this] { AskAndLabelResults(); });
  frameItem(findInDictionaryAction, FrameCommand::kFindInDictionary);
  frameItem(copySelectionAction, FrameCommand::kCopySelection);
  frameItem(copyVerseAction, FrameCommand::kCopyVerse);
  frameItem(deleteVerseAction, FrameCommand::kDeleteVerse);
  frameItem(copierAction, FrameCommand::kCopier);
  connect(closeAction, &QAction::triggered, this, [this] {
    // Inside the frame's MDI area the window to close is the sub-window around this widget;
    // without one the widget closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      sub->close();
    } else {
      close();
    }
  });
  // The items are brought up to date each time the menu opens, as hits, caret and active window
  // may have changed since.
  connect(m_popup, &QMenu::aboutToShow, this, [this] { RunCommand(this, [this] { OnPopupAboutToShow(); }); });
  connect(m_textView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { m_popup->popup(m_textView->viewport()->mapToGlobal(at)); });
  // Any change of the value redraws the page, which is why the key and wheel handling only has to
  // move the bar.
  connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { RunCommand(this, [this] { Render(); }); });
  // Both need the filter: key events come to the pane itself, mouse and wheel events to its
  // viewport.
  m_textView->installEventFilter(this);
  m_textView->viewport()->installEventFilter(this);
  // The hit of the caret is read out as the caret moves on the page.
  connect(m_textView, &QTextEdit::cursorPositionChanged, this, [this] { AnnounceCurrentResult(); });
}

void ResultsWindow::ApplyCaptions() {
  const UiText text(m_data);
  setWindowTitle(text.Message(message::kSearchResults));
  contextAction->setText(text.Message(message::kContextOf));
  finderAction->setText(text.Message(message::kFinderCommand));
  searchResultsAction->setText(text.Message(message::kSearchTheseResults));
  findInDictionaryAction->setText(text.Message(message::kFindInDictionary));
  labelResultsAction->setText(text.Message(message::kLabelResults));
  copySelectionAction->setText(text.Message(message::kCopySelection));
  copyVerseAction->setText(text.Message(message::kCopyVerse));
  deleteVerseAction->setText(text.Message(message::kDeleteVerse));
  copierAction->setText(text.Message(message::kCopierCommand));
  closeAction->setText(text.Message(message::kCloseWindow));
  SetAccessibleText(m_scrollBar, text.Message(message::kPositionScrollBar));
  NameScrollBars(m_textView, text);
  // Sets a name only while there is none. Later the name is that of the current hit, kept by
  // AnnounceCurrentResult.
  if (m_textView->accessibleName().isEmpty()) SetAccessibleText(m_textView, text.Message(message::kVersesFoundPane));
}

void ResultsWindow::ApplyLanguage() {
  ApplyCaptions();
  // The page holds verse references in the program's language, so new captions alone would not do.
  Render();
}

void ResultsWindow::RefreshDisplay(DisplayFont font) {
  if (font == DisplayFont::kResults) Render();
}

void ResultsWindow::ResetForSearch(int slot, SearchMode mode, std::string_view input, const SearchTextForm& form) {
  m_state.ResetForSearch(slot, mode, input, form);
  // These words belong to the old hits by index; left in place, they could be marked in the hits
  // of the new search.
  m_studyWords.clear();
}

// The panel must be a valid index into m_panels; neither this nor SetStatusText checks it.
QString ResultsWindow::StatusText(int panel) const { return m_panels[size_t(panel)]->text(); }

void ResultsWindow::SetStatusText(int panel, const QString& text) { m_panels[size_t(panel)]->setText(text); }

std::optional<QString> ResultsWindow::SelectedText() const {
  // No value means there are no hits; an empty string means there are hits but nothing is
  // selected.
  if (!HasHits()) return std::nullopt;
  // The pane's paragraph separators as line breaks.
  return m_textView->textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

QAbstractScrollArea* ResultsWindow::TextPane() const { return m_textView; }

// ---------------------------------------------------------------- drawing

void ResultsWindow::ShowHits() {
  // Both calls below can emit valueChanged and so draw the page. Blocking them leaves the one
  // Render at the end, which also draws when the value was 0 already and no signal would come.
  const QSignalBlocker blocker(m_scrollBar);
  // The values are hit indexes: five hits give 0 to 4. With no hits the maximum is held at 0
  // instead of -1.
  m_scrollBar->setRange(0, std::max(0, int(m_state.hits.size()) - 1));
  m_scrollBar->setValue(0);
  Render();
}

void ResultsWindow::Render() {
  // DrawPage needs at least one hit. Without any, the pane keeps what it shows, and DeleteVerse
  // clears it by hand.
  if (HasHits()) DrawPage();
  AnnounceCurrentResult();
}

void ResultsWindow::AnnounceCurrentResult() {
  // CurrentResult needs hits, so an empty window gets the general name of the pane instead.
  if (!HasHits()) {
    SetAccessibleText(m_textView, UiText(m_data).Message(message::kVersesFoundPane));
    return;
  }
  const Result result = CurrentResult();
  SetAccessibleText(m_textView, result.reference, SpokenVerse(m_data, m_state.versionSlot, result.verse));
}

SearchTextForm ResultsWindow::Form() const {
  // Built from the setting kept with the state and not from the Finder's box, which the user may
  // have changed since the search. The words are thus marked by the rules they were found by.
  return SearchTextForm::Of(*m_data.versions[size_t(m_state.versionSlot)], m_data.codePage, m_state.exactMarks);
}

std::string ResultsWindow::PageHeader() const {
  const FontSetting& setting = m_data.settings->ResultFont();
  const int32_t highlight = m_data.settings->HighlightColor();
  // The font's name has to be in the same encoding as the page it heads, so it is converted from
  // the code page first.
  const TextEncoding encoding = Form().Codec().Encoding();
  // The results font's size and style, in the version's own family and direction.
  return ResultsPageHeader(
      PageFontFor(PageFont{TextCodec(TextEncoding::kCodePage, m_data.codePage).ToEncoding(setting.name, encoding),
                           PointSizeOf(setting), setting.bold, setting.italic, m_data.codePage.Number(), encoding},
                  DisplayOf(*m_data.versions[size_t(m_state.versionSlot)], m_data), m_data.codePage),
      highlight);
}

std::string ResultsWindow::Paragraph(int position) const {
  const BibleVersion& version = *m_data.versions[size_t(m_state.versionSlot)];
  // A hit counts from the version's first verse: with a first verse number of 1, hit 30 is verse
  // 31. The position has to be a valid index into the hits.
  const int verseNumber = version.FirstVerseNumber() + m_state.hits[size_t(position)];
  const std::string reference =
      FormatReference(verseNumber, m_data.MapOf(m_state.versionSlot), m_data.languages, false);
  const SearchTextForm form = Form();
  // The page is in the form of the version's texts, the reference too.
  return HitParagraph(TextCodec(TextEncoding::kCodePage, m_data.codePage).ToEncoding(reference, form.Codec().Encoding()),
                      MarkHitText(version.ReadVerseText(verseNumber), m_state, form), form.Codec().Encoding());
}

void ResultsWindow::DrawPage() {
  const int count = int(m_state.hits.size());
  // The first hit on the page. With no hits the upper bound would lie below the lower one, which
  // std::clamp does not allow, so callers check HasHits() first.
  const int p = std::clamp(m_scrollBar->value(), 0, count - 1);
  m_textView->setUpdatesEnabled(false);
  // Drawing resumes also when a verse cannot be read.
  const std::unique_ptr<VersePane, void (*)(VersePane*)> resume(m_textView,
                                                             [](VersePane* pane) { pane->setUpdatesEnabled(true); });
  m_textView->clear();
  // Set on each drawing, so that RefreshDisplay has nothing more to do than render after a change
  // of the results font.
  m_textView->setFont(FontOf(m_data.settings->ResultFont(), m_data.codePage));
  const std::string header = PageHeader();
  // The whole page is gathered in body, while paragraph holds the latest verse only.
  std::string body;
  std::string paragraph;
  int k = 0;
  // Adds one hit and tells whether another follows. With 5 hits and a page from hit 3, the first
  // call adds hit 3 and returns true (4 < 5), the second adds hit 4 and returns false. It must not
  // be called again after that, as Paragraph does not check its position.
  const auto addVerse = [&] {
    paragraph = Paragraph(p + k);
    body += paragraph;
    ++k;
    return p + k < count;
  };
  // As many verses as the last page showed, and one more; then one at a
  // time until the pane is full.
  m_textView->Fill(m_scrollBar->pageStep(),
                   {addVerse, [&] { return header + body + "}"; }, [&] { return header + paragraph + "}"; }},
                   Form().Codec().Encoding());
  // Works on the finished document, so it has to follow the filling.
  MarkStudyWordsOnPage(p);
  // The page step: the verses that start on the lines that can be seen.
  m_scrollBar->setPageStep(m_textView->VersePageStep());
  // Back to the top after filling, where the page's first hit stands. The page step set above also
  // serves the next drawing as its first guess.
  m_textView->GoToLine(0);
}

void ResultsWindow::MarkStudyWordsOnPage(int first) {
  // The list runs parallel to the hits, one entry for each. With any other length, as after
  // ResetForSearch has emptied it, nothing is marked.
  if (m_studyWords.size() != m_state.hits.size()) return;
  const BibleVersion& version = *m_data.versions[size_t(m_state.versionSlot)];
  const int32_t value = m_data.settings->HighlightColor();
  // The setting holds red in its lowest byte: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
  const QColor colour(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
  QTextDocument& page = *m_textView->document();
  size_t hit = size_t(first);
  for (QTextBlock block = page.begin(); block.isValid() && hit < m_studyWords.size(); block = block.next()) {
    // A paragraph without a no-break space is not counted as a hit. Skipping it before ++hit keeps
    // the paragraphs and the hits in step.
    if (!block.text().contains(QChar(0xA0))) continue;
    const std::string text = version.ReadVerseText(version.FirstVerseNumber() + m_state.hits[hit]);
    MarkStudyWords(page, block, text, version.Encoding(), m_studyWords[hit], colour);
    ++hit;
  }
}

// Needs at least one hit, which the callers check.
ResultsWindow::Result ResultsWindow::CurrentResult() const {
  // The caret's verse is the last verse start at or above the caret line.
  const int r = m_textView->VerseIndexAt(m_textView->CaretLine());
  const int count = int(m_state.hits.size());
  Result result;
  // The bar gives the top hit and r the verse within the page: with the bar at 20 and the caret in
  // the page's third verse, r is 2 and the position 22. A negative r counts as the first verse,
  // and the clamp keeps the position within the hits.
  result.position = std::clamp(m_scrollBar->value() + std::max(r, 0), 0, count - 1);
  const BibleVersion& version = *m_data.versions[size_t(m_state.versionSlot)];
  result.verse = version.FirstVerseNumber() + m_state.hits[size_t(result.position)];
  result.reference = UiText(m_data).Reference(version.MapNumber(), result.verse);
  return result;
}

// ---------------------------------------------------------------- commands

void ResultsWindow::ShowContext() {
  if (!HasHits()) return;
  const int slot = m_state.versionSlot;
  const int verse = CurrentResult().verse;
  // With this setting each call opens a window of its own, even when the version is already open.
  if (m_data.settings->NewContext()) {
    m_frame.OpenVersionWindow(slot, verse);
    return;
  }
  for (QWidget* child : m_frame.Children()) {
    auto* window = dynamic_cast<TextWindowPort*>(child);
    // Takes the first text window of the same version. One that is being destroyed is passed over,
    // as it could not show the verse for long.
    if (window == nullptr || window->IsDestroying() || window->VersionSlot() != slot) continue;
    window->JumpTo(verse);
    if (auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser())) browser->FollowPositionedWindow(child);
    // A synchronised window takes the others along. The verse is given with its map number, since
    // other versions may count verses differently.
    if (auto* text = qobject_cast<TextWindow*>(child); text != nullptr && text->IsSynchronised()) {
      text->Synchronise(m_data.versions[size_t(slot)]->MapNumber(), verse);
    }
    return;
  }
  // No window has this version open, so one is made as with the new-window setting.
  m_frame.OpenVersionWindow(slot, verse);
}

void ResultsWindow::SearchThese() {
  // The window may have been made without a Finder, and then the command does nothing.
  if (m_finder != nullptr && HasHits()) m_finder->SearchInResults(*this);
}

void ResultsWindow::AskAndLabelResults() {
  if (!HasHits()) return;
  // The menu caption serves as the title of the question, without the "&" that marks its access
  // key.
  const QString name = AskForLabel(this, m_data.marks, UiText(m_data).Message(message::kLabelResults).remove(QLatin1Char('&')),
                                   UiText(m_data).Message(message::kLabelPrompt));
  // An empty name means that no label was chosen.
  if (!name.isEmpty()) LabelResults(name);
}

void ResultsWindow::LabelResults(const QString& label) {
  // Checked before anything is changed, so marks that cannot be saved do not change in memory
  // either.
  if (!m_data.marksFile) throw VblError::InvalidArgument(UiText(m_data).Message(message::kMarksNotSaved).toStdString());
  const BibleVersion& version = *m_data.versions[size_t(m_state.versionSlot)];
  const VerseMap& map = m_data.MapOf(m_state.versionSlot);
  // All changes go into a copy. m_data.marks is replaced only once Save has returned, so an
  // exception on the way leaves the marks as they were.
  MarkSet changed = m_data.marks;
  const std::string name = label.toStdString();
  // A label that exists already keeps its colour; only a new one is given one.
  if (!changed.FindLabel(name)) changed.SetLabel(name, NewLabelColour(changed));
  for (const uint16_t hit : m_state.hits) {
    VerseMark place;
    place.map = version.MapNumber();
    // Marks are stored as places in a verse map, so the version's running verse number is
    // converted first.
    place.verse = map.VerseRefAt(version.FirstVerseNumber() + hit);
    changed.AddLabelTo(place, name);
  }
  m_data.marks = m_data.marksFile->Save(changed);
  emit m_frame.MarksChanged();
}

QString ResultsWindow::CopierCaption() const { return UiText(m_data).Message(message::kSearchResults); }

std::vector<int> ResultsWindow::CopierVerses() const {
  // Turns the hits into full verse numbers, in the order of the hits.
  const int first = m_data.versions[size_t(m_state.versionSlot)]->FirstVerseNumber();
  std::vector<int> verses;
  for (const uint16_t hit : m_state.hits) verses.push_back(first + hit);
  return verses;
}

void ResultsWindow::CopyVerse() {
  // Without a current verse, or when no text comes back for it, the clipboard keeps its content.
  if (const std::optional<SlotVerse> current = CopierCurrentVerse()) {
    if (const std::optional<QString> text = CopiedVerseText(m_data, current->slot, current->verse)) {
      QApplication::clipboard()->setText(*text);
    }
  }
}

std::optional<CopierSource::SlotVerse> ResultsWindow::CopierCurrentVerse() const {
  if (!HasHits()) return std::nullopt;
  return SlotVerse{m_state.versionSlot, CurrentResult().verse};
}

void ResultsWindow::DeleteVerse() {
  if (!HasHits()) return;
  const int position = CurrentResult().position;
  // The verse is taken off this list of hits only; the version's text is not touched.
  m_state.hits.erase(m_state.hits.begin() + position);
  if (HasHits()) {
    // When the bar stood on the last hit, the lower maximum moves it and that alone redraws the
    // page. In the other cases the value stays, so the call to Render is needed.
    m_scrollBar->setMaximum(int(m_state.hits.size()) - 1);
    Render();
    return;
  }
  // The last hit is gone, but the window stays open with the plain caption. Render draws nothing
  // without hits, so the pane has to be cleared here.
  setWindowTitle(UiText(m_data).Message(message::kSearchResults));
  m_scrollBar->setMaximum(0);
  m_textView->clear();
  // LiveCommands is empty from now on, so the frame has to look at its commands again. Deleting an
  // earlier hit does not change them.
  m_frame.Commands().UpdateCommands();
}

// ---------------------------------------------------------------- enabling

std::array<QAction*, 8> ResultsWindow::HitItems() const {
  // The items that need a hit. OnPopupAboutToShow and OnDeactivated switch them together, so a new
  // item of this kind belongs here.
  return {contextAction,   searchResultsAction, findInDictionaryAction, copySelectionAction,
          copyVerseAction, deleteVerseAction,   copierAction,           labelResultsAction};
}

bool ResultsWindow::IsActiveChild() const { return m_frame.ActiveChild() == this; }

// Also run before a key is looked up, because ShortcutItem passes over disabled items and would
// otherwise go by an old state.
void ResultsWindow::OnPopupAboutToShow() {
  const bool on = IsActiveChild() && HasHits();
  for (QAction* item : HitItems()) item->setEnabled(on);
  // CurrentResult is asked only when there are hits; otherwise the caption keeps its last text
  // while the item is off.
  if (on) contextAction->setText(UiText(m_data).Message(message::kContextOf) + QLatin1Char(' ') + CurrentResult().reference);
}

FrameCommandSet ResultsWindow::LiveCommands() const {
  // A closed window offers no commands even if its hits are still there, as the object can outlive
  // its close event.
  if (m_closed || !HasHits()) return {};
  // Show context is the toolbar's, next to the Results menu's item.
  return {FrameCommand::kResultContext, FrameCommand::kSearchResults, FrameCommand::kCopier,
          FrameCommand::kCopySelection, FrameCommand::kCopyVerse,     FrameCommand::kDeleteVerse,
          FrameCommand::kShowContext,   FrameCommand::kLabelResults};
}

void ResultsWindow::OnActivated() { m_textView->setFocus(); }

void ResultsWindow::OnDeactivated() {
  for (QAction* item : HitItems()) item->setEnabled(false);
}

// ---------------------------------------------------------------- events

void ResultsWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A second close event has nothing left to do, and when the whole frame closes its commands need
  // no update.
  if (m_closed || m_frame.Closing()) return;
  // Set before UpdateCommands runs, so that LiveCommands already answers with an empty set.
  m_closed = true;
  // The frame's result commands go off even when no other window becomes
  // active; a window that is not the active one leaves them to that one.
  if (!IsActiveChild()) return;
  RunCloseHandler(this, QStringLiteral("Window did not close properly"), [this] {
    OnDeactivated();
    m_frame.Commands().UpdateCommands();
  });
}

void ResultsWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_frame.Closing() || !HasHits()) return;
  // Another height or width holds another number of verses, so the page is filled anew from the
  // same top hit.
  RunCommand(this, [this] { DrawPage(); });
}

QAction* ResultsWindow::ShortcutItem(const QKeyEvent* event) const {
  // Dropping the keypad flag and turning Enter into Return lets the keypad's keys match the
  // shortcuts of the main ones.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  int key = event->key();
  if (key == Qt::Key_Enter) key = Qt::Key_Return;
  const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key)));
  for (QAction* item : m_popup->actions()) {
    if (!item->isSeparator() && item->isEnabled() && item->shortcut() == pressed) return item;
  }
  return nullptr;
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_textView) {
    if (event->type() == QEvent::ShortcutOverride) {
      // The popup's keys come to the pane before any frame shortcut.
      auto* key = static_cast<QKeyEvent*>(event);
      // Qt asks the focused widget with this event before it matches shortcuts. Accepting it makes
      // the key arrive as a normal key press, and the item is triggered there, not here.
      OnPopupAboutToShow();
      if (ShortcutItem(key) != nullptr) {
        event->accept();
        return true;
      }
      return false;
    }
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      OnPopupAboutToShow();
      if (QAction* item = ShortcutItem(key)) {
        item->trigger();
      } else {
        OnPaneKeyPress(key);
      }
      // The pane never sees a key press itself, so keys can neither move its caret nor scroll it.
      return true;
    }
  } else if (watched == m_textView->viewport()) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      // The first click put the caret on the hit: its context, as Enter.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnPopupAboutToShow();
        if (contextAction->isEnabled()) contextAction->trigger();
        // Kept from the pane, which would otherwise select the word under the pointer.
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Ctrl and the right button, nothing else: the context of the hit.
      if (mouse->button() == Qt::RightButton && mouse->buttons() == Qt::RightButton &&
          (mouse->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        RunCommand(this, [this] { ShowContext(); });
        return true;
      }
    } else if (event->type() == QEvent::ContextMenu) {
      // The request that the window system makes of that same press shows no popup.
      const auto* request = static_cast<QContextMenuEvent*>(event);
      // Only a request made with the mouse is dropped; the keyboard's menu key still opens the
      // popup.
      if (request->reason() == QContextMenuEvent::Mouse &&
          (request->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        return true;
      }
    } else if (event->type() == QEvent::Wheel) {
      // The wheel scrolls hits, as the scroll bar does, never the pane.
      QCoreApplication::sendEvent(m_scrollBar, event);
      // The bar has dealt with it. Since the pane never scrolls by lines, the value of the bar and
      // the top of the page stay the same hit.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ResultsWindow::OnPaneKeyPress(QKeyEvent* event) {
  // Qt offers a key event that is left unaccepted to the parent widget as well.
  event->accept();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  // Keeps the target within the range: from hit 1 with a page step of 3, Page Up asks for -2 and
  // gets 0. When the value does not change, no signal comes and the page is not drawn again.
  const auto move = [this](int position) { m_scrollBar->setValue(std::clamp(position, m_scrollBar->minimum(), m_scrollBar->maximum())); };
  switch (event->key()) {
    case Qt::Key_Up:
      move(m_scrollBar->value() - m_scrollBar->singleStep());
      break;
    case Qt::Key_Down:
      move(m_scrollBar->value() + m_scrollBar->singleStep());
      break;
    case Qt::Key_PageUp:
      move(m_scrollBar->value() - m_scrollBar->pageStep());
      break;
    case Qt::Key_PageDown:
      // The page step is the number of verses that start on the visible lines, so from hit 0 with
      // a step of 7 the next page begins at hit 7.
      move(m_scrollBar->value() + m_scrollBar->pageStep());
      break;
    case Qt::Key_Home:
      move(m_scrollBar->minimum());
      break;
    case Qt::Key_End:
      move(m_scrollBar->maximum());
      break;
    // The page moves by hits only, which leaves Left and Right free to switch between the frame's
    // windows.
    case Qt::Key_Left:
      m_frame.ActivatePreviousChild();
      break;
    case Qt::Key_Right:
      m_frame.ActivateNextChild();
      break;
    case Qt::Key_Backtab:
      m_frame.ActivatePreviousChild();
      break;
    case Qt::Key_Tab:
      // Shift+Tab normally arrives as Backtab; a Tab that comes with Shift is taken the same way.
      if (modifiers == Qt::ShiftModifier) {
        m_frame.ActivatePreviousChild();
      } else {
        m_frame.ActivateNextChild();
      }
      break;
    default:
      break;
  }
}

}  // namespace vbl::ui
