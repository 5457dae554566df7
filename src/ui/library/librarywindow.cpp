/*
 * Holds one dictionary book and shows its topics and articles in an MDI child of the frame.
 * OpenBook loads the book and fills the topic box; after that the look-up button, the history
 * list, the pane's topic links and the frame each pick a topic index, and ShowArticle renders it.
 * The topic box's current index is the shared record of what the pane shows, so callers move it
 * together with ShowArticle. Verse links and the caret's reference lead to the first text window
 * instead. The popup's shortcuts are served by an event filter on the pane, and closing releases
 * the book, after which the methods that need one return early.
 */
#include "ui/views/linkedverses.h"
#include "ui/views/panelinks.h"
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
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/lang/messagenumbers.h"
#include "core/library/topiclookup.h"
#include "core/refs/parsereference.h"
#include "core/rtf/rtfreader.h"
#include "ui/app/accessibletext.h"
#include "ui/app/statuspanel.h"
#include "ui/app/commandguard.h"
#include "ui/app/displayfont.h"
#include "ui/app/uitext.h"
#include "ui/frame/childwindows.h"
#include "ui/frame/textwindowport.h"
#include "ui/library/wordstudylexicon.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/views/textwindow.h"
#include "ui/views/richtextview.h"

namespace vbl::ui {

namespace {

// The panel is as high as its fixed contents need: the button ends at 36 + 25 = 61 pixels and the
// history list at 5 + 56 = 61.
constexpr int kPanelHeight = 67;
constexpr int kArticleIndentTwips = 3 * 20;  // 3 points

// The pane's paragraphs get a first-line and a right indent of 3 points
// where the article sets none of its own.
void IndentParagraphs(RtfDocument& document) {
  // A paragraph with all indents zero becomes 60, 0, 60 twips. One with a left or a first-line
  // indent, such as a hanging entry of left 200 and first line -200, keeps both, while its right
  // indent is still filled in when it is zero.
  for (RtfParagraph& paragraph : document.paragraphs) {
    if (paragraph.firstLineIndent == 0 && paragraph.leftIndent == 0) paragraph.firstLineIndent = kArticleIndentTwips;
    if (paragraph.rightIndent == 0) paragraph.rightIndent = kArticleIndentTwips;
  }
}

}  // namespace

// The controls must exist before ApplyCaptions writes into them. Only references to `data` and
// `frame` are kept, so both have to outlive the window.
LibraryWindow::LibraryWindow(ProgramData& data, MainWindow& frame, QWidget* parent)
    : QWidget(parent), m_data(data), m_frame(frame) {
  setWindowTitle(QStringLiteral("Loading..."));
  CreateComponents();
  ApplyCaptions();
}

LibraryWindow::~LibraryWindow() = default;

QSize LibraryWindow::sizeHint() const { return {438, 328}; }

// Builds the controls and connects them, once, from the constructor. Each control gets a Qt parent
// below this window, so none is deleted by hand.
void LibraryWindow::CreateComponents() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // topicPanel places its controls itself (LayOutTopicPanel), as the window's width
  // changes.
  topicPanel = new QFrame(this);
  topicPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  topicPanel->setFixedHeight(kPanelHeight);
  // The filter reports the panel's resizing, which is when LayOutTopicPanel runs.
  topicPanel->installEventFilter(this);
  topicBox = new QComboBox(topicPanel);
  topicBox->setEditable(true);
  topicBox->setMaxVisibleItems(20);
  // Enter looks the text up; it never adds it to the topics.
  topicBox->setInsertPolicy(QComboBox::NoInsert);
  topicBox->move(8, 8);
  lookUpButton = new QPushButton(QStringLiteral("Look up"), topicPanel);
  lookUpButton->setDefault(true);
  // Only the height and y position last; LayOutTopicPanel sets x from the panel's width.
  lookUpButton->setGeometry(0, 36, 75, 25);
  historyPanel = new QFrame(topicPanel);
  historyPanel->setFrameStyle(QFrame::NoFrame);
  historyList = new QListWidget(historyPanel);
  historyList->setGeometry(5, 5, 205, 56);
  outer->addWidget(topicPanel);

