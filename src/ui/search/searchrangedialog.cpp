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

#include "ui/app/uitext.h"

namespace vbl::ui {
namespace {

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

QListWidget* BookList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

QPushButton* Button(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

SearchRangeDialog::SearchRangeDialog(ProgramData& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setObjectName(QStringLiteral("RangeF"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  Panel5 = Heading(this, "Panel5");
  Panel6 = Heading(this, "Panel6");
  LB1 = BookList(this, "LB1");
  LB2 = BookList(this, "LB2");
  Button2 = Button(this, "Button2");
  Button3 = Button(this, "Button3");
  Button4 = Button(this, "Button4");
  Button5 = Button(this, "Button5");
  Button1 = Button(this, "Button1");
  Button1->setDefault(true);

  auto* lists = new QGridLayout;
  lists->addWidget(Panel5, 0, 0);
  lists->addWidget(Panel6, 0, 1);
  lists->addWidget(LB1, 1, 0);
  lists->addWidget(LB2, 1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Button2, Button3, Button4, Button5}) buttons->addWidget(b);
  auto* ok = new QHBoxLayout;
  ok->addStretch();
  ok->addWidget(Button1);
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
    move(screen->availableGeometry().center() - rect().center());
  }

  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  // LB1Click and LB2Click: the last book never comes before the first.
  connect(LB1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (m_updating || row < 0) return;
    m_range.SelectFrom(row);
    ShowPositions();
  });
  connect(LB2, &QListWidget::currentRowChanged, this, [this](int row) {
    if (m_updating || row < 0) return;
    m_range.SelectTo(row);
    ShowPositions();
  });
  // A double click makes the range that single book.
  for (QListWidget* list : {LB1, LB2}) {
    connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem* item) {
      m_range.SelectSingle(list->row(item));
      ShowPositions();
    });
    list->installEventFilter(this);
  }
  // Whatever closes the dialog applies the lists' selection.
  connect(this, &QDialog::finished, this, [this] { FormClose(); });

  ApplyCaptions();
  m_slot = 0;
  FillBookLists();
}

void SearchRangeDialog::ApplyCaptions() {
  const UiText text(m_data);
  setWindowTitle(text.Message(108));
  Panel5->setText(text.Message(101));
  Panel6->setText(text.Message(102));
  Button2->setText(text.Message(103));
  Button3->setText(text.Message(104));
  Button4->setText(text.Message(105));
  Button5->setText(text.Message(106));
  Button1->setText(text.Message(111));
}

void SearchRangeDialog::ApplyLanguage() {
  ApplyCaptions();
  SetVersion(m_slot);
}

void SearchRangeDialog::SetVersion(int slot) {
  m_slot = slot;
  FillBookLists();
}

void SearchRangeDialog::FillBookLists() {
  m_updating = true;
  LB1->clear();
  LB2->clear();
  m_updating = false;
  if (m_slot < 0 || size_t(m_slot) >= m_data.versions.size()) return;
  m_range.SetVersion(m_data.MapOf(m_slot), *m_data.versions[size_t(m_slot)]);
  const UiText text(m_data);
  QStringList names;
  for (int book = m_range.FirstBookOfVersion(); book <= m_range.LastBookOfVersion(); ++book) {
    names << text.BookName(book + 1);
  }
  m_updating = true;
  LB1->addItems(names);
  LB2->addItems(names);
  for (QListWidget* list : {LB1, LB2}) {
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(0, kItemHeight));
  }
  m_updating = false;
  ScrollToPositions();
}

VerseRange SearchRangeDialog::Bounds() const {
  return m_range.Bounds(m_data.MapOf(m_slot), *m_data.versions[size_t(m_slot)]);
}

QString SearchRangeDialog::FromText() const {
  const QListWidgetItem* item = LB1->currentItem();
  return item ? item->text() : QString();
}

QString SearchRangeDialog::ToText() const {
  const QListWidgetItem* item = LB2->currentItem();
  return item ? item->text() : QString();
}

void SearchRangeDialog::Press(SearchRange::Button button) {
  m_range.Press(button);
  ScrollToPositions();
}

void SearchRangeDialog::ShowPositions() {
  m_updating = true;
  LB1->setCurrentRow(m_range.FromPosition());
  LB2->setCurrentRow(m_range.ToPosition());
  m_updating = false;
}

void SearchRangeDialog::ScrollToPositions() {
  ShowPositions();
  if (QListWidgetItem* item = LB1->currentItem()) LB1->scrollToItem(item, QAbstractItemView::PositionAtTop);
  if (QListWidgetItem* item = LB2->currentItem()) LB2->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void SearchRangeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ScrollToPositions();
}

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

void SearchRangeDialog::FormClose() {
  // The lists always show the range, so closing keeps what they show.
  if (m_closed) m_closed();
}

}  // namespace vbl::ui
