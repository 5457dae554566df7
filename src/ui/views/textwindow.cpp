#include "ui/views/textwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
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
#include "ui/views/panekeymap.h"
#include "ui/views/referencefield.h"
#include "ui/views/studytips.h"
#include "ui/views/textwindowframe.h"
#include "ui/views/textwindowstatusbar.h"

namespace vbl::ui {

TextWindow::TextWindow(ProgramData& data, TextWindowFrame& frame, int slot, QWidget* parent)
    : QWidget(parent), m_data(data), m_frame(frame), m_menu(this), m_slot(slot) {
  setWindowTitle(QStringLiteral("Loading..."));
  CreateComponents();
  m_page = std::make_unique<TextWindowPage>(m_data, *m_textView, [this](const VerseMap& map, int verse) {
    return FullReference(map, verse);
  });
  m_studyTips = new StudyTips(m_textView, m_data, m_page->Study(), m_frame);
  connect(m_studyTips, &StudyTips::VerseActivated, this, [this](int slot, int verse) {
    JumpTo(m_data.maps.ConvertVerse(m_data.versions[size_t(slot)]->MapNumber(),
                                    m_data.versions[size_t(m_slot)]->MapNumber(), verse));
  });
  ApplyCaptions();
  // Creation: the modes start off, bind notes on.
  m_tracking = false;
  m_synchronised = false;
  m_destroying = false;
  m_statusBar->ShowSynchronised(m_frame.Message(message::kNotSynchronized));
  for (int i = 0; i < int(m_data.versions.size()); ++i) {
    QAction* item = m_menu.switchVersionMenu->addAction(Text(m_data.versions[size_t(i)]->Title()));
    // The context first, so the shortcut is listed once (see TextWindowMenu).
    item->setShortcutContext(Qt::WidgetShortcut);
    if (i + 1 < 10) item->setShortcut(QKeySequence(QStringLiteral("Shift+%1").arg(i + 1)));
    connect(item, &QAction::triggered, this, [this, i] { SwitchVersion(i); });
  }
}

TextWindow::~TextWindow() {
  m_destroying = true;
  // The tips read the page's study targets, which go before the pane.
  delete m_studyTips;
}

const StudyPainter& TextWindow::Study() const { return m_page->Study(); }

void TextWindow::ReportStudyFailure() {
  const QString& failure = m_page->Study().Failure();
  // Once for each damage: every page over it would say the same.
  if (failure.isEmpty() || failure == m_reportedStudyFailure) return;
  m_reportedStudyFailure = failure;
  constexpr int kShownMs = 10000;
  m_statusBar->showMessage(m_frame.Message(message::kStudyLayerUnreadable)
                               .arg(Text(m_data.versions[size_t(m_slot)]->Abbreviation()), failure),
                           kShownMs);
}

Qt::WindowFlags TextWindow::SubWindowFlags() {
  return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

QSize TextWindow::sizeHint() const { return {438, 328}; }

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
  m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_textView->setFont(QFont(QStringLiteral("Times New Roman"), 12));
  m_textView->setContextMenuPolicy(Qt::CustomContextMenu);
  m_textView->installEventFilter(this);
  m_textView->viewport()->installEventFilter(this);
  row->addWidget(m_textView, 1);

  m_scrollBar = new QScrollBar(Qt::Vertical, m_textFrame);
  m_scrollBar->setFixedWidth(13);
  m_scrollBar->setFocusPolicy(Qt::NoFocus);
  m_scrollBar->setSingleStep(1);
  // A page is one verse until the first rendering has measured one.
  m_scrollBar->setPageStep(1);
  row->addWidget(m_scrollBar);
  outer->addWidget(m_textFrame, 1);

  m_statusBar = new TextWindowStatusBar(m_data, [this] { return m_data.versions[size_t(m_slot)]->MapNumber(); }, this);
  m_referenceBox = m_statusBar->ReferenceBox();
  connect(m_referenceBox, &ReferenceField::ReferenceEntered, this, [this](int verse) {
    m_textView->setFocus();
    JumpTo(verse);
  });
  connect(m_referenceBox, &ReferenceField::Left, this, [this] { m_textView->setFocus(); });
  outer->addWidget(m_statusBar);
  setFocusProxy(m_textView);

  connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { Render(); });
  connect(m_scrollBar, &QScrollBar::sliderMoved, this, &TextWindow::OnScrollBarMoved);
  connect(m_scrollBar, &QScrollBar::sliderReleased, this, &TextWindow::OnScrollBarReleased);

