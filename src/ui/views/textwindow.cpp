/*
 * Lets one number, the value of the window's own scroll bar, decide which verse a Bible version's
 * page starts at. Jumps, history steps, bookmarks and book choices set the bar; its valueChanged
 * signal runs Render, which lays out the page, reads the caret verse back and, in the active
 * child, passes it to the Browser, synchronised windows, the program-wide current verse and bound
 * notes. m_tracking holds Render off during thumb drags and range resets. The bar needs its range
 * before resizing may render. Verse numbers are converted between verse maps on the way, and
 * bookmarks and the current verse are kept in map 0.
 */
#include "ui/views/textwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/lang/messagenumbers.h"
#include "core/maps/versenavigation.h"
#include "core/marks/markfile.h"
#include "core/marks/versemarking.h"
#include "ui/app/accessibletext.h"
#include "ui/app/commandguard.h"
#include "ui/app/labelquestion.h"
#include "ui/app/displayfont.h"
#include "ui/frame/childwindows.h"
#include "ui/views/referencefield.h"
#include "ui/views/textwindowinput.h"
#include "ui/views/textwindowframe.h"
#include "ui/views/textwindowstatusbar.h"
#include "ui/views/textwindowstudy.h"

namespace vbl::ui {

TextWindow::TextWindow(ProgramData& data, TextWindowFrame& frame, int slot, QWidget* parent)
    : QWidget(parent), m_data(data), m_frame(frame), m_menu(this), m_slot(slot) {
  setWindowTitle(QStringLiteral("Loading..."));
  CreateComponents();
  // The page takes the pane that CreateComponents made, and the study layer takes both the pane
  // and the page's painter, so the three have to be built in this order.
  m_page = std::make_unique<TextWindowPage>(m_data, *m_textView, [this](const VerseMap& map, int verse) {
    return FullReference(map, verse);
  });
  // A verse from the study layer is numbered in the map of its own slot, so it is converted into
  // this window's map first. Going through JumpTo puts the step into the history, and Back returns
  // from it.
  auto showVerse = [this](int slot, int verse) {
    JumpTo(m_data.maps.ConvertVerse(m_data.versions[size_t(slot)]->MapNumber(),
                                    m_data.versions[size_t(m_slot)]->MapNumber(), verse));
  };
  m_study = std::make_unique<TextWindowStudy>(*m_textView, m_data, m_page->Study(), m_frame, showVerse);
  ApplyCaptions();
  // Creation: the modes start off, bind notes on.
  m_tracking = false;
  m_synchronised = false;
  m_destroying = false;
  m_statusBar->ShowSynchronised(m_frame.Message(message::kNotSynchronized));
}

TextWindow::~TextWindow() {
  // Set before anything is taken down: from here on OnPaneMousePress returns at once and
  // LiveCommands is empty.
  m_destroying = true;
  // The tips read the page's study targets, which go before the pane; the
  // input reads the menu, which goes before the window's children.
  m_study.reset();
  delete m_input;
}

const StudyPainter& TextWindow::Study() const { return m_page->Study(); }

StudyTips* TextWindow::Tips() const { return m_study->Tips(); }

Qt::WindowFlags TextWindow::SubWindowFlags() {
  return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

QSize TextWindow::sizeHint() const { return {438, 328}; }

// Builds the pane, scroll bar, input, status bar and menu. The page and the study layer do not
// exist yet while this runs and Render uses both, so nothing here may change the bar's value once
// valueChanged is connected.
void TextWindow::CreateComponents() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  m_textFrame = new QFrame(this);
  m_textFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_textFrame->setLineWidth(1);
  auto* row = new QHBoxLayout(m_textFrame);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(0);

  m_textView = new VersePane(m_data.codePage, m_textFrame);
  m_textView->setFrameStyle(QFrame::NoFrame);
  m_textView->setFocusPolicy(Qt::ClickFocus);
  // The pane's own scroll bars stay off because they would count pixels; the separate bar beside
  // it counts verses.
  m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_textView->setFont(QFont(QStringLiteral("Times New Roman"), 12));
  m_textView->setContextMenuPolicy(Qt::CustomContextMenu);
  row->addWidget(m_textView, 1);

  m_scrollBar = new QScrollBar(Qt::Vertical, m_textFrame);
  m_scrollBar->setFixedWidth(13);
  m_scrollBar->setFocusPolicy(Qt::NoFocus);
  m_scrollBar->setSingleStep(1);
  // A page is one verse until the first rendering has measured one.
  m_scrollBar->setPageStep(1);
  row->addWidget(m_scrollBar);
  // The map is handed over as a function, not as a reference, so that the input sees the new map
  // after SwitchVersion has changed m_slot. The status bar below gets its map number the same way.
  m_input = new TextWindowInput(*m_textView, *m_scrollBar, m_menu, m_frame,
                                [this]() -> const VerseMap& { return Map(); }, this);
  connect(m_input, &TextWindowInput::BackRequested, this, &TextWindow::GoBack);
  connect(m_input, &TextWindowInput::ForwardRequested, this, &TextWindow::GoForward);
  connect(m_input, &TextWindowInput::CaretPlaced, this, &TextWindow::OnPaneMousePress);
  outer->addWidget(m_textFrame, 1);

  m_statusBar = new TextWindowStatusBar(m_data, [this] { return m_data.versions[size_t(m_slot)]->MapNumber(); }, this);
  m_referenceBox = m_statusBar->ReferenceBox();
  // The focus leaves the reference box for the pane before the jump, so the keyboard works on the
  // text at once.
  connect(m_referenceBox, &ReferenceField::ReferenceEntered, this, [this](int verse) {
    m_textView->setFocus();
    JumpTo(verse);
  });
  connect(m_referenceBox, &ReferenceField::Left, this, [this] { m_textView->setFocus(); });
  outer->addWidget(m_statusBar);
  setFocusProxy(m_textView);

  // This connection is what makes a new position visible. Qt emits valueChanged only when the
  // value really differs, so code that needs a fresh page at the same position must call Render
  // itself, as SwitchVersion and the display modes do.
  connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { Render(); });
  connect(m_scrollBar, &QScrollBar::sliderMoved, this, &TextWindow::OnScrollBarMoved);
  connect(m_scrollBar, &QScrollBar::sliderReleased, this, &TextWindow::OnScrollBarReleased);

