#include "ui/library/librarywindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/library/topiclookup.h"
#include "core/refs/parsereference.h"
#include "core/rtf/rtfreader.h"
#include "ui/app/commandguard.h"
#include "ui/app/displayfont.h"
#include "ui/app/uitext.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/mainwindow.h"
#include "ui/views/textwindow.h"
#include "ui/views/richtextview.h"

namespace vbl::ui {

namespace {

constexpr int kPanelHeight = 67;
constexpr int kArticleIndentTwips = 3 * 20;  // 3 points

// The pane's paragraphs get a first-line and a right indent of 3 points
// where the article sets none of its own.
void IndentParagraphs(RtfDocument& document) {
  for (RtfParagraph& paragraph : document.paragraphs) {
    if (paragraph.firstLineIndent == 0 && paragraph.leftIndent == 0) paragraph.firstLineIndent = kArticleIndentTwips;
    if (paragraph.rightIndent == 0) paragraph.rightIndent = kArticleIndentTwips;
  }
}

}  // namespace

LibraryWindow::LibraryWindow(ProgramData& data, MainWindow& frame, QWidget* parent)
    : QWidget(parent), m_data(data), m_frame(frame) {
  setWindowTitle(QStringLiteral("Loading..."));
  CreateComponents();
  ApplyCaptions();
}

LibraryWindow::~LibraryWindow() = default;

QSize LibraryWindow::sizeHint() const { return {438, 328}; }

void LibraryWindow::CreateComponents() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // Panel1 places its controls itself (Panel1Resize), as the window's width
  // changes.
  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFixedHeight(kPanelHeight);
  Panel1->installEventFilter(this);
  TopicCB = new QComboBox(Panel1);
  TopicCB->setEditable(true);
  TopicCB->setMaxVisibleItems(20);
  // Enter looks the text up; it never adds it to the topics.
  TopicCB->setInsertPolicy(QComboBox::NoInsert);
  TopicCB->move(8, 8);
  LookB = new QPushButton(QStringLiteral("Look up"), Panel1);
  LookB->setDefault(true);
  LookB->setGeometry(0, 36, 75, 25);
  Panel2 = new QFrame(Panel1);
  Panel2->setFrameStyle(QFrame::NoFrame);
  HistLB = new QListWidget(Panel2);
  HistLB->setGeometry(5, 5, 205, 56);
  outer->addWidget(Panel1);

  TextW = new RichTextView(m_data.codePage, this);
  TextW->setFrameStyle(QFrame::NoFrame);
  TextW->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TextW->setContextMenuPolicy(Qt::CustomContextMenu);
  TextW->installEventFilter(this);
  outer->addWidget(TextW, 1);

  StatB = new QStatusBar(this);
  StatB->setSizeGripEnabled(false);
  m_panel = new QLabel(StatB);
  m_panel->setMinimumWidth(50);
  m_panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  StatB->addWidget(m_panel, 1);
  outer->addWidget(StatB);
  setFocusProxy(TextW);

  PopupM = new QMenu(this);
  ContextofM = PopupM->addAction(QStringLiteral("Context of"));
  ContextofM->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
  N2 = PopupM->addSeparator();
  N2->setEnabled(false);
  CopyM = PopupM->addAction(QStringLiteral("&Copy selection"));
  CopyM->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  CopierMM = PopupM->addAction(QStringLiteral("Co&pier"));
  CopierMM->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  Lookup1 = PopupM->addAction(QStringLiteral("Find in &dictionary"));
  Lookup1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  N1 = PopupM->addSeparator();
  CloseM = PopupM->addAction(QStringLiteral("Close &window"));
  CloseM->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  for (QAction* off : {CopyM, CopierMM, Lookup1}) off->setEnabled(false);

  // The commands run at the program's command boundary, like the frame's.
  const auto command = [this](QAction* item, std::function<void()> work) {
    connect(item, &QAction::triggered, this, [this, work = std::move(work)] { RunCommand(this, work); });
  };
  command(ContextofM, [this] { ContextofMClick(); });
  command(CopyM, [this] { m_frame.CopyM->trigger(); });
  command(CopierMM, [this] { m_frame.CopierM->trigger(); });
  command(Lookup1, [this] { m_frame.FindindM->trigger(); });
  command(CloseM, [this] { CloseWindow(); });
  connect(PopupM, &QMenu::aboutToShow, this, [this] { RunCommand(this, [this] { PopupMPopup(); }); });
  connect(TextW, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupM->popup(TextW->viewport()->mapToGlobal(at)); });

  connect(LookB, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { LookBClick(); }); });
  // Outside a dialog the default button does not take Enter by itself.
  connect(TopicCB->lineEdit(), &QLineEdit::returnPressed, LookB, &QPushButton::click);
  connect(HistLB, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = HistLB->row(item);
    RunCommand(this, [this, row] { HistLBClick(row); });
  });
  // Moving through the history with the keys chooses the items as well.
  connect(HistLB, &QListWidget::currentRowChanged, this, [this](int row) {
    if (HistLB->hasFocus()) RunCommand(this, [this, row] { HistLBClick(row); });
  });
}