  connect(m_menu.compareAction, &QAction::triggered, this, &TextWindow::ToggleCompareMode);
  connect(m_menu.parallelAction, &QAction::triggered, this, &TextWindow::ToggleParallelColumns);
  connect(m_menu.goToReferenceAction, &QAction::triggered, this, &TextWindow::ActivateReferenceBox);
  connect(m_menu.backAction, &QAction::triggered, this, &TextWindow::GoBack);
  connect(m_menu.forwardAction, &QAction::triggered, this, &TextWindow::GoForward);
  const std::pair<QAction*, FrameCommand> commands[] = {
      {m_menu.browserAction, FrameCommand::kBrowser},       {m_menu.finderAction, FrameCommand::kFinder},
      {m_menu.findInDictionaryAction, FrameCommand::kFindInDictionary}, {m_menu.copySelectionAction, FrameCommand::kCopySelection},
      {m_menu.copyVerseAction, FrameCommand::kCopyVerse},       {m_menu.copierAction, FrameCommand::kCopier}};
  for (const auto& [item, command] : commands) {
    connect(item, &QAction::triggered, this, [this, command] { m_frame.RunCommand(command); });
  }
  for (int k = 0; k < TextWindowMenu::kBookmarkCount; ++k) {
    connect(m_menu.setBookmarkActions[size_t(k)], &QAction::triggered, this, [this, k] { SetBookmark(k); });
    connect(m_menu.goToBookmarkActions[size_t(k)], &QAction::triggered, this, [this, k] { GoToBookmark(k); });
  }
  connect(m_menu.highlightAction, &QAction::triggered, this, [this] { RunCommand(this, [this] { HighlightCaretVerse(); }); });
  connect(m_menu.labelAction, &QAction::triggered, this, [this] { RunCommand(this, [this] { AskAndLabelCaretVerse(); }); });
  connect(m_menu.synchronizedAction, &QAction::triggered, this, &TextWindow::ToggleSynchronized);
  connect(m_menu.bindNotesAction, &QAction::triggered, this, &TextWindow::ToggleBindNotes);
  connect(m_menu.closeAction, &QAction::triggered, this, [this] {
    if (QMdiSubWindow* sub = SubWindow()) {
      sub->close();
    } else {
      close();
    }
  });
  connect(m_menu.popup, &QMenu::aboutToShow, this, &TextWindow::OnPopupAboutToShow);
  if (QMenu* study = m_frame.StudyMenu()) {
    m_menu.popup->insertMenu(m_menu.closeAction, study);
    m_menu.popup->insertSeparator(m_menu.closeAction);
  }
  connect(m_textView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { m_menu.popup->popup(m_textView->viewport()->mapToGlobal(at)); });
}

void TextWindow::ApplyCaptions() {
  m_menu.ApplyCaptions([this](int n) { return m_frame.Message(n); });
  m_referenceBox->SetTexts(m_frame.Message(message::kReferencePlaceholder), m_frame.Message(message::kNoReference));
  SetAccessibleText(m_scrollBar, m_frame.Message(message::kPositionScrollBar));
  SetAccessibleText(m_statusBar, m_frame.Message(message::kStatusBar));
  if (m_textView->accessibleName().isEmpty()) SetAccessibleText(m_textView, m_frame.Message(message::kBibleTextPane));
}

void TextWindow::ApplyLanguage() {
  ApplyCaptions();
  m_statusBar->ShowSynchronised(m_frame.Message(m_synchronised ? message::kSynchronized : message::kNotSynchronized));
  m_menu.goToBookMenu->clear();
  // The frame has emptied its Go to book menu; the active window refills it.
  if (IsActiveChild()) {
    BuildBookMenus(Map().BookCount());
  } else {
    BuildOwnBookMenu(Map().BookCount());
  }
  Render();
}

// ---------------------------------------------------------------- texts

const VerseMap& TextWindow::Map() const { return m_data.MapOf(m_slot); }
const VerseMap& TextWindow::MapZero() const { return m_data.maps.Map(0); }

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
void TextWindow::SetPosition(int verse) { m_scrollBar->setValue(verse); }
int TextWindow::PageStep() const { return m_scrollBar->pageStep(); }
bool TextWindow::CompareMode() const { return m_menu.compareAction->isChecked(); }
bool TextWindow::ParallelColumns() const { return m_menu.parallelAction->isChecked(); }
bool TextWindow::BindNotes() const { return m_menu.bindNotesAction->isChecked(); }

void TextWindow::OpenAt(int verse) {
  const BibleVersion& v = *m_data.versions[size_t(m_slot)];
  SetScrollRange(v.FirstVerseNumber(), v.LastVerseNumber());
  m_scrollBar->setValue(verse);
  setWindowTitle(VersionCaption());
}

void TextWindow::SetVersionSlot(int slot) {
  if (slot >= 0 && slot < int(m_data.versions.size())) m_slot = slot;
}