  QStringList versionTitles;
  for (const auto& version : m_data.versions) versionTitles.append(Text(version->Title()));
  m_menu.ConnectTo(*this, m_frame, versionTitles);
  connect(m_textView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { m_menu.popup->popup(m_textView->viewport()->mapToGlobal(at)); });
}

void TextWindow::ApplyCaptions() {
  m_menu.ApplyCaptions([this](int n) { return m_frame.Message(n); });
  m_referenceBox->SetTexts(m_frame.Message(message::kReferencePlaceholder), m_frame.Message(message::kNoReference));
  SetAccessibleText(m_scrollBar, m_frame.Message(message::kPositionScrollBar));
  SetAccessibleText(m_statusBar, m_frame.Message(message::kStatusBar));
  // The name is filled in only while it is empty: ShowCaretVerse later puts the caret's reference
  // there, and a language change must not overwrite it.
  if (m_textView->accessibleName().isEmpty()) SetAccessibleText(m_textView, m_frame.Message(message::kBibleTextPane));
}

void TextWindow::ApplyLanguage() {
  ApplyCaptions();
  m_statusBar->ShowSynchronised(m_frame.Message(m_synchronised ? message::kSynchronized : message::kNotSynchronized));
  m_menu.goToBookMenu->clear();
  // The frame has emptied its Go to book menu; the active window refills it.
  if (IsActiveChild()) {
    // BuildBookMenus fills the frame's menu as well as the window's own; an inactive window
    // rebuilds only its own, since the frame's menu belongs to the active child.
    BuildBookMenus(Map().BookCount());
  } else {
    BuildOwnBookMenu(Map().BookCount());
  }
  Render();
}

// ---------------------------------------------------------------- texts

const VerseMap& TextWindow::Map() const { return m_data.MapOf(m_slot); }
const VerseMap& TextWindow::MapZero() const { return m_data.maps.Map(0); }

// Numbers past the end of the map are cut to its last verse: in a map that ends at verse 100, 105
// gives the reference of 100. There is no lower limit, so the caller must not pass a number below
// the map's first verse.
QString TextWindow::FullReference(const VerseMap& map, int verse) const {
  const VerseRef ref = map.VerseRefAt(std::min(verse, map.LastVerseNumber()));
  return QStringLiteral("%1 %2:%3").arg(m_frame.BookName(ref.book)).arg(ref.chapter).arg(ref.verse);
}

