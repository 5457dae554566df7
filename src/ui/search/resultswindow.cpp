#include "ui/search/resultswindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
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
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/pages/pagebuilder.h"
#include "core/refs/formatreference.h"
#include "core/search/markhittext.h"
#include "ui/app/commandguard.h"
#include "ui/app/displayfont.h"
#include "ui/app/uitext.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/textwindowport.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/search/finderdialog.h"
#include "ui/views/textwindow.h"
#include "ui/views/richtextview.h"

namespace vbl::ui {
namespace {

constexpr int kCaption = 79;
constexpr int kContextOf = 109;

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
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  TextW = new RichTextView(m_data.codePage, Panel1);
  TextW->setObjectName(QStringLiteral("TextW"));
  TextW->setFrameShape(QFrame::NoFrame);
  TextW->setFocusPolicy(Qt::ClickFocus);
  TextW->setFont(FontOf(FontSetting{}, m_data.codePage));
  TextW->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextW->setContextMenuPolicy(Qt::CustomContextMenu);
  SB = new QScrollBar(Qt::Vertical, Panel1);
  SB->setObjectName(QStringLiteral("SB"));
  SB->setFixedWidth(13);
  SB->setRange(0, 0);
  SB->setFocusPolicy(Qt::NoFocus);
  auto* inner = new QHBoxLayout(Panel1);
  inner->setContentsMargins(1, 1, 1, 1);
  inner->setSpacing(0);
  inner->addWidget(TextW, 1);
  inner->addWidget(SB);

  StatB = new QStatusBar(this);
  StatB->setObjectName(QStringLiteral("StatB"));
  StatB->setSizeGripEnabled(false);
  const std::array<int, 2> widths = {105, 50};
  for (size_t i = 0; i < m_panels.size(); ++i) {
    m_panels[i] = new QLabel(StatB);
    m_panels[i]->setFrameShape(QFrame::Panel);
    m_panels[i]->setFrameShadow(QFrame::Sunken);
    m_panels[i]->setMinimumWidth(widths[i]);
    StatB->addWidget(m_panels[i], i == 0 ? 0 : 1);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1, 1);
  layout->addWidget(StatB);
  setFocusProxy(TextW);

  PopM = new QMenu(this);
  ShowContM = AddItem(PopM, "ShowContM", "Co&ntext of ", QKeySequence(Qt::Key_Return));
  PopM->addSeparator();
  FinderM = AddItem(PopM, "FinderM", "&Finder", QKeySequence(Qt::CTRL | Qt::Key_F), true);
  SearchM = AddItem(PopM, "SearchM", "&Search these results", QKeySequence(Qt::CTRL | Qt::Key_R));
  DictM = AddItem(PopM, "DictM", "Find in &dictionary", QKeySequence(Qt::CTRL | Qt::Key_D));
  PopM->addSeparator();
  CopyM = AddItem(PopM, "CopyM", "&Copy selection", QKeySequence(Qt::CTRL | Qt::Key_Insert));
  CopyVM = AddItem(PopM, "CopyVM", "Copy ve&rse", QKeySequence(Qt::CTRL | Qt::Key_C));
  DeleteM = AddItem(PopM, "DeleteM", "&Delete verse", QKeySequence(Qt::CTRL | Qt::Key_Delete));
  PopM->addSeparator();
  CopierMM = AddItem(PopM, "CopierMM", "Co&pier", QKeySequence(Qt::CTRL | Qt::Key_P));
  PopM->addSeparator();
  CloseM = AddItem(PopM, "CloseM", "Close &window", QKeySequence(Qt::CTRL | Qt::Key_F4), true);