void TextWindow::SetScrollRange(int minimum, int maximum) {
  // Maximum first, as the opener sets them; no rendering meanwhile.
  m_tracking = true;
  m_scrollBar->setMaximum(maximum);
  m_scrollBar->setMinimum(minimum);
  m_tracking = false;
  m_opened = true;
}

QMdiSubWindow* TextWindow::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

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

TextWindow::CaretVerse TextWindow::CaretVerseAt(int position) const {
  return m_page->CaretAt(DisplayMode(), m_slot, position);
}

void TextWindow::ShowCaretVerse(const CaretVerse& caret) {
  m_statusBar->ShowCaret(caret.reference, caret.verse);
  m_caretVerse = caret.verse;
  // A screen reader reads the verse out when the caret reaches another one.
  SetAccessibleText(m_textView, caret.reference, SpokenVerse(m_data, caret.slot, caret.verse));
}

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

void TextWindow::Render() {
  if (m_tracking) return;
  if (m_renderingDeferred) {
    m_renderDue = true;
    return;
  }
  ++m_renderCount;
  const TextWindowPage::Mode mode = DisplayMode();
  const std::vector<int> compared = mode == TextWindowPage::Mode::kNormal ? std::vector<int>() : CompareSlots();
  m_scrollBar->setPageStep(m_page->Render(mode, m_slot, Position(), m_scrollBar->pageStep(), m_frame.BibleFont(), compared));
  ReportStudyFailure();
  if (mode == TextWindowPage::Mode::kCompare) {
    // Compare mode captions the window with the reference.
    setWindowTitle(FullReference(Map(), Position()));
  } else {
    m_statusBar->repaint();
  }
  const CaretVerse caret = CurrentVerse();
  ShowCaretVerse(caret);
  if (!IsActiveChild()) return;
  if (m_frame.BrowserShowing() && !m_frame.BrowserActive()) m_frame.BrowserFollow(this);
  if (m_synchronised) Synchronise(m_data.versions[size_t(caret.slot)]->MapNumber(), m_caretVerse);
  PublishCurrentVerse(caret);
  NotesFollowBible();
}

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
  if (!m_tracking) return;
  m_tracking = false;
  Render();
}

// ---------------------------------------------------------------- windows

void TextWindow::Synchronise(int map, int verse) { ChildWindows::Synchronise(m_frame.ChildArea(), m_data, map, verse); }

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

void TextWindow::ToggleCompareMode() {
  ToggleDisplayMode(m_menu.compareAction, m_menu.parallelAction);
  // Compare mode captions the window with the reference.
  if (!CompareMode()) setWindowTitle(VersionCaption());
}

void TextWindow::ToggleParallelColumns() {
  ToggleDisplayMode(m_menu.parallelAction, m_menu.compareAction);
  setWindowTitle(VersionCaption());
}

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
  const int v = m_data.maps.ConvertVerse(oldMap, version.MapNumber(), Position());
  m_slot = slot;
  BuildBookMenus(Map().BookCount());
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

void TextWindow::GoToBook(int k) { JumpTo(VerseNavigation(Map()).BookStart(k + 1)); }

// ---------------------------------------------------------------- history

JumpPlace TextWindow::Place() const { return {m_data.versions[size_t(m_slot)]->MapNumber(), Position()}; }

void TextWindow::JumpTo(int verse) {
  const JumpPlace from = Place();
  SetPosition(verse);
  // Recorded where the scroll bar put it, clamped into the version.
  m_history.RecordJump(from, Place());
  UpdateHistoryItems();
}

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
  for (int k = 0; k < TextWindowMenu::kBookmarkCount; ++k) {
    const int v = m_data.maps.ConvertVerse(0, m_data.versions[size_t(m_slot)]->MapNumber(),
                                           m_frame.Bookmark(k));
    const QString caption = FullReference(Map(), v);
    m_menu.setBookmarkActions[size_t(k)]->setText(caption);
    m_menu.goToBookmarkActions[size_t(k)]->setText(caption);
  }
  m_menu.setBookmarkMenu->setTitle(m_frame.Message(message::kSetBookmarkFor) + QLatin1Char(' ') +
                  FullReference(MapZero(), m_data.currentVerse));
}

VerseMark TextWindow::CaretPlace() const {
  const CaretVerse caret = CurrentVerse();
  VerseMark place;
  place.map = m_data.versions[size_t(caret.slot)]->MapNumber();
  place.verse = m_data.MapOf(caret.slot).VerseRefAt(caret.verse);
  return place;
}

void TextWindow::HighlightCaretVerse() { SaveChangedMarks(WithHighlightToggled(m_data.marks, CaretPlace())); }

void TextWindow::AskAndLabelCaretVerse() {
  const QString name = AskForLabel(this, m_data.marks, m_frame.Message(message::kLabelVerse).remove(QLatin1Char('&')),
                                   m_frame.Message(message::kLabelPrompt));
  if (!name.isEmpty()) LabelCaretVerse(name);
}