QString TextWindow::Text(const std::string& bytes) const {
  return QString::fromStdString(m_data.codePage.ToUtf8(bytes));
}

QString TextWindow::VersionCaption() const {
  const BibleVersion& v = *m_data.versions[size_t(m_slot)];
  return Text(v.Title() + " [" + v.Abbreviation() + "]");
}

QString TextWindow::StatusText(int panel) const { return m_statusBar->PanelText(panel); }

// ---------------------------------------------------------------- position

int TextWindow::Position() const { return m_scrollBar->value(); }
// The bar clamps the number into its range and, if the value changes, renders before this returns.
// The history is left alone; JumpTo is the recorded way.
void TextWindow::SetPosition(int verse) { m_scrollBar->setValue(verse); }
int TextWindow::PageStep() const { return m_scrollBar->pageStep(); }
bool TextWindow::CompareMode() const { return m_menu.compareAction->isChecked(); }
bool TextWindow::ParallelColumns() const { return m_menu.parallelAction->isChecked(); }
bool TextWindow::BindNotes() const { return m_menu.bindNotesAction->isChecked(); }

// Setting the range can already move the bar while rendering is held off. With a range of 1 to
// 100, a bar standing at 0 goes silently to 1, so OpenAt(1) then changes nothing and renders
// nothing.
void TextWindow::OpenAt(int verse) {
  const BibleVersion& v = *m_data.versions[size_t(m_slot)];
  SetScrollRange(v.FirstVerseNumber(), v.LastVerseNumber());
  m_scrollBar->setValue(verse);
  setWindowTitle(VersionCaption());
}

void TextWindow::SetVersionSlot(int slot) {
  // An index outside the loaded versions leaves the slot as it was: with three versions, -1 and 3
  // are both ignored.
  if (slot >= 0 && slot < int(m_data.versions.size())) m_slot = slot;
}

void TextWindow::SetScrollRange(int minimum, int maximum) {
  // Maximum first, as the opener sets them; no rendering meanwhile.
  m_tracking = true;
  m_scrollBar->setMaximum(maximum);
  m_scrollBar->setMinimum(minimum);
  m_tracking = false;
  // From now on the bar holds verse numbers of the version, and resizeEvent may render.
  m_opened = true;
}

QMdiSubWindow* TextWindow::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

// False until the window sits in a sub-window of the frame's area. The current sub-window is asked
// for, not the active one, because Qt keeps it while another top-level window has the focus.
bool TextWindow::IsActiveChild() const {
  QMdiArea* area = m_frame.ChildArea();
  QMdiSubWindow* sub = SubWindow();
  return area && sub && area->currentSubWindow() == sub;
}

// ---------------------------------------------------------------- rendering

TextWindowPage::Mode TextWindow::DisplayMode() const {
  if (ParallelColumns()) return TextWindowPage::Mode::kParallel;
  return CompareMode() ? TextWindowPage::Mode::kCompare : TextWindowPage::Mode::kNormal;
}

std::vector<int> TextWindow::CompareSlots() const {
  return ComparePage::SlotsFrom(m_slot, int(m_data.versions.size()), [this](int slot) { return m_frame.InCompareList(slot); });
}

// The fragment's plain text turns paragraph ends into line breaks, which
// selectedText() would give as U+2029.
// What the study layer inserted is left out.
std::optional<QString> TextWindow::SelectedText() const { return SelectionWithoutStudy(m_textView->textCursor()); }

QAbstractScrollArea* TextWindow::TextPane() const { return m_textView; }

TextWindow::CaretVerse TextWindow::CurrentVerse() const { return CaretVerseAt(Position()); }

std::optional<CopierSource::SlotVerse> TextWindow::CopierCurrentVerse() const {
  const CaretVerse caret = CurrentVerse();
  return SlotVerse{caret.slot, caret.verse};
}

// The position is a parameter because a thumb drag asks about the place the thumb has reached,
// while CurrentVerse asks about the bar's value.
TextWindow::CaretVerse TextWindow::CaretVerseAt(int position) const {
  return m_page->CaretAt(DisplayMode(), m_slot, position);
}

void TextWindow::ShowCaretVerse(const CaretVerse& caret) {
  m_statusBar->ShowCaret(caret.reference, caret.verse);
  m_caretVerse = caret.verse;
  // A screen reader reads the verse out when the caret reaches another one.
  SetAccessibleText(m_textView, caret.reference, SpokenVerse(m_data, caret.slot, caret.verse));
}

