/*
 * Turns a verse position into rows of three dependent lists, and selected rows back into a verse
 * the followed text window jumps to. FollowWindow stores the target, and the helpers derive the
 * live window, its map and its short name from that one pointer at each call. The lists must be
 * filled and selected in the order book, chapter, verse, since each count depends on the rows
 * before it. Program changes to the lists block their signals, so a row change reaches the click
 * handlers, and through them Go, when the user makes it. m_lastMap links the parts: it tells
 * FollowWindow whether the book names can stay.
 */
#include "ui/frame/browserwindow.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/lang/messagenumbers.h"
#include "core/maps/versemap.h"
#include "ui/app/accessibletext.h"
#include "ui/app/commandguard.h"
#include "ui/app/screenarea.h"
#include "ui/app/uitext.h"
#include "ui/frame/textwindowport.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"

namespace vbl::ui {
namespace {

constexpr int kDefaultHeight = 325;
constexpr int kNumberListWidth = 47;
constexpr int kHeaderHeight = 23;
constexpr int kButtonPanelHeight = 34;
constexpr int kItemHeight = 16;

// Replaces the items of `list` by `texts` with one repaint.
void Refill(QListWidget* list, const QStringList& texts) {
  // Clearing the list changes its current row; unblocked, that would run a click handler in the
  // middle of a refill.
  const QSignalBlocker blocker(list);
  list->setUpdatesEnabled(false);
  list->clear();
  for (const QString& text : texts) {
    // Giving the list as parent appends the item and hands it over to the list, so the next
    // clear() deletes it.
    auto* item = new QListWidgetItem(text, list);
    item->setSizeHint(QSize(0, kItemHeight));
  }
  list->setUpdatesEnabled(true);
}

// "1" .. "count".
void FillNumbers(QListWidget* list, int count) {
  QStringList numbers;
  // A count of 0 adds nothing, which leaves the list empty.
  for (int i = 1; i <= count; ++i) numbers << QString::number(i);
  Refill(list, numbers);
}

// Selects `row` and makes it the top item, without running the click
// handler: only the user's selections do that.
void Select(QListWidget* list, int row) {
  const QSignalBlocker blocker(list);
  // A row outside the list leaves nothing selected: with 5 items, rows 0 to 4 are accepted and 5
  // gives -1. Go then makes no jump, as it needs a row in all three lists.
  if (row < 0 || row >= list->count()) {
    list->setCurrentRow(-1);
    return;
  }
  list->setCurrentRow(row);
  list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
}

QLabel* HeaderPanel(QWidget* parent) {
  auto* panel = new QLabel(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setAlignment(Qt::AlignCenter);
  return panel;
}

// The text window behind an MDI sub-window: its widget, or the sub-window
// itself when that is the form.
QWidget* TextWindowOf(QMdiSubWindow* window) {
  if (window == nullptr) return nullptr;
  // The contained widget is tried before the sub-window. The candidate is returned as a QWidget,
  // which is what FollowWindow takes, and the cast to the port serves only as the test.
  for (QWidget* candidate : {window->widget(), static_cast<QWidget*>(window)}) {
    auto* text = dynamic_cast<TextWindowPort*>(candidate);
    if (text != nullptr && !text->IsDestroying()) return candidate;
  }
  return nullptr;
}

}  // namespace

// The components must exist before the captions are set, because ApplyCaptions writes to the
// labels and measures them. The target stays null here, so the lists remain empty until the first
// FollowWindow, normally from showEvent.
BrowserWindow::BrowserWindow(ProgramData& data, MainWindow& frame)
    : QDialog(&frame, Qt::Tool | Qt::WindowStaysOnTopHint), m_data(data), m_frame(frame) {
  setObjectName(QStringLiteral("BrowserWindow"));
  setWindowTitle(QStringLiteral("Browse"));
  setModal(false);
  CreateComponents();
  ApplyCaptions();
  PlaceFromSettings();
  if (OptionsDialog* options = m_frame.Options()) {
    // Ticking immediate action sends the target to the verse already selected, without waiting for
    // another click. A hidden Browser ignores the tick, since its selection may be out of date.
    connect(options, &OptionsDialog::BrowseActionClicked, this, [this](bool on) {
      if (on && isVisible()) Run([this] { Go(); });
    });
    connect(options, &OptionsDialog::ShortNamesClicked, this,
            [this](bool on) { Run([this, on] { ShortNamesChanged(on); }); });
  }
}

BrowserWindow::~BrowserWindow() = default;

void BrowserWindow::CreateComponents() {
  // The minimum width equals kShortNamesWidth, so ShortNamesChanged can shrink the window fully to
  // 160.
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  setMaximumWidth(kMaximumWidth);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  headerPanel = new QFrame(this);
  headerPanel->setFixedHeight(kHeaderHeight);
  auto* header = new QHBoxLayout(headerPanel);
  header->setContentsMargins(0, 0, 0, 0);
  header->setSpacing(0);
  bookLabel = HeaderPanel(headerPanel);
  chapterLabel = HeaderPanel(headerPanel);
  verseLabel = HeaderPanel(headerPanel);
  chapterLabel->setFixedWidth(kNumberListWidth);
  verseLabel->setFixedWidth(kNumberListWidth);
  header->addWidget(bookLabel, 1);
  header->addWidget(chapterLabel);
  header->addWidget(verseLabel);
  layout->addWidget(headerPanel);

  listPanel = new QFrame(this);
  auto* lists = new QHBoxLayout(listPanel);
  lists->setContentsMargins(0, 0, 0, 0);
  lists->setSpacing(0);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(13);
  // The loop runs over the addresses of the members because it creates the lists and stores them
  // there.
  for (QListWidget** list : {&bookList, &chapterList, &verseList}) {
    *list = new QListWidget(listPanel);
    (*list)->setFont(font);
    (*list)->setUniformItemSizes(true);
    (*list)->setSelectionMode(QAbstractItemView::SingleSelection);
    lists->addWidget(*list);
    connect(*list, &QListWidget::itemDoubleClicked, this, [this] { Run([this] { Go(); }); });
  }
  KeepListTextColour();
  chapterList->setFixedWidth(kNumberListWidth);
  verseList->setFixedWidth(kNumberListWidth);
  // The book list takes the width the number columns leave: in a window 230 wide with both columns
  // at 47, that is 230 - 94 = 136 pixels.
  lists->setStretch(0, 1);
  layout->addWidget(listPanel, 1);
  // These signals also fire when the arrow keys move the current row, so the keyboard acts like a
  // click. They are connected to the row, not to the mouse.
  connect(bookList, &QListWidget::currentRowChanged, this, [this] { Run([this] { OnBookClicked(); }); });
  connect(chapterList, &QListWidget::currentRowChanged, this, [this] { Run([this] { OnChapterClicked(); }); });
  connect(verseList, &QListWidget::currentRowChanged, this, [this] { Run([this] { OnVerseClicked(); }); });

  buttonPanel = new QFrame(this);
  buttonPanel->setFixedHeight(kButtonPanelHeight);
  // The button is placed by hand and not by a layout, so eventFilter has to move it whenever the
  // panel changes size.
  buttonPanel->installEventFilter(this);
  goButton = new QPushButton(QStringLiteral("OK"), buttonPanel);
  goButton->setGeometry(0, 5, 75, 25);
  goButton->setDefault(true);
  connect(goButton, &QPushButton::clicked, this, [this] { Run([this] { Go(); }); });
  layout->addWidget(buttonPanel);
}

void BrowserWindow::ApplyCaptions() {
  const UiText text(m_data);
  bookLabel->setText(text.Message(message::kBook));
  chapterLabel->setText(text.Message(message::kChapter));
  verseLabel->setText(text.Message(message::kVerse));
  goButton->setText(text.Message(message::kOk));
  // Each heading is paired with the list below it. This runs again on a language change, so
  // whatever is done here must bear repeating.
  for (auto [label, list] : {std::pair{bookLabel, bookList}, std::pair{chapterLabel, chapterList}, std::pair{verseLabel, verseList}}) {
    TieLabel(label, list);
    NameScrollBars(list, text);
  }
  // The number columns are as wide as their headings need ("Vers\u00edculo").
  for (auto [label, list] : {std::pair{chapterLabel, chapterList}, std::pair{verseLabel, verseList}}) {
    // The hint of a label of fixed width is no narrower than that width: it
    // is asked free, so that a shorter heading gives the room back.
    label->setMinimumWidth(0);
    label->setMaximumWidth(QWIDGETSIZE_MAX);
    // A heading that needs 60 pixels gives 60, one that needs 30 stays at 47. Label and list get
    // the same width, otherwise the headings would no longer stand above their columns.
    const int width = std::max(kNumberListWidth, label->sizeHint().width());
    label->setFixedWidth(width);
    list->setFixedWidth(width);
  }
}

void BrowserWindow::PlaceFromSettings() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen a size of 1024 x 768 stands in, so that the settings still have a
  // screen size to work with.
  const QSize size = screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
  const WindowBounds bounds = m_data.settings->BrowserBounds(size.width(), size.height());
  const QRect placed = OnScreenBounds(bounds, minimumSize().expandedTo(QSize(1, 1)));
  resize(placed.size());
  move(placed.topLeft());
}

void BrowserWindow::SaveSetup(Settings& settings) const {
  settings.WriteBrowserLoad(isVisible());
  // The order is top, left, width, height: y comes before x.
  settings.WriteBrowserBounds(WindowBounds{pos().y(), pos().x(), width(), height()});
}

// Nothing is cached: each call asks the source or the settings again, so a changed option counts
// from the next command on. A source, once set, replaces all three settings.
BrowserWindow::Options BrowserWindow::CurrentOptions() const {
  if (m_optionSource) return m_optionSource();
  Options options;
  options.immediateAction = m_data.settings->BrowseAction();
  options.shortNames = m_data.settings->ShortNames();
  options.smartClosing = m_data.settings->SmartClosing();
  return options;
}

void BrowserWindow::Run(const std::function<void()>& command) { RunCommand(this, command); }

// ---- the target --------------------------------------------------------------

TextWindowPort* BrowserWindow::TargetWindow() const {
  auto* window = dynamic_cast<TextWindowPort*>(m_target.data());
  return window != nullptr && !window->IsDestroying() ? window : nullptr;
}

bool BrowserWindow::IsActiveForm() const { return QApplication::activeWindow() == this; }

bool BrowserWindow::Following() const { return TargetWindow() != nullptr; }

// The result 0 is ambiguous: it stands for no target as well as for a text window on map 0. Use
// Following to tell the two apart.
int BrowserWindow::TargetMapNumber() const {
  const TextWindowPort* window = TargetWindow();
  if (window == nullptr) return 0;
  return m_data.versions[size_t(window->VersionSlot())]->MapNumber();
}

const VerseMap* BrowserWindow::ListMap() const {
  // The map is looked up only after Has confirms it. Callers treat a null result as nothing to
  // list.
  const int number = TargetMapNumber();
  return m_data.maps.Has(number) ? &m_data.maps.Map(number) : nullptr;
}

QString BrowserWindow::ShortNameOfTarget() const {
  const TextWindowPort* window = TargetWindow();
  if (window == nullptr) return {};
  return UiText(m_data).FromBytes(m_data.versions[size_t(window->VersionSlot())]->Abbreviation());
}

QWidget* BrowserWindow::LatestTextWindow() const {
  const QList<QMdiSubWindow*> order = m_frame.MdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
  // The activation history ends with the most recently active window, so it is walked backwards
  // and the first live text window wins.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (QWidget* window = TextWindowOf(*it)) return window;
  }
  return nullptr;
}