void LibraryWindow::ApplyCaptions() {
  const UiText text(m_data);
  LookB->setText(text.Message(33));
  Lookup1->setText(text.Message(52));
  CopyM->setText(text.Message(9));
  CloseM->setText(text.Message(25));
  CopierMM->setText(text.Message(150));
  ContextofM->setText(text.Message(109));
}

void LibraryWindow::ApplyLanguage() { ApplyCaptions(); }

void LibraryWindow::RefreshDisplay(DisplayFont font) {
  if (font == DisplayFont::kNotes && TopicCB->currentIndex() >= 0) ShowArticle(TopicCB->currentIndex());
}

void LibraryWindow::Panel1Resize() {
  const int width = Panel1->width();
  Panel2->setGeometry(width - width / 2, 0, width / 2, Panel1->height());
  TopicCB->resize(std::max(0, Panel2->x() - 5 - TopicCB->x()), TopicCB->height());
  HistLB->resize(std::max(0, Panel2->width() - 10), HistLB->height());
  LookB->move(width / 4 - LookB->width() / 2, LookB->y());
}

// ---- the book -------------------------------------------------------------

void LibraryWindow::OpenBook(int j) {
  const auto& library = m_data.catalogue.Library();
  if (j < 0 || size_t(j) >= library.size()) {
    throw VblError::InvalidArgument("no library book " + std::to_string(j));
  }
  m_libraryIndex = j;
  // The caption "Loading..." shows while the book loads.
  repaint();
  const ModuleHeader& head = library[size_t(j)];
  m_book = std::make_unique<LibraryBook>(m_data.dataDir / head.fileName, head);

  const UiText text(m_data);
  QStringList topics;
  topics.reserve(qsizetype(m_book->Topics().size()));
  for (const std::string& topic : m_book->Topics()) topics << text.FromBytes(topic);
  TopicCB->clear();
  TopicCB->addItems(topics);
  setWindowTitle(text.FromBytes(m_book->Title()));
  TopicCB->setCurrentIndex(topics.isEmpty() ? -1 : 0);
  ShowArticle(0);
}

void LibraryWindow::ShowArticle(int topic) {
  if (!m_book) return;
  std::optional<std::string> article = m_book->ReadArticle(topic);
  if (!article) return;
  RtfDocument document = RtfReader(m_data.codePage).Read(*article);
  IndentParagraphs(document);
  TextW->setUpdatesEnabled(false);
  TextW->clear();
  TextW->setFont(FontOf(m_data.settings ? m_data.settings->NotesFont() : FontSetting{}, m_data.codePage));
  TextW->LoadDocument(document);
  TextW->GoToLine(0);
  TextW->setUpdatesEnabled(true);
  m_panel->clear();
}

void LibraryWindow::LookUp(const QString& text) {
  if (!m_book) return;
  const UiText ui(m_data);
  const std::optional<int> topic = LookUpTopic(m_book->Topics(), ui.ToBytes(text), m_data.codePage);
  if (topic) {
    TopicCB->setCurrentIndex(*topic);
    ShowArticle(*topic);
    AddToHistory(*topic);
  } else {
    m_panel->setText(ui.Message(35) + QStringLiteral(" '") + text + QLatin1Char('\''));
  }
}

void LibraryWindow::AddToHistory(int topic) {
  if (!m_book || topic < 0 || size_t(topic) >= m_book->Topics().size()) return;
  const QString name = TopicCB->itemText(topic);
  for (int i = 0; i < HistLB->count(); ++i) {
    if (HistLB->item(i)->text() == name) return;
  }
  m_history.push_back(topic);
  HistLB->addItem(name);
  HistLB->setCurrentRow(HistLB->count() - 1);
}

void LibraryWindow::LookBClick() {
  const int index = TopicCB->currentIndex();
  // A text that differs from the selected item was typed.
  if (index < 0 || TopicCB->currentText() != TopicCB->itemText(index)) {
    LookUp(TopicCB->currentText());
    return;
  }
  ShowArticle(index);
  AddToHistory(index);
}

void LibraryWindow::HistLBClick(int item) {
  if (item < 0 || size_t(item) >= m_history.size()) return;
  const int topic = m_history[size_t(item)];
  TopicCB->setCurrentIndex(topic);
  ShowArticle(topic);
}