  textView = new RichTextView(m_data.codePage, this);
  textView->setFrameStyle(QFrame::NoFrame);
  textView->SetDirectionFromText(true);
  textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textView->setContextMenuPolicy(Qt::CustomContextMenu);
  // Lets eventFilter see the pane's keys before the pane does.
  textView->installEventFilter(this);
  links = new PaneLinks(textView, m_data);
  links->SetVerseText([this](int first, int last) { return LinkedVersesTip(m_data, m_frame, first, last); });
  connect(links, &PaneLinks::VerseActivated, this, [this](int verse) { ShowVerseContext(verse); });
  // A followed link moves the topic box as well as the pane, because EntryNumber and
  // RefreshDisplay take the topic from the box.
  connect(links, &PaneLinks::TopicActivated, this, [this](int topic) {
    topicBox->setCurrentIndex(topic);
    ShowArticle(topic);
    AddToHistory(topic);
  });
  outer->addWidget(textView, 1);

  statusBar = new QStatusBar(this);
  statusBar->setSizeGripEnabled(false);
  m_panel = new StatusPanel(50, statusBar);
  statusBar->addWidget(m_panel, 1);
  outer->addWidget(statusBar);
  // Focus given to the window goes to the article pane, where the filtered shortcuts work.
  setFocusProxy(textView);

  popup = new QMenu(this);
  contextAction = popup->addAction(QStringLiteral("Context of"));
  contextAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
  contextSeparator = popup->addSeparator();
  contextSeparator->setEnabled(false);
  copySelectionAction = popup->addAction(QStringLiteral("&Copy selection"));
  copySelectionAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  copierAction = popup->addAction(QStringLiteral("Co&pier"));
  copierAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  findOccurrencesAction = popup->addAction(QStringLiteral("&Find all occurrences"));
  findOccurrencesAction->setVisible(false);
  lookUpAction = popup->addAction(QStringLiteral("Find in &dictionary"));
  lookUpAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  closeSeparator = popup->addSeparator();
  closeAction = popup->addAction(QStringLiteral("Close &window"));
  closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  // These three go through the frame's commands, so they stay off until OnActivated. The context,
  // occurrence and close items work on this window and stay enabled.
  for (QAction* off : {copySelectionAction, copierAction, lookUpAction}) off->setEnabled(false);

  // The commands run at the program's command boundary, like the frame's.
  const auto command = [this](QAction* item, std::function<void()> work) {
    // The connection keeps its own copy of `work`, which therefore lasts beyond this local helper.
    connect(item, &QAction::triggered, this, [this, work = std::move(work)] { RunCommand(this, work); });
  };
  command(contextAction, [this] { ShowContext(); });
  command(findOccurrencesAction, [this] { FindAllOccurrencesOfEntry(); });
  command(copySelectionAction, [this] { m_frame.Commands().Trigger(FrameCommand::kCopySelection); });
  command(copierAction, [this] { m_frame.Commands().Trigger(FrameCommand::kCopier); });
  command(lookUpAction, [this] { m_frame.Commands().Trigger(FrameCommand::kFindInDictionary); });
  command(closeAction, [this] { CloseWindow(); });
  connect(popup, &QMenu::aboutToShow, this, [this] { RunCommand(this, [this] { OnPopupAboutToShow(); }); });
  // A scroll area reports the position in viewport coordinates, so the viewport, not the pane,
  // maps it to the screen.
  connect(textView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup->popup(textView->viewport()->mapToGlobal(at)); });

  connect(lookUpButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { OnLookUpClicked(); }); });
  // Outside a dialog the default button does not take Enter by itself.
  connect(topicBox->lineEdit(), &QLineEdit::returnPressed, lookUpButton, &QPushButton::click);
  // A click on the row that is already current changes no row, so it needs this signal to show its
  // article again.
  connect(historyList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = historyList->row(item);
    RunCommand(this, [this, row] { OnHistoryClicked(row); });
  });
  // Moving through the history with the keys chooses the items as well.
  connect(historyList, &QListWidget::currentRowChanged, this, [this](int row) {
    // AddToHistory selects the new row in code, which emits this signal too. The focus test keeps
    // that from loading the article a second time while the user works elsewhere.
    if (historyList->hasFocus()) RunCommand(this, [this, row] { OnHistoryClicked(row); });
  });
}