// The target is set first, because Following, ShortNameOfTarget and the list functions all read
// it. An idle Browser refills its lists at each call; a following one refills the books only when
// the map differs from m_lastMap.
void BrowserWindow::FollowWindow(QWidget* form) {
  m_target = form;
  const UiText text(m_data);
  const bool following = Following();
  for (QListWidget* list : {bookList, chapterList, verseList}) list->setEnabled(following);
  if (!following) {
    setWindowTitle(text.Message(message::kBrowser));
    FillLists();
    return;
  }
  setWindowTitle(text.Message(message::kBrowserOf) + QLatin1Char(' ') + ShortNameOfTarget());
  // Two windows on the same map share their book names, so switching between them only moves the
  // selection. Coming from idle, where m_lastMap is 0, to a window on map 0 also keeps the list.
  if (TargetMapNumber() != m_lastMap) FillLists();
  SelectPosition();
}

void BrowserWindow::FollowPositionedWindow(QWidget* window) {
  // While the Browser is the active window the call is ignored, so a selection the user is making
  // there is not replaced.
  if (isVisible() && !IsActiveForm()) FollowWindow(window);
}

// ---- filling the lists -----------------------------------------------------------

void BrowserWindow::FillBooks(int count) {
  const bool shortNames = CurrentOptions().shortNames;
  const UiText text(m_data);
  QStringList names;
  // Book numbers start at 1 and rows at 0, so book k ends up in row k - 1.
  for (int k = 1; k <= count; ++k) names << text.FromBytes(m_data.languages.BookName(k, shortNames));
  Refill(bookList, names);
}