// The verse is converted from the map of the caret's slot, which in compare mode or parallel
// columns need not be the window's own. The check for the active child is left to the callers.
void TextWindow::PublishCurrentVerse(const CaretVerse& caret) {
  m_data.currentVerse =
      m_data.maps.ConvertVerse(m_data.versions[size_t(caret.slot)]->MapNumber(), 0, caret.verse);
  m_data.hasCurrentVerse = true;
  m_frame.SetCurrentVerse(m_data.currentVerse);
}

void TextWindow::DeferRendering(bool defer) {
  m_renderingDeferred = defer;
  if (defer || !m_renderDue) return;
  m_renderDue = false;
  Render();
}

// Lays out the page at the bar's position, then brings caption, status bar and caret verse into
// line with it. The caret can be read only after the page is laid out, because it is found from
// the rendered lines.
void TextWindow::Render() {
  // This test comes before the one for deferral, so a call during a drag or range reset is dropped
  // and not noted as due; whoever set m_tracking renders afterwards where it is needed.
  if (m_tracking) return;
  if (m_renderingDeferred) {
    m_renderDue = true;
    return;
  }
  ++m_renderCount;
  const TextWindowPage::Mode mode = DisplayMode();
  const std::vector<int> compared = mode == TextWindowPage::Mode::kNormal ? std::vector<int>() : CompareSlots();
  // The page gets the old page step and returns the new one, so that paging moves by what this
  // rendering measured. Changing the step emits no valueChanged and so does not lead back into
  // Render.
  m_scrollBar->setPageStep(m_page->Render(mode, m_slot, Position(), m_scrollBar->pageStep(), m_frame.BibleFont(), compared));
  m_study->ReportFailure(*m_statusBar, m_slot);
  if (mode == TextWindowPage::Mode::kCompare) {
    // Compare mode captions the window with the reference.
    setWindowTitle(FullReference(Map(), Position()));
  } else {
    m_statusBar->repaint();
  }
  const CaretVerse caret = CurrentVerse();
  ShowCaretVerse(caret);
  // An inactive window stops here, so its rendering moves no partner windows and leaves the
  // program-wide verse and the bound notes alone.
  if (!IsActiveChild()) return;
  // A Browser that is itself the active one is not made to follow.
  if (m_frame.BrowserShowing() && !m_frame.BrowserActive()) m_frame.BrowserFollow(this);
  // The caret verse is passed with the map of the caret's slot, as its number has meaning only in
  // that map.
  if (m_synchronised) Synchronise(m_data.versions[size_t(caret.slot)]->MapNumber(), m_caretVerse);
  PublishCurrentVerse(caret);
  NotesFollowBible();
}

// The cheap path while the thumb is dragged: setValue emits valueChanged, but m_tracking turns
// that Render away. Status bar, Browser and current verse follow each move, while the page, the
// synchronised windows and the notes wait for the release.
void TextWindow::OnScrollBarMoved(int position) {
  m_tracking = true;
  m_scrollBar->setValue(position);
  const bool active = IsActiveChild();
  if (active && m_frame.BrowserShowing() && !m_frame.BrowserActive()) m_frame.BrowserFollow(this);
  const CaretVerse caret = CaretVerseAt(position);
  ShowCaretVerse(caret);
  m_statusBar->repaint();
  if (active) PublishCurrentVerse(caret);
}

void TextWindow::OnScrollBarReleased() {
  // The thumb was pressed and let go without moving, so the page is still right.
  if (!m_tracking) return;
  m_tracking = false;
  Render();
}

// ---------------------------------------------------------------- windows

void TextWindow::Synchronise(int map, int verse) { ChildWindows::Synchronise(m_frame.ChildArea(), m_data, map, verse); }

// Asks the area for its active child and does not assume it is this window. If that child is no
// text window, is being destroyed or does not bind notes, the notes stay where they are. They get
// the top verse, not the caret verse, converted to map 0.
void TextWindow::NotesFollowBible() {
  const QMdiArea* area = m_frame.ChildArea();
  if (area == nullptr) return;
  QMdiSubWindow* active = area->currentSubWindow();
  auto* text = active ? qobject_cast<TextWindow*>(active->widget()) : nullptr;
  if (!text || text->m_destroying || !text->BindNotes()) return;
  ChildWindows::ShowInBoundNotes(
      area, m_data.maps.ConvertVerse(m_data.versions[size_t(text->m_slot)]->MapNumber(), 0, text->Position()));
}