  const auto command = [this](QAction* item, std::function<void()> run) {
    connect(item, &QAction::triggered, this, [this, run = std::move(run)] { RunCommand(this, run); });
  };
  // The frame's items run the commands they share with the frame.
  const auto frameItem = [this, command](QAction* item, QAction* MainWindow::*target) {
    command(item, [this, target] {
      QAction* frameAction = m_frame.*target;
      if (frameAction != nullptr && frameAction->isEnabled()) frameAction->trigger();
    });
  };
  command(ShowContM, [this] { ShowContext(); });
  frameItem(FinderM, &MainWindow::FinderM);
  command(SearchM, [this] { SearchThese(); });
  frameItem(DictM, &MainWindow::FindindM);
  frameItem(CopyM, &MainWindow::CopyM);
  frameItem(CopyVM, &MainWindow::CopyVM);
  frameItem(DeleteM, &MainWindow::DeleteVM);
  frameItem(CopierMM, &MainWindow::CopierM);
  connect(CloseM, &QAction::triggered, this, [this] {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      sub->close();
    } else {
      close();
    }
  });
  connect(PopM, &QMenu::aboutToShow, this, [this] { RunCommand(this, [this] { PopMPopup(); }); });
  connect(TextW, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopM->popup(TextW->viewport()->mapToGlobal(at)); });
  connect(SB, &QScrollBar::valueChanged, this, [this] { RunCommand(this, [this] { SBChange(); }); });
  TextW->installEventFilter(this);
  TextW->viewport()->installEventFilter(this);
}

void ResultsWindow::ApplyCaptions() {
  const UiText text(m_data);
  setWindowTitle(text.Message(kCaption));
  ShowContM->setText(text.Message(kContextOf));
  FinderM->setText(text.Message(18));
  SearchM->setText(text.Message(110));
  DictM->setText(text.Message(52));
  CopyM->setText(text.Message(9));
  CopyVM->setText(text.Message(10));
  DeleteM->setText(text.Message(12));
  CopierMM->setText(text.Message(150));
  CloseM->setText(text.Message(25));
}

void ResultsWindow::ApplyLanguage() {
  ApplyCaptions();
  SBChange();
}

void ResultsWindow::RefreshDisplay(DisplayFont font) {
  if (font == DisplayFont::kResults) SBChange();
}

void ResultsWindow::ResetForSearch(int slot, SearchMode mode, std::string_view input) {
  m_state.ResetForSearch(slot, mode, input, m_data.codePage);
}

QString ResultsWindow::StatusText(int panel) const { return m_panels[size_t(panel)]->text(); }

void ResultsWindow::SetStatusText(int panel, const QString& text) { m_panels[size_t(panel)]->setText(text); }

