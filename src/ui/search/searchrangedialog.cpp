/*
 * Lets the user limit a search to a run of books, held in m_range, which two lists and five
 * buttons show and change. A click, double click, Space or testament button changes m_range first,
 * and ShowPositions then sets both lists' rows from it, with m_updating up so that the lists do
 * not report the change back. FillBookLists ties the range to one version and must run again when
 * the version or the language changes. Closing has no cancel path: it only runs the handler in
 * m_closed, since the range is already up to date.
 */
#include "ui/search/searchrangedialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QVBoxLayout>

#include "core/lang/messagenumbers.h"
#include "ui/app/accessibletext.h"
#include "ui/app/uitext.h"

namespace vbl::ui {
namespace {

// Sizes are in pixels: the fixed dialog width, its least height, and the height of one book row.
constexpr int kWidth = 288;
constexpr int kMinimumHeight = 135;
constexpr int kItemHeight = 16;

QLabel* Heading(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Raised);
  return label;
}

// Both lists get rows of equal height, which FillBookLists sets, so the view need not measure each
// item. Single selection fits the range, which takes one book from each list.
QListWidget* BookList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

// Push buttons in a dialog are auto-default unless told otherwise, and a focused one would then
// take the Enter key. Turning that off leaves Enter to okButton, the only button made default.
QPushButton* Button(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Builds the widgets, then the connections, then the contents. The lists and labels must exist
// before ApplyCaptions and FillBookLists, which use them without a null check.
SearchRangeDialog::SearchRangeDialog(ProgramData& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setObjectName(QStringLiteral("SearchRangeDialog"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  fromLabel = Heading(this, "fromLabel");
  toLabel = Heading(this, "toLabel");
  fromList = BookList(this, "fromList");
  toList = BookList(this, "toList");
  oldTestamentButton = Button(this, "oldTestamentButton");
  newTestamentButton = Button(this, "newTestamentButton");
  apocryphaButton = Button(this, "apocryphaButton");
  entireBibleButton = Button(this, "entireBibleButton");
  okButton = Button(this, "okButton");
  okButton->setDefault(true);

  auto* lists = new QGridLayout;
  lists->addWidget(fromLabel, 0, 0);
  lists->addWidget(toLabel, 0, 1);
  lists->addWidget(fromList, 1, 0);
  lists->addWidget(toList, 1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {oldTestamentButton, newTestamentButton, apocryphaButton, entireBibleButton}) buttons->addWidget(b);
  auto* ok = new QHBoxLayout;
  ok->addStretch();
  ok->addWidget(okButton);
  ok->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addLayout(lists, 1);
  layout->addLayout(buttons);
  layout->addLayout(ok);

  // The width stays at 288; the height can shrink to 135.
  setFixedWidth(kWidth);
  setMinimumHeight(kMinimumHeight);
  resize(kWidth, 343);
  // Centred on the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // This must follow the resize, because rect() gives the offset. With a size of 288 x 343 its
    // centre is (143, 171), so on a free area of 1920 x 1080 at the origin, centred on (959, 539),
    // the dialog goes to (816, 368).
    move(screen->availableGeometry().center() - rect().center());
  }

  connect(oldTestamentButton, &QPushButton::clicked, this, [this] { ChooseOldTestament(); });
  connect(newTestamentButton, &QPushButton::clicked, this, [this] { ChooseNewTestament(); });
  connect(apocryphaButton, &QPushButton::clicked, this, [this] { ChooseApocrypha(); });
  connect(entireBibleButton, &QPushButton::clicked, this, [this] { ChooseEntireBible(); });
  // Rejecting is enough here: finished is emitted for every result code, and nothing in this class
  // looks at the code.
  connect(okButton, &QPushButton::clicked, this, &QDialog::reject);
  // OnBookClicked and OnChapterClicked: the last book never comes before the first.
  connect(fromList, &QListWidget::currentRowChanged, this, [this](int row) {
    // Skips changes made by ShowPositions and FillBookLists, and row -1, which means that no book
    // is current. Rows count from 0 at the version's first book, the same positions that m_range
    // works with.
    if (m_updating || row < 0) return;
    m_range.SelectFrom(row);
    ShowPositions();
  });
  connect(toList, &QListWidget::currentRowChanged, this, [this](int row) {
    if (m_updating || row < 0) return;
    m_range.SelectTo(row);
    // Both lists are set again, as moving one end can push the other along.
    ShowPositions();
  });
  // A double click makes the range that single book.
  for (QListWidget* list : {fromList, toList}) {
    connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem* item) {
      // The first click has already moved one end through currentRowChanged. This sets both ends,
      // so a double click on row 39 gives the range 39 to 39, whichever list it was in.
      m_range.SelectSingle(list->row(item));
      ShowPositions();
    });
    // The filter gives the Space key the effect of a double click, see eventFilter.
    list->installEventFilter(this);
  }
  // Whatever closes the dialog applies the lists' selection.
  connect(this, &QDialog::finished, this, [this] { OnClosed(); });

  ApplyCaptions();
  m_slot = 0;
  FillBookLists();
}

// Touches captions only, not the book names, which are item texts and change only when
// FillBookLists runs.
void SearchRangeDialog::ApplyCaptions() {
  const UiText text(m_data);
  setWindowTitle(text.Message(message::kSearchRange));
  fromLabel->setText(text.Message(message::kFrom));
  toLabel->setText(text.Message(message::kTo));
  oldTestamentButton->setText(text.Message(message::kOldTestament));
  newTestamentButton->setText(text.Message(message::kNewTestament));
  apocryphaButton->setText(text.Message(message::kApocrypha));
  entireBibleButton->setText(text.Message(message::kEntireBible));
  okButton->setText(text.Message(message::kOk));
  TieLabel(fromLabel, fromList);
  TieLabel(toLabel, toList);
  NameScrollBars(fromList, text);
  NameScrollBars(toList, text);
}

void SearchRangeDialog::ApplyLanguage() {
  ApplyCaptions();
  // The slot stays the same; the call is made to rebuild the items with names in the new language.
  SetVersion(m_slot);
}

void SearchRangeDialog::SetVersion(int slot) {
  m_slot = slot;
  FillBookLists();
}

// Empties both lists, binds m_range to the version in m_slot and lists its books. A slot outside
// the loaded versions leaves the lists empty and m_range as it was.
void SearchRangeDialog::FillBookLists() {
  m_updating = true;
  fromList->clear();
  toList->clear();
  m_updating = false;
  if (m_slot < 0 || size_t(m_slot) >= m_data.versions.size()) return;
  // Must come before the loop, which asks m_range for the first and last book of this version.
  m_range.SetVersion(m_data.MapOf(m_slot), *m_data.versions[size_t(m_slot)]);
  const UiText text(m_data);
  QStringList names;
  for (int book = m_range.FirstBookOfVersion(); book <= m_range.LastBookOfVersion(); ++book) {
    // The range counts books from 0 and BookName from 1, so book 0 asks for name 1.
    names << text.BookName(book + 1);
  }
  // The flag stays up until the items are in, so that a row made current on the way cannot alter
  // the range just set.
  m_updating = true;
  fromList->addItems(names);
  toList->addItems(names);
  for (QListWidget* list : {fromList, toList}) {
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(0, kItemHeight));
  }
  m_updating = false;
  ScrollToPositions();
}