// ---------------------------------------------------------------- modes

void TextWindow::ToggleDisplayMode(QAction* mode, QAction* other) {
  // The action toggles itself when triggered; a direct call toggles here.
  if (sender() != mode) mode->setChecked(!mode->isChecked());
  // One display mode at a time.
  if (mode->isChecked()) other->setChecked(false);
  if (IsActiveChild()) m_frame.UpdateCommands();
  Render();
}

// Render sets the caption only in compare mode, so leaving that mode has to bring the version's
// caption back here.
void TextWindow::ToggleCompareMode() {
  ToggleDisplayMode(m_menu.compareAction, m_menu.parallelAction);
  // Compare mode captions the window with the reference.
  if (!CompareMode()) setWindowTitle(VersionCaption());
}

void TextWindow::ToggleParallelColumns() {
  ToggleDisplayMode(m_menu.parallelAction, m_menu.compareAction);
  // Compare mode is off by now whichever way the toggle went, so a reference it left in the
  // caption is replaced.
  setWindowTitle(VersionCaption());
}

// Switching on moves the other synchronised windows to this window's top verse at once; switching
// off moves nothing. m_synchronised repeats the action's state for Render and IsSynchronised, so
// both must change together.
void TextWindow::ToggleSynchronized() {
  if (sender() != m_menu.synchronizedAction) m_menu.synchronizedAction->setChecked(!m_menu.synchronizedAction->isChecked());
  const bool on = m_menu.synchronizedAction->isChecked();
  m_synchronised = on;
  if (IsActiveChild()) m_frame.UpdateCommands();
  m_statusBar->ShowSynchronised(m_frame.Message(on ? message::kSynchronized : message::kNotSynchronized));
  if (on) Synchronise(m_data.versions[size_t(m_slot)]->MapNumber(), Position());
}

void TextWindow::ToggleBindNotes() {
  if (sender() != m_menu.bindNotesAction) m_menu.bindNotesAction->setChecked(!m_menu.bindNotesAction->isChecked());
  if (IsActiveChild()) m_frame.UpdateCommands();
}

void TextWindow::SwitchVersion(int slot) {
  if (slot < 0 || slot >= int(m_data.versions.size())) return;
  const int oldMap = m_data.versions[size_t(m_slot)]->MapNumber();
  const BibleVersion& version = *m_data.versions[size_t(slot)];
  // Worked out before the slot and the bar are touched: the old map number is needed, and
  // resetting the range below can clamp the value Position() returns.
  const int v = m_data.maps.ConvertVerse(oldMap, version.MapNumber(), Position());
  m_slot = slot;
  BuildBookMenus(Map().BookCount());
  // The calls below can each change the value. Held off, they lead to the one Render after them,
  // which is also needed when the value ends up the same, since the text is another version's.
  m_tracking = true;
  m_scrollBar->setMinimum(0);
  m_scrollBar->setMaximum(version.LastVerseNumber());
  m_scrollBar->setMinimum(version.FirstVerseNumber());
  m_scrollBar->setValue(v);
  m_tracking = false;
  Render();
  if (!CompareMode()) setWindowTitle(VersionCaption());
}

void TextWindow::BuildBookMenus(int count) {
  BuildOwnBookMenu(count);
  m_frame.BuildGotoMenu(std::max(0, count));
}

void TextWindow::BuildOwnBookMenu(int count) {
  m_menu.BuildBookMenu(count, [this](int book) { return m_frame.BookName(book); }, this,
                       [this](int k) { GoToBook(k); });
}

// Menu entries count from 0 and books from 1: the first entry, k = 0, goes to BookStart(1).
void TextWindow::GoToBook(int k) { JumpTo(VerseNavigation(Map()).BookStart(k + 1)); }

// ---------------------------------------------------------------- history

JumpPlace TextWindow::Place() const { return {m_data.versions[size_t(m_slot)]->MapNumber(), Position()}; }