QString ResultsWindow::SelectedText() const {
  // The pane's paragraph separators as line breaks.
  return TextW->textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------- drawing

void ResultsWindow::ShowHits() {
  const QSignalBlocker blocker(SB);
  SB->setRange(0, std::max(0, int(m_state.hits.size()) - 1));
  SB->setValue(0);
  SBChange();
}

void ResultsWindow::SBChange() {
  if (HasHits()) DrawPage();
}

std::string ResultsWindow::PageHeader() const {
  FontSetting setting;
  int32_t highlight = Settings::kDefaultHighlightColor;
  if (m_data.settings) {
    setting = m_data.settings->ResultFont();
    highlight = m_data.settings->HighlightColor();
  }
  return ResultsPageHeader(
      PageFont{setting.name, PointSizeOf(setting), setting.bold, setting.italic, m_data.codePage.Number()},
      highlight);
}

std::string ResultsWindow::Paragraph(int position) const {
  const BibleVersion& version = *m_data.versions[size_t(m_state.versionSlot)];
  const int verseNumber = version.FirstVerseNumber() + m_state.hits[size_t(position)];
  const std::string reference =
      FormatReference(verseNumber, m_data.MapOf(m_state.versionSlot), m_data.languages, false);
  return HitParagraph(reference, MarkHitText(version.ReadVerseText(verseNumber), m_state, m_data.codePage));
}

void ResultsWindow::DrawPage() {
  const int count = int(m_state.hits.size());
  const int p = std::clamp(SB->value(), 0, count - 1);
  TextW->setUpdatesEnabled(false);
  // Drawing resumes also when a verse cannot be read.
  const std::unique_ptr<RichTextView, void (*)(RichTextView*)> resume(TextW,
                                                                   [](RichTextView* pane) { pane->setUpdatesEnabled(true); });
  TextW->clear();
  if (m_data.settings) TextW->setFont(FontOf(m_data.settings->ResultFont(), m_data.codePage));
  const std::string header = PageHeader();
  std::string body;
  int k = 0;
  bool loaded = false;
  for (;;) {
    const std::string paragraph = Paragraph(p + k);
    body += paragraph;
    ++k;
    const bool more = p + k < count;
    // The first pass: as many verses as the last page showed, and one more.
    if (k <= SB->pageStep() && more) continue;
    // Then one verse at a time, appended, until the pane is full.
    if (loaded) {
      TextW->AppendRtf(header + paragraph + "}");
    } else {
      TextW->LoadRtf(header + body + "}");
      loaded = true;
    }
    if (TextW->LineCount() - 1 < TextW->VisibleLineCapacity() && more) continue;
    break;
  }
  // The page step: the verses that start on the lines that can be seen.
  const int visible = TextW->VisibleLineCount();
  int starts = 0;
  for (int line = 0; line <= visible; ++line) {
    if (TextW->LineText(line).contains(QChar(0xA0))) ++starts;
  }
  SB->setPageStep(starts - 1 < 1 ? 2 : starts - 1);
  TextW->GoToLine(0);
}

ResultsWindow::Result ResultsWindow::CurrentResult() const {
  // The caret's verse is the last verse start at or above the caret line.
  const int caret = TextW->CaretLine();
  int r = -1;
  for (int line = 0; line <= caret; ++line) {
    if (TextW->LineText(line).contains(QChar(0xA0))) ++r;
  }
  const int count = int(m_state.hits.size());
  Result result;
  result.position = std::clamp(SB->value() + std::max(r, 0), 0, count - 1);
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
  const OptionsDialog* options = m_frame.Options();
  if (options ? options->NewContext() : m_data.settings && m_data.settings->NewContext()) {
    m_frame.OpenVersionWindow(slot, verse);
    return;
  }
  for (QWidget* child : m_frame.Children()) {
    auto* window = dynamic_cast<TextWindowPort*>(child);
    if (window == nullptr || window->IsDestroying() || window->VersionSlot() != slot) continue;
    window->SetScrollPosition(verse);
    if (auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser())) browser->FollowPositionedWindow(child);
    if (auto* text = qobject_cast<TextWindow*>(child); text != nullptr && text->Synchronised()) {
      text->Synchronise(m_data.versions[size_t(slot)]->MapNumber(), verse);
    }
    return;
  }
  m_frame.OpenVersionWindow(slot, verse);
}

void ResultsWindow::SearchThese() {
  if (m_finder != nullptr && HasHits()) m_finder->SearchInResults(*this);
}

void ResultsWindow::CopyVerse() {
  if (!HasHits()) return;
  const Result result = CurrentResult();
  const BibleVersion& version = *m_data.versions[size_t(m_state.versionSlot)];
  std::string text = version.HasVerse(result.verse) ? version.ReadVerseText(result.verse) : "---";
  std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
  QApplication::clipboard()->setText(UiText(m_data).FromBytes(text) + QStringLiteral("\r\n") + result.reference);
}

void ResultsWindow::DeleteVerse() {
  if (!HasHits()) return;
  const int position = CurrentResult().position;
  m_state.hits.erase(m_state.hits.begin() + position);
  if (HasHits()) {
    SB->setMaximum(int(m_state.hits.size()) - 1);
    SBChange();
    return;
  }
  setWindowTitle(UiText(m_data).Message(kCaption));
  SB->setMaximum(0);
  TextW->clear();
  for (QAction* a : {m_frame.ContextM, m_frame.SearchRM, m_frame.CopierM, m_frame.CopyM, m_frame.CopyVM,
                     m_frame.DeleteVM}) {
    a->setEnabled(false);
  }
  m_frame.DisableContextButtons();
}

// ---------------------------------------------------------------- enabling

std::array<QAction*, 7> ResultsWindow::HitItems() const {
  return {ShowContM, SearchM, DictM, CopyM, CopyVM, DeleteM, CopierMM};
}