// Needs m_slot to be a loaded version: unlike FillBookLists, it indexes without a check.
VerseRange SearchRangeDialog::Bounds() const {
  return m_range.Bounds(m_data.MapOf(m_slot), *m_data.versions[size_t(m_slot)]);
}

// Empty when no row is current, as with lists left unfilled for an invalid slot.
QString SearchRangeDialog::FromText() const {
  const QListWidgetItem* item = fromList->currentItem();
  return item ? item->text() : QString();
}

QString SearchRangeDialog::ToText() const {
  const QListWidgetItem* item = toList->currentItem();
  return item ? item->text() : QString();
}

void SearchRangeDialog::Press(SearchRange::Button button) {
  m_range.Press(button);
  // A button can select books far from the visible rows, so the lists scroll here, which a click
  // does not do.
  ScrollToPositions();
}

void SearchRangeDialog::ShowPositions() {
  // Without the flag, setting the first list would run SelectFrom, and the second SelectTo, while
  // the range is still being shown.
  m_updating = true;
  fromList->setCurrentRow(m_range.FromPosition());
  toList->setCurrentRow(m_range.ToPosition());
  m_updating = false;
}

void SearchRangeDialog::ScrollToPositions() {
  ShowPositions();
  // An empty list has no current item, hence the test.
  if (QListWidgetItem* item = fromList->currentItem()) fromList->scrollToItem(item, QAbstractItemView::PositionAtTop);
  if (QListWidgetItem* item = toList->currentItem()) toList->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void SearchRangeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ScrollToPositions();
}

// Space on a list makes the range its current book alone. The event is then consumed, so the list
// does not handle the key as well; everything else goes on to QDialog.
bool SearchRangeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    auto* list = qobject_cast<QListWidget*>(watched);
    if (list != nullptr && list->currentRow() >= 0) {
      m_range.SelectSingle(list->currentRow());
      ShowPositions();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void SearchRangeDialog::OnClosed() {
  // The lists always show the range, so closing keeps what they show.
  if (m_closed) m_closed();
}

}  // namespace vbl::ui