// The starting place has to be read before the bar moves. With a range of 1 to 100, JumpTo(150)
// from verse 20 records a jump from 20 to 100.
void TextWindow::JumpTo(int verse) {
  const JumpPlace from = Place();
  SetPosition(verse);
  // Recorded where the scroll bar put it, clamped into the version.
  m_history.RecordJump(from, Place());
  UpdateHistoryItems();
}

// Uses SetPosition and not JumpTo, so that stepping through the history records no new jump. The
// place keeps the map it was recorded in, which may differ from the present one after
// SwitchVersion. Without a place only the menu items are refreshed.
void TextWindow::ShowPlace(const std::optional<JumpPlace>& place) {
  if (place) SetPosition(m_data.maps.ConvertVerse(place->map, Place().map, place->verse));
  UpdateHistoryItems();
}

void TextWindow::GoBack() { ShowPlace(m_history.GoBack(Place())); }
void TextWindow::GoForward() { ShowPlace(m_history.GoForward(Place())); }

void TextWindow::UpdateHistoryItems() {
  m_menu.backAction->setEnabled(m_history.CanGoBack());
  m_menu.forwardAction->setEnabled(m_history.CanGoForward());
  if (IsActiveChild()) m_frame.UpdateCommands();
}

void TextWindow::ActivateReferenceBox() { m_referenceBox->Activate(); }

// ---------------------------------------------------------------- bookmarks

void TextWindow::OnPopupAboutToShow() {
  const int map = m_data.versions[size_t(m_slot)]->MapNumber();
  // Bookmarks are kept in map 0. Their captions are converted into this window's map, while the
  // caption for setting one names the current verse in map 0, where it is kept.
  m_menu.ShowBookmarks([&](int k) { return FullReference(Map(), m_data.maps.ConvertVerse(0, map, m_frame.Bookmark(k))); },
                       m_frame.Message(message::kSetBookmarkFor) + QLatin1Char(' ') +
                           FullReference(MapZero(), m_data.currentVerse));
}

// Map and reference both come from the caret's slot, so in compare mode the mark belongs to the
// version the caret stands in.
VerseMark TextWindow::CaretPlace() const {
  const CaretVerse caret = CurrentVerse();
  VerseMark place;
  place.map = m_data.versions[size_t(caret.slot)]->MapNumber();
  place.verse = m_data.MapOf(caret.slot).VerseRefAt(caret.verse);
  return place;
}

void TextWindow::HighlightCaretVerse() { SaveChangedMarks(WithHighlightToggled(m_data.marks, CaretPlace())); }

void TextWindow::AskAndLabelCaretVerse() {
  // The menu text doubles as the dialog's text, without the & that marks its shortcut letter.
  const QString name = AskForLabel(this, m_data.marks, m_frame.Message(message::kLabelVerse).remove(QLatin1Char('&')),
                                   m_frame.Message(message::kLabelPrompt));
  // An empty answer changes and saves nothing.
  if (!name.isEmpty()) LabelCaretVerse(name);
}

void TextWindow::LabelCaretVerse(const QString& label) {
  SaveChangedMarks(WithLabel(m_data.marks, CaretPlace(), label.toStdString()));
}

// The callers build a changed copy of the marks, and m_data.marks is replaced only once Save has
// returned. If Save throws, the old marks stay and nothing is rendered. Without a marks file it
// throws before trying.
void TextWindow::SaveChangedMarks(MarkSet changed) {
  if (!m_data.marksFile) throw VblError::InvalidArgument(m_frame.Message(message::kMarksNotSaved).toStdString());
  m_data.marks = m_data.marksFile->Save(changed);
  Render();
  m_frame.MarksChanged();
}

// The bookmark gets the program-wide current verse, already in map 0, so no conversion is needed;
// k must be a valid index of the menu's bookmark actions.
void TextWindow::SetBookmark(int k) {
  m_frame.SetBookmark(k, m_data.currentVerse);
  m_menu.setBookmarkActions[size_t(k)]->setText(FullReference(MapZero(), m_data.currentVerse));
}

// The way back from map 0 into the window's map; through JumpTo, so Back returns to the place
// left.
void TextWindow::GoToBookmark(int k) {
  JumpTo(m_data.maps.ConvertVerse(0, m_data.versions[size_t(m_slot)]->MapNumber(),
                                       m_frame.Bookmark(k)));
}

// ---------------------------------------------------------------- input