void BrowserWindow::FillLists() {
  const VerseMap* map = ListMap();
  if (map == nullptr) return;
  // For a target on a new map only the books are filled here. The chapters, the verses and
  // m_lastMap are left to SelectPosition, which FollowWindow calls next.
  if (const TextWindowPort* window = TargetWindow(); window != nullptr && TargetMapNumber() != m_lastMap) {
    FillBooks(map->BookCount());
    Select(bookList, map->SplitVerse(window->Position()).book);
    return;
  }
  // Idle: map 0 from its first verse. The book list now holds map 0's books.
  FillBooks(map->BookCount());
  FillNumbers(chapterList, map->ChapterCount(1));
  FillNumbers(verseList, map->VerseCountOf(1, 1));
  for (QListWidget* list : {bookList, chapterList, verseList}) Select(list, 0);
  m_lastMap = 0;
}

// SplitVerse gives parts that count from 0 and serve directly as rows, while ChapterCount and
// VerseCountOf take numbers from 1, hence the + 1. Each selection must come before the next count
// is asked, because that count is read from the current rows.
void BrowserWindow::SelectPosition() {
  const TextWindowPort* window = TargetWindow();
  const VerseMap* map = ListMap();
  if (window == nullptr || map == nullptr) return;
  const VerseRef position = map->SplitVerse(window->Position());
  Select(bookList, position.book);
  // The items are just the numbers 1 to the count, so equal counts mean equal contents. Going from
  // a chapter of 31 verses to another of 31 needs no refill, only a new selection.
  if (chapterList->count() != map->ChapterCount(bookList->currentRow() + 1)) FillChapters();
  Select(chapterList, position.chapter);
  if (verseList->count() != map->VerseCountOf(bookList->currentRow() + 1, chapterList->currentRow() + 1)) FillVerses();
  Select(verseList, position.verse);
  // Recorded last: from here on the book list is known to match the target's map.
  m_lastMap = TargetMapNumber();
}