bool ResultsWindow::IsActiveChild() const { return m_frame.ActiveChild() == this; }

void ResultsWindow::PopMPopup() {
  const bool on = IsActiveChild() && HasHits();
  for (QAction* item : HitItems()) item->setEnabled(on);
  if (on) ShowContM->setText(UiText(m_data).Message(kContextOf) + QLatin1Char(' ') + CurrentResult().reference);
}

void ResultsWindow::EnableFrameCommands() {
  if (!HasHits()) return;
  for (QAction* a : {m_frame.ContextM, m_frame.SearchRM, m_frame.CopierM, m_frame.CopyM, m_frame.CopyVM,
                     m_frame.DeleteVM}) {
    a->setEnabled(true);
  }
  for (int button : {0, 1, 3, 13, 15, 17}) m_frame.SpeedButton(button)->setEnabled(true);
}

void ResultsWindow::FormActivate() {
  TextW->setFocus();
  EnableFrameCommands();
}

void ResultsWindow::FormDeactivate() {
  for (QAction* item : HitItems()) item->setEnabled(false);
  for (QAction* a : {m_frame.ContextM, m_frame.SearchRM, m_frame.CopierM, m_frame.CopyM, m_frame.CopyVM,
                     m_frame.DeleteVM}) {
    a->setEnabled(false);
  }
  m_frame.DisableContextButtons();
}

// ---------------------------------------------------------------- events

void ResultsWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (m_closed || m_frame.Closing()) return;
  m_closed = true;
  // The frame's result commands go off even when no other window becomes
  // active; a window that is not the active one leaves them to that one.
  if (!IsActiveChild()) return;
  if (!RunCommand(this, [this] { FormDeactivate(); })) {
    ShowPlainMessage(this, QStringLiteral("Window did not close properly"));
  }
}

void ResultsWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_frame.Closing() || !HasHits()) return;
  RunCommand(this, [this] { DrawPage(); });
}

QAction* ResultsWindow::ShortcutItem(const QKeyEvent* event) const {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  int key = event->key();
  if (key == Qt::Key_Enter) key = Qt::Key_Return;
  const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key)));
  for (QAction* item : PopM->actions()) {
    if (!item->isSeparator() && item->isEnabled() && item->shortcut() == pressed) return item;
  }
  return nullptr;
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TextW) {
    if (event->type() == QEvent::ShortcutOverride) {
      // The popup's keys come to the pane before any frame shortcut.
      auto* key = static_cast<QKeyEvent*>(event);
      PopMPopup();
      if (ShortcutItem(key) != nullptr) {
        event->accept();
        return true;
      }
      return false;
    }
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      PopMPopup();
      if (QAction* item = ShortcutItem(key)) {
        item->trigger();
      } else {
        TextWKeyDown(key);
      }
      return true;
    }
  } else if (watched == TextW->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Ctrl and the right button, nothing else: the context of the hit.
      if (mouse->button() == Qt::RightButton && mouse->buttons() == Qt::RightButton &&
          (mouse->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        RunCommand(this, [this] { ShowContext(); });
        return true;
      }
    } else if (event->type() == QEvent::Wheel) {
      // The wheel scrolls hits, as the scroll bar does, never the pane.
      QCoreApplication::sendEvent(SB, event);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ResultsWindow::TextWKeyDown(QKeyEvent* event) {
  event->accept();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const auto move = [this](int position) { SB->setValue(std::clamp(position, SB->minimum(), SB->maximum())); };
  switch (event->key()) {
    case Qt::Key_Up:
      move(SB->value() - SB->singleStep());
      break;
    case Qt::Key_Down:
      move(SB->value() + SB->singleStep());
      break;
    case Qt::Key_PageUp:
      move(SB->value() - SB->pageStep());
      break;
    case Qt::Key_PageDown:
      move(SB->value() + SB->pageStep());
      break;
    case Qt::Key_Home:
      move(SB->minimum());
      break;
    case Qt::Key_End:
      move(SB->maximum());
      break;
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