bool TextWindow::event(QEvent* event) {
  // Whoever puts the window into a sub-window, it gets the window's border
  // icons: system menu and minimise, no maximise.
  if (event->type() == QEvent::ParentChange) {
    if (QMdiSubWindow* sub = SubWindow()) sub->setWindowFlags(SubWindowFlags());
  }
  return QWidget::event(event);
}

void TextWindow::OnPaneKeyPress(QKeyEvent* event) { m_input->KeyPress(event); }

// A click moves only the caret, so the status bar and the current verse are updated without
// rendering, and synchronised windows and notes stay put.
void TextWindow::OnPaneMousePress() {
  if (m_destroying) return;
  const CaretVerse caret = CurrentVerse();
  ShowCaretVerse(caret);
  PublishCurrentVerse(caret);
}

// ---------------------------------------------------------------- lifecycle

void TextWindow::OnActivated() {
  m_active = true;
  BuildBookMenus(Map().BookCount());
  if (m_frame.BrowserShowing() && !m_destroying) m_frame.BrowserFollow(this);
  // Slot and verse are the two fields PublishCurrentVerse reads, so the reference stays empty.
  CaretVerse caret;
  caret.slot = m_slot;
  caret.verse = m_caretVerse;
  PublishCurrentVerse(caret);
  m_menu.EnableActiveWindowItems(true);
}

void TextWindow::OnDeactivated() {
  m_active = false;
  m_menu.EnableActiveWindowItems(false);
}

FrameCommandSet TextWindow::LiveCommands() const {
  if (m_closed || m_destroying) return {};
  FrameCommandSet live = {FrameCommand::kCopySelection, FrameCommand::kCopyVerse,    FrameCommand::kCompare,
                          FrameCommand::kSynchronized,  FrameCommand::kBindNotes,    FrameCommand::kCopier,
                          FrameCommand::kSwitchVersion, FrameCommand::kGoToBook,     FrameCommand::kSetBookmark,
                          FrameCommand::kGoToBookmark,  FrameCommand::kParallel,     FrameCommand::kGoToReference};
  // These two depend on the history, which is why UpdateHistoryItems has the frame update its
  // commands after each step.
  if (m_history.CanGoBack()) live.Add(FrameCommand::kGoBack);
  if (m_history.CanGoForward()) live.Add(FrameCommand::kGoForward);
  return live;
}

std::optional<bool> TextWindow::IsCommandChecked(FrameCommand command) const {
  switch (command) {
    case FrameCommand::kCompare:
      return CompareMode();
    case FrameCommand::kParallel:
      return ParallelColumns();
    case FrameCommand::kSynchronized:
      return m_synchronised;
    case FrameCommand::kBindNotes:
      return BindNotes();
    default:
      // No value means the command has no on or off state here, which is different from being off.
      return std::nullopt;
  }
}

void TextWindow::closeEvent(QCloseEvent* event) {
  if (!m_closed) {
    // Set before the handler runs, so that LiveCommands is already empty when the frame updates
    // its commands, and a second close event skips the whole block.
    m_closed = true;
    // A closing window serves nothing any more.
    RunCloseHandler(this, QStringLiteral("ChildF FormClose proc"), [this] {
      // A window that was not active has nothing to hand back to the frame.
      if (!m_active) return;
      OnDeactivated();
      if (!m_frame.Closing()) m_frame.UpdateCommands();
    });
    OnDestroying();
  }
  event->accept();
}

void TextWindow::OnDestroying() {
  m_destroying = true;
  if (m_frame.Closing()) return;
  QMdiArea* area = m_frame.ChildArea();
  if (!area) return;
  // The Browser follows once the window has left the area; the frame
  // re-tiles and disables its context buttons after the last child itself.
  TextWindowFrame* frame = &m_frame;
  // The lambda captures the frame and the area but not this window, which may be gone when it
  // runs. With the area as context, Qt drops the call if the area is destroyed first. The frame
  // may have begun closing meanwhile, so that is tested again.
  QTimer::singleShot(0, area, [frame, area] {
    if (frame->Closing()) return;
    if (frame->BrowserShowing()) frame->BrowserFollow(dynamic_cast<QWidget*>(ChildWindows::MostRecentLiveTextWindow(area)));
  });
}

void TextWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_frame.Closing()) return;
  update();
  // A new size changes how many verses fit but not the bar's value, so no signal would render.
  // Before the range is set, the value is not yet a verse of the version.
  if (isVisible() && m_opened) Render();
}

}  // namespace vbl::ui