// Runs at construction and again after a language change, so it may only set texts and must not
// touch the book or the selection.
void LibraryWindow::ApplyCaptions() {
  const UiText text(m_data);
  lookUpButton->setText(text.Message(message::kLookUp));
  lookUpAction->setText(text.Message(message::kFindInDictionary));
  copySelectionAction->setText(text.Message(message::kCopySelection));
  closeAction->setText(text.Message(message::kCloseWindow));
  copierAction->setText(text.Message(message::kCopierCommand));
  contextAction->setText(text.Message(message::kContextOf));
  SetAccessibleText(topicBox, text.Message(message::kTopicBox));
  if (topicBox->lineEdit() != nullptr) SetAccessibleText(topicBox->lineEdit(), text.Message(message::kTopicBox));
  SetAccessibleText(historyList, text.Message(message::kTopicHistory));
  SetAccessibleText(statusBar, text.Message(message::kStatusBar));
  NameScrollBars(historyList, text);
  NameScrollBars(textView, text);
  // Once an article is shown the pane carries its topic's name, which a language change must not
  // overwrite.
  if (textView->accessibleName().isEmpty()) SetAccessibleText(textView, text.Message(message::kArticlePane));
}

void LibraryWindow::ApplyLanguage() { ApplyCaptions(); }

// The article is laid out again from the book, since the font is applied in ShowArticle. Other
// fonts do not affect this window.
void LibraryWindow::RefreshDisplay(DisplayFont font) {
  if (font == DisplayFont::kNotes && topicBox->currentIndex() >= 0) ShowArticle(topicBox->currentIndex());
}

void LibraryWindow::LayOutTopicPanel() {
  // At a width of 438 the history panel starts at 219 and is 219 wide, the topic box gets 219 - 5
  // - 8 = 206, the history list 209, and the button starts at 109 - 37 = 72, centred in the left
  // half. For an odd width such as 439 the left half takes the extra pixel.
  const int width = topicPanel->width();
  historyPanel->setGeometry(width - width / 2, 0, width / 2, topicPanel->height());
  // In a very narrow window the difference turns negative (width 20 gives 10 - 5 - 8 = -3), so it
  // is held at 0.
  topicBox->resize(std::max(0, historyPanel->x() - 5 - topicBox->x()), topicBox->height());
  historyList->resize(std::max(0, historyPanel->width() - 10), historyList->height());
  lookUpButton->move(width / 4 - lookUpButton->width() / 2, lookUpButton->y());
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
  // If the load throws, the assignment does not take place and m_book keeps its former value, null
  // in a new window. The topic box is touched only after this line.
  m_book = std::make_unique<LibraryBook>(m_data.dataDir / head.fileName, head);

  const UiText text(m_data);
  QStringList topics;
  topics.reserve(qsizetype(m_book->Topics().size()));
  // Topics are stored in the book's own encoding; the box shows them converted, in the same order,
  // so a box index is also a topic index.
  const TextCodec codec(m_book->Encoding(), m_data.codePage);
  for (const std::string& topic : m_book->Topics()) topics << QString::fromStdString(codec.ToUtf8(topic));
  topicBox->clear();
  topicBox->addItems(topics);
  setWindowTitle(text.FromBytes(m_book->Title()));
  // Selecting an item in code only changes the box, as none of its selection signals is connected
  // to the pane. The article needs the separate call below.
  topicBox->setCurrentIndex(topics.isEmpty() ? -1 : 0);
  ShowArticle(0);
}

