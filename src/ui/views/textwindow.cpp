#include "ui/views/textwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QInputDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/lang/messagenumbers.h"
#include "core/maps/versenavigation.h"
#include "core/marks/markfile.h"
#include "core/pages/pagebuilder.h"
#include "ui/app/accessibletext.h"
#include "ui/app/commandguard.h"
#include "ui/app/statuspanel.h"
#include "ui/app/displayfont.h"
#include "ui/views/markpainter.h"
#include "ui/app/moduledisplay.h"
#include "ui/frame/boundnoteswindow.h"
#include "ui/frame/childwindows.h"
#include "ui/views/referencefield.h"
#include "ui/views/studytips.h"
#include "ui/views/textwindowframe.h"
#include "ui/views/textwindowmenu.h"

namespace vbl::ui {

TextWindow::TextWindow(ProgramData& data, TextWindowFrame& frame, int slot, QWidget* parent)
    : QWidget(parent), m_data(data), m_frame(frame), m_menu(this), m_study(data), m_slot(slot) {
  setWindowTitle(QStringLiteral("Loading..."));
  CreateComponents();
  ApplyCaptions();
  // Creation: the modes start off, bind notes on.
  m_tracking = false;
  m_synchronised = false;
  m_destroying = false;
  m_panels[2]->setText(m_frame.Message(message::kNotSynchronized));
  for (int i = 0; i < int(m_data.versions.size()); ++i) {
    QAction* item = m_menu.switchVersionMenu->addAction(Text(m_data.versions[size_t(i)]->Title()));
    if (i + 1 < 10) item->setShortcut(QKeySequence(QStringLiteral("Shift+%1").arg(i + 1)));
    item->setShortcutContext(Qt::WidgetShortcut);
    connect(item, &QAction::triggered, this, [this, i] { SwitchVersion(i); });
  }
}

TextWindow::~TextWindow() {
  m_destroying = true;
  // The tips read m_study, which goes before the pane and its children.
  delete m_studyTips;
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

  m_statusBar = new QStatusBar(this);
  m_statusBar->setSizeGripEnabled(false);
  const int widths[3] = {120, 50, 60};
  for (int i = 0; i < 3; ++i) {
    // At least the classic widths, wider when a reference or a language's
    // text needs more, so that nothing is cut off.
    m_panels[size_t(i)] = new StatusPanel(widths[i], m_statusBar);
    m_statusBar->addWidget(m_panels[size_t(i)]);
  }
  m_panels[1]->setAlignment(Qt::AlignCenter);
  m_referenceBox = new ReferenceField(
      m_data, [this] { return m_data.versions[size_t(m_slot)]->MapNumber(); }, m_statusBar);
  // The box takes the room the panels leave.
  m_statusBar->addPermanentWidget(m_referenceBox, 1);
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
  m_studyTips = new StudyTips(m_textView, m_data, m_study, m_frame);
  connect(m_studyTips, &StudyTips::VerseActivated, this, [this](int slot, int verse) {
    JumpTo(m_data.maps.ConvertVerse(m_data.versions[size_t(slot)]->MapNumber(),
                                    m_data.versions[size_t(m_slot)]->MapNumber(), verse));
  });
  connect(m_textView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { m_menu.popup->popup(m_textView->viewport()->mapToGlobal(at)); });
}

void TextWindow::ApplyCaptions() {
  m_menu.ApplyCaptions([this](int n) { return m_frame.Message(n); });
  m_referenceBox->SetTexts(m_frame.Message(message::kReferencePlaceholder), m_frame.Message(message::kNoReference));
  SetAccessibleText(m_scrollBar, m_frame.Message(260));
  SetAccessibleText(m_statusBar, m_frame.Message(273));
  if (m_textView->accessibleName().isEmpty()) SetAccessibleText(m_textView, m_frame.Message(269));
}

void TextWindow::ApplyLanguage() {
  ApplyCaptions();
  m_panels[2]->setText(m_frame.Message(m_synchronised ? message::kSynchronized : message::kNotSynchronized));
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

QString TextWindow::StatusText(int panel) const { return m_panels[size_t(panel)]->text(); }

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

PageFont TextWindow::BiblePageFont(TextEncoding encoding) const {
  const FontSetting setting = m_frame.BibleFont();
  const TextCodec own(TextEncoding::kCodePage, m_data.codePage);
  return PageFont{own.ToEncoding(setting.name, encoding), PointSizeOf(setting), setting.bold, setting.italic,
                  m_data.codePage.Number(), encoding};
}

void TextWindow::PreparePane() {
  m_study.Clear();
  m_textView->setUpdatesEnabled(false);
  m_textView->clear();
  m_textView->setFont(FontOf(m_frame.BibleFont(), m_data.codePage));
}

void TextWindow::RenderNormal() {
  const BibleVersion& version = *m_data.versions[size_t(m_slot)];
  const VerseMap& map = Map();
  PreparePane();
  const TextCodec codec(version.Encoding(), m_data.codePage);
  PageBuilder page(PageFontFor(BiblePageFont(version.Encoding()), DisplayOf(version, m_data), m_data.codePage));
  int next = Position();
  const auto addVerse = [&] {
    page.AppendVerse(codec.FromUtf8(FullReference(map, next).toStdString()), map.VerseRefAt(next).verse,
                     version.ReadVerseText(next));
    ++next;
    return next <= version.LastVerseNumber();
  };
  m_textView->Fill(m_scrollBar->pageStep(), {addVerse, [&] { return page.Rtf(); }, [&] { return page.LastVerseRtf(); }},
                   version.Encoding());
  PaintNormalPage(*m_textView->document(), PageMarks(m_data.marks, m_data.maps, version.MapNumber(), Position(), next - 1),
                  Position(), version.Abbreviation());
  m_study.PaintNormalPage(*m_textView->document(), m_slot, Position(), m_data.settings->Options().study);
  // The page is as many verses as started on the lines that can be seen.
  m_scrollBar->setPageStep(m_textView->VersePageStep());
  m_textView->GoToLine(0);
  m_textView->setUpdatesEnabled(true);
  m_statusBar->repaint();
}

int TextWindow::NextCompareSlot(int slot) const {
  const int count = int(m_data.versions.size());
  for (int step = 1; step <= count; ++step) {
    const int candidate = ((slot + step) % count + count) % count;
    if (m_frame.InCompareList(candidate)) return candidate;
  }
  return -1;
}

std::vector<int> TextWindow::CompareSlots() const {
  std::vector<int> compared;
  const int count = int(m_data.versions.size());
  for (int step = 0; step < count; ++step) {
    const int slot = (m_slot + step) % count;
    if (m_frame.InCompareList(slot)) compared.push_back(slot);
  }
  return compared;
}

void TextWindow::RenderCompare() {
  m_scrollBar->setPageStep(1);
  PreparePane();
  const int mapNumber = m_data.versions[size_t(m_slot)]->MapNumber();
  const std::vector<int> compared = CompareSlots();
  // Scripts mixed on one page: the page is UTF-8 as soon as one version is.
  TextEncoding encoding = TextEncoding::kCodePage;
  for (int slot : compared) {
    if (m_data.versions[size_t(slot)]->Encoding() == TextEncoding::kUtf8) encoding = TextEncoding::kUtf8;
  }
  PageBuilder page(BiblePageFont(encoding));
  const TextCodec own(TextEncoding::kCodePage, m_data.codePage);
  std::vector<int> verses;
  for (int slot : compared) {
    const BibleVersion& version = *m_data.versions[size_t(slot)];
    const int verse = m_data.maps.ConvertVerse(mapNumber, version.MapNumber(), Position());
    verses.push_back(verse);
    page.AppendCompareVerse(own.ToEncoding(version.Abbreviation(), encoding),
                            TextCodec(version.Encoding(), m_data.codePage).ToEncoding(version.ReadVerseText(verse), encoding),
                            DisplayOf(version, m_data).rightToLeft);
  }
  m_textView->LoadRtf(page.Rtf(), encoding);
  PaintComparePage(*m_textView->document(), PageMarks(m_data.marks, m_data.maps, mapNumber, Position(), Position()),
                   Position());
  m_study.PaintComparePage(*m_textView->document(), compared, verses, m_data.settings->Options().study);
  setWindowTitle(FullReference(Map(), Position()));
  m_textView->GoToLine(0);
  m_textView->setUpdatesEnabled(true);
}

void TextWindow::RenderParallel() {
  PreparePane();
  // The compare list's versions in compare-mode order, from the window's
  // own; the window's version alone when the list is empty.
  std::vector<ParallelPageColumn> columns;
  m_parallelSlots = CompareSlots();
  if (m_parallelSlots.empty()) m_parallelSlots.push_back(m_slot);
  for (int slot : m_parallelSlots) {
    const BibleVersion& version = *m_data.versions[size_t(slot)];
    columns.push_back({&version, &m_data.MapOf(slot),
                       PageFontFor(BiblePageFont(version.Encoding()), DisplayOf(version, m_data), m_data.codePage)});
  }
  m_parallelPage.Render(*m_textView, BiblePageFont(), {m_data.versions[size_t(m_slot)].get(), &Map()},
                        columns, Position(), [this](const VerseMap& map, int verse) {
                          return m_data.codePage.FromUtf8(FullReference(map, verse).toStdString());
                        });
  std::vector<int> columnMaps;
  for (const int slot : m_parallelSlots) columnMaps.push_back(m_data.versions[size_t(slot)]->MapNumber());
  PaintParallelPage(*m_textView->document(), m_data.marks, m_data.maps, columnMaps, m_parallelPage.Rows());
  m_study.PaintParallelPage(*m_textView->document(), m_parallelSlots, m_parallelPage.Rows(),
                            m_data.settings->Options().study);
  m_scrollBar->setPageStep(m_parallelPage.PageStep());
  m_textView->GoToLine(0);
  m_textView->setUpdatesEnabled(true);
  m_statusBar->repaint();
}

TextWindow::CaretVerse TextWindow::ParallelCaretVerse(int position) const {
  CaretVerse caret;
  caret.slot = m_slot;
  caret.verse = position;
  const ParallelPage::Cell cell = ParallelPage::CellAtCaret(*m_textView);
  const std::vector<ParallelRow>& rows = m_parallelPage.Rows();
  if (cell.row >= 0 && cell.row < int(rows.size()) && cell.column < int(m_parallelSlots.size())) {
    const ParallelRow& row = rows[size_t(cell.row)];
    if (const int verse = row.verses[size_t(cell.column)]; verse >= 0) {
      caret.slot = m_parallelSlots[size_t(cell.column)];
      caret.verse = verse;
    } else {
      // A "---" cell: the window's verse on that row, or the last one above.
      for (int r = cell.row; r >= 0; --r) {
        if (rows[size_t(r)].windowVerse >= 0) {
          caret.verse = rows[size_t(r)].windowVerse;
          break;
        }
      }
    }
  }
  caret.reference = FullReference(m_data.MapOf(caret.slot), caret.verse);
  return caret;
}

// The fragment's plain text turns paragraph ends into line breaks, which
// selectedText() would give as U+2029.
// What the study layer inserted is left out.
std::optional<QString> TextWindow::SelectedText() const { return SelectionWithoutStudy(m_textView->textCursor()); }

QAbstractScrollArea* TextWindow::TextPane() const { return m_textView; }

TextWindow::CaretVerse TextWindow::CurrentVerse() const { return CaretVerseAt(Position()); }

TextWindow::CaretVerse TextWindow::CaretVerseAt(int position) const {
  if (ParallelColumns()) return ParallelCaretVerse(position);
  const bool compare = CompareMode();
  const int last = std::min(m_textView->VisibleLineCount(), m_textView->CaretLine());
  int index = -1;
  int slot = m_slot - 1;
  for (int line = 0; line <= last; ++line) {
    if (!m_textView->StartsVerse(line)) continue;
    ++index;
    if (compare) {
      const int next = NextCompareSlot(slot);
      if (next >= 0) slot = next;
    }
  }
  CaretVerse caret;
  // A caret above the first verse start (a reference that wraps) counts as
  // being in the first verse.
  if (index < 0) {
    index = 0;
    if (compare) slot = NextCompareSlot(m_slot - 1);
  }
  if (!compare || slot < 0) slot = m_slot;
  caret.slot = slot;
  if (compare) {
    caret.verse = m_data.maps.ConvertVerse(m_data.versions[size_t(m_slot)]->MapNumber(),
                                           m_data.versions[size_t(slot)]->MapNumber(), position);
  } else {
    caret.verse = position + index;
  }
  caret.reference = FullReference(m_data.MapOf(slot), caret.verse);
  return caret;
}

void TextWindow::ShowCaretVerse(const CaretVerse& caret) {
  m_panels[0]->setText(caret.reference);
  m_panels[1]->setText(QString::number(caret.verse + 1));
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
  if (ParallelColumns()) {
    RenderParallel();
  } else if (CompareMode()) {
    RenderCompare();
  } else {
    RenderNormal();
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
  m_panels[2]->setText(m_frame.Message(on ? message::kSynchronized : message::kNotSynchronized));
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
  m_menu.setBookmarkMenu->setTitle(m_frame.Message(48) + QLatin1Char(' ') +
                  FullReference(MapZero(), m_data.currentVerse));
}

namespace {

constexpr const char* kHighlightColour = "#fff176";
// New labels take these in turn.
constexpr const char* kLabelColours[] = {"#90caf9", "#a5d6a7", "#ffcc80", "#ce93d8", "#ef9a9a", "#80cbc4"};

}  // namespace

void TextWindow::HighlightCaretVerse() {
  const CaretVerse caret = CurrentVerse();
  VerseMark place;
  place.map = m_data.versions[size_t(caret.slot)]->MapNumber();
  place.verse = m_data.MapOf(caret.slot).VerseRefAt(caret.verse);
  MarkSet changed = m_data.marks;
  bool has = false;
  for (const VerseMark& mark : changed.Marks()) has = has || (mark.SamePlace(place) && !mark.colour.empty());
  changed.Highlight(place, has ? "" : kHighlightColour);
  SaveChangedMarks(std::move(changed));
}

void TextWindow::AskAndLabelCaretVerse() {
  QStringList names;
  for (const MarkLabel& label : m_data.marks.Labels()) names << QString::fromStdString(label.name);
  bool ok = false;
  const QString name =
      QInputDialog::getItem(this, m_frame.Message(296).remove(QLatin1Char('&')), m_frame.Message(302), names, 0, true, &ok);
  if (ok && !name.trimmed().isEmpty()) LabelCaretVerse(name.trimmed());
}

void TextWindow::LabelCaretVerse(const QString& label) {
  const CaretVerse caret = CurrentVerse();
  VerseMark place;
  place.map = m_data.versions[size_t(caret.slot)]->MapNumber();
  place.verse = m_data.MapOf(caret.slot).VerseRefAt(caret.verse);
  MarkSet changed = m_data.marks;
  const std::string name = label.toStdString();
  if (!changed.FindLabel(name)) {
    changed.SetLabel(name, kLabelColours[changed.Labels().size() % std::size(kLabelColours)]);
  }
  changed.AddLabelTo(place, name);
  SaveChangedMarks(std::move(changed));
}

void TextWindow::SaveChangedMarks(MarkSet changed) {
  if (!m_data.marksFile) throw VblError::InvalidArgument(m_frame.Message(306).toStdString());
  m_data.marks = m_data.marksFile->Save(changed);
  Render();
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
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool ctrlAlone = modifiers == Qt::ControlModifier;
  const bool altAlone = modifiers == Qt::AltModifier;
  const VerseNavigation navigation(Map());
  // A chapter or book move with nowhere to go leaves the window where it is.
  const auto moveTo = [this](std::optional<int> verse) {
    if (verse) SetPosition(*verse);
  };
  QMdiArea* area = m_frame.ChildArea();
  switch (event->key()) {
    case Qt::Key_Up:
      SetPosition(Position() - m_scrollBar->singleStep());
      break;
    case Qt::Key_Down:
      SetPosition(Position() + m_scrollBar->singleStep());
      break;
    case Qt::Key_PageDown:
      if (ctrlAlone) {
        moveTo(navigation.NextChapter(Position()));
      } else if (altAlone) {
        moveTo(navigation.NextBook(Position()));
      } else {
        SetPosition(Position() + m_scrollBar->pageStep());
      }
      break;
    case Qt::Key_PageUp:
      if (ctrlAlone) {
        moveTo(navigation.PreviousChapter(Position()));
      } else if (altAlone) {
        moveTo(navigation.PreviousBook(Position()));
      } else {
        SetPosition(Position() - m_scrollBar->pageStep());
      }
      break;
    case Qt::Key_Home:
      SetPosition(m_scrollBar->minimum());
      break;
    case Qt::Key_End:
      SetPosition(m_scrollBar->maximum());
      break;
    case Qt::Key_Backtab:
      if (area) area->activatePreviousSubWindow();
      break;
    case Qt::Key_Tab:
      if (area) {
        if (modifiers == Qt::ShiftModifier) {
          area->activatePreviousSubWindow();
        } else {
          area->activateNextSubWindow();
        }
      }
      break;
    // Left and Right with any modifier but Alt alone, which goes back and
    // forward (also when there is nowhere to go: it never changes windows).
    case Qt::Key_Left:
      if (altAlone) {
        GoBack();
      } else if (area) {
        area->activatePreviousSubWindow();
      }
      break;
    case Qt::Key_Right:
      if (altAlone) {
        GoForward();
      } else if (area) {
        area->activateNextSubWindow();
      }
      break;
    case Qt::Key_Back:
      GoBack();
      break;
    case Qt::Key_Forward:
      GoForward();
      break;
    default:
      break;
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