QString LibraryWindow::StatusText() const { return m_panel->text(); }

QString LibraryWindow::SelectedText() const { return TextW->textCursor().selection().toPlainText(); }

// ---- Context of -----------------------------------------------------------

int LibraryWindow::CaretVerse() const {
  if (!m_data.maps.Has(0)) return 0;
  const int line = TextW->CaretLine();
  const QString current = TextW->LineText(line);
  if (current.isEmpty()) return 0;
  QString text;
  int position = 0;
  if (line > 0) {
    const QString before = TextW->LineText(line - 1);
    text = before + QLatin1Char(' ') + current;
    position = int(before.size()) + 1 + TextW->CaretColumn();
  } else {
    text = current;
    position = TextW->CaretColumn();
  }
  if (line < TextW->LineCount() - 1) text += QLatin1Char(' ') + TextW->LineText(line + 1);
  const UiText ui(m_data);
  return ParseReference(ui.ToBytes(text), position, 0, m_data.maps.Map(0), m_data.languages, m_data.codePage);
}

void LibraryWindow::ShowVerseContext(int v) {
  TextWindow* window = nullptr;
  for (QWidget* child : m_frame.Children()) {
    auto* text = dynamic_cast<TextWindow*>(child);
    if (text != nullptr && !text->IsDestroying()) {
      window = text;
      break;
    }
  }
  if (window == nullptr) return;
  const int map = m_data.versions[size_t(window->VersionSlot())]->MapNumber();
  const int verse = m_data.maps.ConvertVerse(0, map, v);
  window->SetScrollPosition(verse);
  if (auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser())) browser->FollowPositionedWindow(window);
  if (window->Synchronised()) window->Synchronise(map, verse);
}

void LibraryWindow::ContextofMClick() { ShowVerseContext(CaretVerse()); }

void LibraryWindow::PopupMPopup() {
  QString caption = UiText(m_data).Message(109) + QLatin1Char(' ');
  if (m_data.maps.Has(0)) caption += UiText(m_data).Reference(0, CaretVerse());
  ContextofM->setText(caption);
}

// ---- the enabling contract ---------------------------------------------------

void LibraryWindow::FormActivate() {
  m_frame.CopyM->setEnabled(true);
  m_frame.CopierM->setEnabled(true);
  for (QAction* item : {Lookup1, CopyM, CopierMM}) item->setEnabled(true);
  for (int i : {0, 13, 17}) m_frame.SpeedButton(i)->setEnabled(true);
  m_active = true;
}

void LibraryWindow::FormDeactivate() {
  m_active = false;
  for (QAction* item : {Lookup1, CopyM, CopierMM}) item->setEnabled(false);
  m_frame.CopyM->setEnabled(false);
  m_frame.CopierM->setEnabled(false);
  m_frame.DisableContextButtons();
}

// ---- keys and closing -----------------------------------------------------------

QAction* LibraryWindow::ShortcutItem(const QKeyEvent* key) const {
  const QKeySequence pressed(key->keyCombination());
  for (QAction* item : PopupM->actions()) {
    if (item->isEnabled() && !item->isSeparator() && !item->shortcut().isEmpty() && item->shortcut() == pressed) {
      return item;
    }
  }
  return nullptr;
}

void LibraryWindow::TextWKeyDown(QKeyEvent* event) {
  if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) return;
  event->accept();
  if (event->modifiers() == Qt::ShiftModifier) {
    m_frame.ActivatePreviousChild();
  } else {
    m_frame.ActivateNextChild();
  }
}

bool LibraryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1 && event->type() == QEvent::Resize) {
    Panel1Resize();
  } else if (watched == TextW) {
    if (event->type() == QEvent::ShortcutOverride) {
      // The popup's keys come to the pane before any frame shortcut.
      if (ShortcutItem(static_cast<QKeyEvent*>(event)) != nullptr) {
        event->accept();
        return true;
      }
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (QAction* item = ShortcutItem(key)) {
        item->trigger();
        return true;
      }
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        TextWKeyDown(key);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void LibraryWindow::CloseWindow() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (sub != nullptr) {
    sub->close();
  } else {
    close();
  }
}

void LibraryWindow::closeEvent(QCloseEvent* event) {
  if (!m_closed) {
    m_closed = true;
    m_book.reset();
    m_history.clear();
    try {
      if (m_active) FormDeactivate();
    } catch (...) {
      QMessageBox::critical(this, QString(), QStringLiteral("Window did not close properly"));
    }
  }
  event->accept();
}

}  // namespace vbl::ui