// Replaces the pane's content with one article and leaves the topic box and the history to the
// caller.
void LibraryWindow::ShowArticle(int topic) {
  if (!m_book) return;
  std::optional<std::string> article = m_book->ReadArticle(topic);
  // Leaving before the pane is cleared keeps the former article on screen when there is nothing to
  // show.
  if (!article) return;
  RtfDocument document = RtfReader(m_data.codePage, m_book->Encoding()).Read(*article);
  IndentParagraphs(document);
  // Painting is held back until the new text is in, so the emptied pane does not flash up.
  textView->setUpdatesEnabled(false);
  textView->clear();
  textView->setFont(FontOf(m_data.settings->NotesFont(), m_data.codePage));
  // Laid out lazily: the first page at once, the rest from the event loop or
  // as far as a question needs; the caret is at the start.
  textView->LoadDocument(document);
  // The links belong to the text just loaded, so they are refreshed after every load, with the
  // book's topics as possible targets.
  links->Refresh(&m_book->Topics(), m_book->Encoding());
  textView->setUpdatesEnabled(true);
  // The pane is named by its topic, which a screen reader reads out.
  SetAccessibleText(textView, topicBox->itemText(topic));
  // Removes a "no topic matches" message left by an earlier look-up.
  m_panel->clear();
}

void LibraryWindow::LookUp(const QString& text) {
  if (!m_book) return;
  const UiText ui(m_data);
  const TextCodec codec(m_book->Encoding(), m_data.codePage);
  // The typed text is brought into the book's encoding first, because it is compared with the
  // topics' stored bytes.
  const std::optional<int> topic =
      LookUpTopic(m_book->Topics(), codec.FromUtf8(text.toStdString()), m_data.codePage, m_book->Encoding());
  if (topic) {
    topicBox->setCurrentIndex(*topic);
    ShowArticle(*topic);
    AddToHistory(*topic);
  } else {
    m_panel->setText(ui.Message(message::kNoTopicMatches) + QStringLiteral(" '") + text + QLatin1Char('\''));
  }
}

void LibraryWindow::AddToHistory(int topic) {
  // Topics outside the book are ignored, which keeps m_history free of indexes that
  // OnHistoryClicked could not show.
  if (!m_book || topic < 0 || size_t(topic) >= m_book->Topics().size()) return;
  const QString name = topicBox->itemText(topic);
  for (int i = 0; i < historyList->count(); ++i) {
    // The comparison is by displayed name, so of two topics with the same name only the first one
    // added is kept.
    if (historyList->item(i)->text() == name) return;
  }
  // The index goes in before the list item: adding or selecting the item can emit
  // currentRowChanged, and its handler reads m_history at that row.
  m_history.push_back(topic);
  historyList->addItem(name);
  historyList->setCurrentRow(historyList->count() - 1);
}

void LibraryWindow::OnLookUpClicked() {
  const int index = topicBox->currentIndex();
  // A text that differs from the selected item was typed.
  if (index < 0 || topicBox->currentText() != topicBox->itemText(index)) {
    LookUp(topicBox->currentText());
    return;
  }
  ShowArticle(index);
  AddToHistory(index);
}

void LibraryWindow::OnHistoryClicked(int item) {
  // Row -1 comes from a list without a current row. After closing, m_history is empty while the
  // list still has items, so their rows are rejected here as well.
  if (item < 0 || size_t(item) >= m_history.size()) return;
  const int topic = m_history[size_t(item)];
  topicBox->setCurrentIndex(topic);
  ShowArticle(topic);
}

QString LibraryWindow::StatusText() const { return m_panel->text(); }