void TextWindow::LabelCaretVerse(const QString& label) {
  SaveChangedMarks(WithLabel(m_data.marks, CaretPlace(), label.toStdString()));
}

void TextWindow::SaveChangedMarks(MarkSet changed) {
  if (!m_data.marksFile) throw VblError::InvalidArgument(m_frame.Message(message::kMarksNotSaved).toStdString());
  m_data.marks = m_data.marksFile->Save(changed);
  Render();
  m_frame.MarksChanged();
}

void TextWindow::SetBookmark(int k) {
  m_frame.SetBookmark(k, m_data.currentVerse);
  m_menu.setBookmarkActions[size_t(k)]->setText(FullReference(MapZero(), m_data.currentVerse));
}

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

bool TextWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_textView) {
    if (event->type() == QEvent::ShortcutOverride) {
      // The key comes to the pane as a key press, before any frame shortcut.
      auto* key = static_cast<QKeyEvent*>(event);
      if (m_menu.ShortcutItem(key)) {
        event->accept();
        return true;
      }
      return false;
    }
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (QAction* action = m_menu.ShortcutItem(key)) {
        action->trigger();
      } else {
        OnPaneKeyPress(key);
      }
      return true;
    }
  } else if (watched == m_textView->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
      if (button == Qt::BackButton || button == Qt::ForwardButton) {
        if (button == Qt::BackButton) {
          GoBack();
        } else {
          GoForward();
        }
        return true;
      }
      // Once the pane has placed the caret.
      QTimer::singleShot(0, this, &TextWindow::OnPaneMousePress);
    } else if (event->type() == QEvent::Wheel) {
      // The wheel scrolls verses, as the scroll bar does, never the pane.
      QCoreApplication::sendEvent(m_scrollBar, event);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TextWindow::OnPaneKeyPress(QKeyEvent* event) {
  event->accept();
  const PaneMove move = PaneMoveOf(event->key(), event->modifiers());
  QMdiArea* area = m_frame.ChildArea();
  switch (move) {
    case PaneMove::kPreviousWindow:
      if (area) area->activatePreviousSubWindow();
      break;
    case PaneMove::kNextWindow:
      if (area) area->activateNextSubWindow();
      break;
    case PaneMove::kBack:
      GoBack();
      break;
    case PaneMove::kForward:
      GoForward();
      break;
    default: {
      const PaneScroll scroll{Position(), m_scrollBar->minimum(), m_scrollBar->maximum(), m_scrollBar->singleStep(),
                              m_scrollBar->pageStep()};
      // A chapter or book move with nowhere to go leaves the window where it is.
      if (const std::optional<int> verse = PaneMoveTarget(move, scroll, VerseNavigation(Map()))) SetPosition(*verse);
      break;
    }
  }
}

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
  CaretVerse caret;
  caret.slot = m_slot;
  caret.verse = m_caretVerse;
  PublishCurrentVerse(caret);
  for (QAction* item : {m_menu.findInDictionaryAction, m_menu.copySelectionAction, m_menu.copyVerseAction, m_menu.copierAction}) item->setEnabled(true);
}

void TextWindow::OnDeactivated() {
  m_active = false;
  for (QAction* item : {m_menu.findInDictionaryAction, m_menu.copySelectionAction, m_menu.copyVerseAction, m_menu.copierAction}) item->setEnabled(false);
}

FrameCommandSet TextWindow::LiveCommands() const {
  if (m_closed || m_destroying) return {};
  FrameCommandSet live = {FrameCommand::kCopySelection, FrameCommand::kCopyVerse,    FrameCommand::kCompare,
                          FrameCommand::kSynchronized,  FrameCommand::kBindNotes,    FrameCommand::kCopier,
                          FrameCommand::kSwitchVersion, FrameCommand::kGoToBook,     FrameCommand::kSetBookmark,
                          FrameCommand::kGoToBookmark,  FrameCommand::kParallel,     FrameCommand::kGoToReference};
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
      return std::nullopt;
  }
}

void TextWindow::closeEvent(QCloseEvent* event) {
  if (!m_closed) {
    m_closed = true;
    // A closing window serves nothing any more.
    RunCloseHandler(this, QStringLiteral("ChildF FormClose proc"), [this] {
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
  QTimer::singleShot(0, area, [frame, area] {
    if (frame->Closing()) return;
    if (frame->BrowserShowing()) frame->BrowserFollow(dynamic_cast<QWidget*>(ChildWindows::MostRecentLiveTextWindow(area)));
  });
}

void TextWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_frame.Closing()) return;
  update();
  if (isVisible() && m_opened) Render();
}

}  // namespace vbl::ui