void BrowserWindow::FillChapters() {
  const VerseMap* map = ListMap();
  // The count comes from the selected book, so that selection has to be made first. Without a map
  // the count is 0 and the list becomes empty.
  FillNumbers(chapterList, map != nullptr ? map->ChapterCount(bookList->currentRow() + 1) : 0);
}

void BrowserWindow::FillVerses() {
  const VerseMap* map = ListMap();
  FillNumbers(verseList, map != nullptr ? map->VerseCountOf(bookList->currentRow() + 1, chapterList->currentRow() + 1) : 0);
}

void BrowserWindow::RebuildBookList() {
  const VerseMap* map = ListMap();
  if (map == nullptr) return;
  const UiText text(m_data);
  // Read before FillBooks, which clears the list and with it the current row.
  const int remembered = bookList->currentRow();
  FillBooks(map->BookCount());
  if (const TextWindowPort* window = TargetWindow()) {
    Select(bookList, map->SplitVerse(window->Position()).book);
    setWindowTitle(text.Message(message::kBrowserOf) + QLatin1Char(' ') + ShortNameOfTarget());
  } else {
    // With no window to ask, the old row is kept. If none was selected, -1 is raised to 0 and the
    // first book is taken.
    Select(bookList, std::clamp(remembered, 0, bookList->count() - 1));
    setWindowTitle(text.Message(message::kBrowser));
  }
  m_lastMap = TargetMapNumber();
}

void BrowserWindow::ShortNamesChanged(bool on) {
  resize(on ? kShortNamesWidth : kDefaultWidth, height());
  RebuildBookList();
}