// The fragment's plain text has "\n" between paragraphs, where QTextCursor::selectedText would
// give U+2029. Without a selection the result is an empty string, not nullopt.
std::optional<QString> LibraryWindow::SelectedText() const { return textView->textCursor().selection().toPlainText(); }

QAbstractScrollArea* LibraryWindow::TextPane() const { return textView; }

// ---- Context of -----------------------------------------------------------

int LibraryWindow::CaretVerse() const {
  // Map 0 is the numbering the result is given in; without it there is no verse to name.
  if (!m_data.maps.Has(0)) return 0;
  const int line = textView->CaretLine();
  const QString current = textView->LineText(line);
  if (current.isEmpty()) return 0;
  QString text;
  int position = 0;
  // A reference may be broken across display lines, so the neighbours are joined on with one space
  // each. The caret's column then shifts by the line before it: with 8 characters before and
  // column 4 the position is 8 + 1 + 4 = 13.
  if (line > 0) {
    const QString before = textView->LineText(line - 1);
    text = before + QLatin1Char(' ') + current;
    position = int(before.size()) + 1 + textView->CaretColumn();
  } else {
    text = current;
    position = textView->CaretColumn();
  }
  // Text added behind the caret leaves `position` valid.
  if (line < textView->LineCount() - 1) text += QLatin1Char(' ') + textView->LineText(line + 1);
  return ParseReference(ReferenceBytes(text, m_data.codePage), position, 0, m_data.maps.Map(0), m_data.languages,
                        m_data.codePage);
}

void LibraryWindow::ShowVerseContext(int v) {
  TextWindow* window = nullptr;
  for (QWidget* child : m_frame.Children()) {
    auto* text = dynamic_cast<TextWindow*>(child);
    // A window that is being destroyed can still be among the frame's children and must not be
    // moved.
    if (text != nullptr && !text->IsDestroying()) {
      window = text;
      break;
    }
  }
  if (window == nullptr) return;
  // Versions may number verses differently, so `v` is converted from map 0 into the map of the
  // window's version. The jump and the synchronising below both use that converted number.
  const int map = m_data.versions[size_t(window->VersionSlot())]->MapNumber();
  const int verse = m_data.maps.ConvertVerse(0, map, v);
  window->JumpTo(verse);
  if (auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser())) browser->FollowPositionedWindow(window);
  if (window->IsSynchronised()) window->Synchronise(map, verse);
}

void LibraryWindow::ShowContext() { ShowVerseContext(CaretVerse()); }

// The captions depend on the caret and the topic, so they are made anew each time the menu opens.
void LibraryWindow::OnPopupAboutToShow() {
  QString caption = UiText(m_data).Message(message::kContextOf) + QLatin1Char(' ');
  if (m_data.maps.Has(0)) caption += UiText(m_data).Reference(0, CaretVerse());
  contextAction->setText(caption);
  const std::optional<std::string> number = EntryNumber();
  // Visible only for a topic that has a number; other dictionaries do not show the item.
  findOccurrencesAction->setVisible(number.has_value());
  if (number) {
    findOccurrencesAction->setText(UiText(m_data).Message(message::kFindAllOccurrences).arg(QString::fromStdString(*number)));
  }
}

std::optional<std::string> LibraryWindow::EntryNumber() const {
  if (!m_book || topicBox->currentIndex() < 0) return std::nullopt;
  return LexiconTopicNumber(*m_book, topicBox->currentIndex());
}

void LibraryWindow::FindAllOccurrencesOfEntry() {
  const std::optional<std::string> number = EntryNumber();
  // The handler may be unset, which the next line tests before anything is chosen.
  const auto& find = m_frame.WordStudyHandlers().findAllOccurrences;
  if (!number || !find) return;
  // In the version of the text window the user read last, or the first
  // version that carries Strong's numbers.
  int slot = -1;
  if (const TextWindowPort* text = ChildWindows::MostRecentLiveTextWindow(m_frame.MdiArea())) slot = text->VersionSlot();
  // Without a text window, or when its version has no study layer, the first version with one is
  // taken. With version 0 plain, version 1 carrying the layer and the window on 0, the slot
  // becomes 1. If no version has the layer, the window's slot stays.
  if (slot < 0 || !m_data.versions[size_t(slot)]->HasStudyLayer()) {
    for (size_t s = 0; s < m_data.versions.size(); ++s) {
      if (m_data.versions[s]->HasStudyLayer()) {
        slot = int(s);
        break;
      }
    }
  }
  // Reached with -1 only when there is no text window and no version has the layer; with no
  // versions at all nothing is searched.
  if (slot < 0 && !m_data.versions.empty()) slot = 0;
  if (slot >= 0) find(QString::fromStdString(*number), slot);
}

// ---- activation and live commands ----------------------------------------------

void LibraryWindow::OnActivated() {
  for (QAction* item : {lookUpAction, copySelectionAction, copierAction}) item->setEnabled(true);
  m_active = true;
}

void LibraryWindow::OnDeactivated() {
  m_active = false;
  for (QAction* item : {lookUpAction, copySelectionAction, copierAction}) item->setEnabled(false);
}

FrameCommandSet LibraryWindow::LiveCommands() const {
  // closeEvent sets m_closed before it has the frame update its commands, so a query from there
  // gets the empty set.
  if (m_closed) return {};
  return {FrameCommand::kCopySelection, FrameCommand::kCopier, FrameCommand::kShowContext};
}

// ---- keys and closing -----------------------------------------------------------

QAction* LibraryWindow::ShortcutItem(const QKeyEvent* key) const {
  // The key and its modifiers must match exactly: Ctrl+D finds lookUpAction, Ctrl+Shift+D finds
  // nothing.
  const QKeySequence pressed(key->keyCombination());
  for (QAction* item : popup->actions()) {
    if (item->isEnabled() && !item->isSeparator() && !item->shortcut().isEmpty() && item->shortcut() == pressed) {
      return item;
    }
  }
  return nullptr;
}

void LibraryWindow::OnPaneKeyPress(QKeyEvent* event) {
  if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) return;
  event->accept();
  // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier. The test is for Shift alone, so
  // Ctrl+Shift+Tab goes forward.
  if (event->modifiers() == Qt::ShiftModifier) {
    m_frame.ActivatePreviousChild();
  } else {
    m_frame.ActivateNextChild();
  }
}

bool LibraryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == topicPanel && event->type() == QEvent::Resize) {
    LayOutTopicPanel();
  } else if (watched == textView) {
    // Qt sends this event before it tries shortcuts. Accepting it makes the same key arrive as a
    // normal key press, which the branch below turns into the action; for Ctrl+P that is
    // copierAction.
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
      // Taken here because the pane would otherwise insert a tab or move the focus.
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        OnPaneKeyPress(key);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void LibraryWindow::CloseWindow() {
  // Inside the MDI area the parent is the subwindow, which has to close as a whole; it passes the
  // close on to this widget, so closeEvent runs either way.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (sub != nullptr) {
    sub->close();
  } else {
    close();
  }
}

void LibraryWindow::closeEvent(QCloseEvent* event) {
  // The clean-up runs once, even if a second close event arrives.
  if (!m_closed) {
    m_closed = true;
    // Frees the book while the widget may still live for a while; from here on, m_book is null for
    // the methods that test it.
    m_book.reset();
    m_history.clear();
    RunCloseHandler(this, QStringLiteral("Window did not close properly"), [this] {
      // An inactive window has no live commands to withdraw, and a frame that is itself closing
      // needs no update.
      if (!m_active) return;
      OnDeactivated();
      if (!m_frame.Closing()) m_frame.Commands().UpdateCommands();
    });
  }
  event->accept();
}

}  // namespace vbl::ui