void BrowserWindow::ApplyLanguage() {
  ApplyCaptions();
  if (isVisible()) {
    RebuildBookList();
  } else {
    // The book list holds the old names: the next following refills it.
    m_lastMap = -1;
  }
}

// ---- commands ----------------------------------------------------------------------

void BrowserWindow::OnBookClicked() {
  // Chapter 1 must be selected before FillVerses, which reads the chapter row. Clicking row 1 thus
  // leads to book 2, chapter 1, verse 1. Select blocks the signals, so under immediate action Go
  // runs once and not again for each list.
  FillChapters();
  Select(chapterList, 0);
  FillVerses();
  Select(verseList, 0);
  if (CurrentOptions().immediateAction) Go();
}

void BrowserWindow::OnChapterClicked() {
  FillVerses();
  Select(verseList, 0);
  if (CurrentOptions().immediateAction) Go();
}

void BrowserWindow::OnVerseClicked() {
  // Without immediate action a click merely selects; the jump waits for OK, Enter or a double
  // click.
  if (CurrentOptions().immediateAction) Go();
}

void BrowserWindow::Go() {
  const Options options = CurrentOptions();
  TextWindowPort* window = TargetWindow();
  const VerseMap* map = ListMap();
  // All three rows must be selected and a live target present, otherwise no jump is made.
  if (bookList->isEnabled() && window != nullptr && map != nullptr && bookList->currentRow() >= 0 && chapterList->currentRow() >= 0 &&
      verseList->currentRow() >= 0) {
    const int mapNumber = TargetMapNumber();
    // Rows count from 0 and the map from 1: rows 0, 2 and 15 ask for book 1, chapter 3, verse 16.
    window->JumpTo(
        map->VerseNumberOf(bookList->currentRow() + 1, chapterList->currentRow() + 1, verseList->currentRow() + 1));
    // The partners get the position read back after the jump, together with the number of the map
    // it belongs to, so each can convert it.
    if (window->IsSynchronised()) window->Synchronise(mapNumber, window->Position());
  }
  // This stands outside the test above, so OK also hides an idle Browser. Under immediate action
  // the window stays open, as hiding would end the browsing at the first click.
  if (!options.immediateAction && options.smartClosing) hide();
}

// ---- events ------------------------------------------------------------------------

void BrowserWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window; the target is then left as it is.
  if (!event->spontaneous()) PrepareToShow();
}

void BrowserWindow::PrepareToShow() {
  // The active text window is only tested through its port; FollowWindow needs the widget, which
  // ActiveChild supplies. If another kind of child is active, the text window used last is taken,
  // and without one the Browser passes itself, which makes it idle.
  if (m_frame.ActiveTextWindow() != nullptr) {
    FollowWindow(m_frame.ActiveChild());
    return;
  }
  QWidget* latest = LatestTextWindow();
  FollowWindow(latest != nullptr ? latest : this);
}

void BrowserWindow::KeepListTextColour() {
  for (QListWidget* list : {bookList, chapterList, verseList}) {
    // A list that does not follow stays in the normal text colour (black
    // on a light palette, light on a dark one) instead of greying out.
    QPalette palette = list->palette();
    // Only the disabled text colour is replaced. It is a copy of the application's colour at this
    // moment, so changeEvent has to call this again when the palette changes.
    palette.setColor(QPalette::Disabled, QPalette::Text, QApplication::palette().color(QPalette::Active, QPalette::Text));
    list->setPalette(palette);
  }
}

void BrowserWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The desktop's or the high-contrast palette came in.
  if (event->type() == QEvent::ApplicationPaletteChange) KeepListTextColour();
  // A tool window counts as active while its parent is; only its own
  // activation gives the lists the focus.
  if (event->type() == QEvent::ActivationChange && IsActiveForm()) OnActivated();
}

void BrowserWindow::OnActivated() {
  // An idle Browser has a disabled book list, which cannot take the focus.
  if (bookList->isEnabled()) bookList->setFocus(Qt::ActiveWindowFocusReason);
}

bool BrowserWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buttonPanel && event->type() == QEvent::Resize) {
    // In a panel 230 wide the button of width 75 moves to 115 - 37 = 78. The event itself goes on
    // to the base class, so the panel still handles it.
    goButton->move(buttonPanel->width() / 2 - goButton->width() / 2, goButton->y());
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vbl::ui
