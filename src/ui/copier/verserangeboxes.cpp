/*
 * Two rows of dependent lists, where the choice of a book refills the chapters and the choice of a
 * chapter refills the verses. List positions start at 0, while the map's lookups by book, chapter
 * and verse count from 1, so 1 is added on the way in. Show stores the map that the other methods
 * read, so it has to run before ShowTo, From, To or a choice by the user. From and To keep no
 * verse of their own; they work it out from the lists' current positions at each call.
 */
#include "ui/copier/verserangeboxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <array>
#include <climits>

#include "core/lang/messagenumbers.h"
#include "core/maps/versemap.h"
#include "ui/app/accessibletext.h"
#include "ui/app/uitext.h"

namespace vbl::ui {

VerseRangeBoxes::VerseRangeBoxes(QWidget* parent) : QGroupBox(parent) {
  auto* range = new QGridLayout(this);
  fromLabel = new QLabel(this);
  toLabel = new QLabel(this);
  const auto list = [this](int minimumWidth) {
    auto* box = new QComboBox(this);
    box->setMinimumWidth(minimumWidth);
    box->setMaxVisibleItems(20);
    return box;
  };
  fromBookBox = list(160);
  fromChapterBox = list(60);
  fromVerseBox = list(60);
  toBookBox = list(160);
  toChapterBox = list(60);
  toVerseBox = list(60);
  range->addWidget(fromLabel, 0, 0);
  range->addWidget(fromBookBox, 0, 1);
  range->addWidget(fromChapterBox, 0, 2);
  range->addWidget(fromVerseBox, 0, 3);
  range->addWidget(toLabel, 1, 0);
  range->addWidget(toBookBox, 1, 1);
  range->addWidget(toChapterBox, 1, 2);
  range->addWidget(toVerseBox, 1, 3);
  range->setColumnStretch(1, 1);
  fromLabel->setBuddy(fromBookBox);
  toLabel->setBuddy(toBookBox);

  // QComboBox::activated fires for the user's choice and not for setCurrentIndex, so Show and
  // ShowTo can fill the lists without setting off these handlers. Chapters are filled before
  // verses because FillVerses reads the chapter just selected.
  connect(fromBookBox, &QComboBox::activated, this, [this] {
    FillChapters(fromBookBox, fromChapterBox, 0);
    FillVerses(fromBookBox, fromChapterBox, fromVerseBox, 0);
  });
  connect(fromChapterBox, &QComboBox::activated, this, [this] { FillVerses(fromBookBox, fromChapterBox, fromVerseBox, 0); });
  connect(toBookBox, &QComboBox::activated, this, [this] {
    // INT_MAX stands for the last entry, whatever the count: FillNumbers clamps it, so in a book
    // of 28 chapters it selects position 27, shown as "28".
    FillChapters(toBookBox, toChapterBox, INT_MAX);
    FillVerses(toBookBox, toChapterBox, toVerseBox, INT_MAX);
  });
  connect(toChapterBox, &QComboBox::activated, this, [this] { FillVerses(toBookBox, toChapterBox, toVerseBox, INT_MAX); });
}

void VerseRangeBoxes::ApplyCaptions(const UiText& text) {
  setTitle(text.Message(message::kSearchRange));
  fromLabel->setText(text.Message(message::kFrom));
  toLabel->setText(text.Message(message::kTo));
  // Each box is named by its row and its column: "From Book", "To Verse".
  const std::pair<int, std::array<QComboBox*, 3>> rows[] = {{message::kFrom, {fromBookBox, fromChapterBox, fromVerseBox}},
                                                           {message::kTo, {toBookBox, toChapterBox, toVerseBox}}};
  constexpr std::array<int, 3> kColumns = {message::kBook, message::kChapter, message::kVerse};
  for (const auto& [row, boxes] : rows) {
    for (size_t column = 0; column < boxes.size(); ++column) {
      SetAccessibleText(boxes[column], text.Message(row) + QLatin1Char(' ') + text.Message(kColumns[column]));
    }
  }
}

void VerseRangeBoxes::FillNumbers(QComboBox* box, int count, int selected) {
  box->clear();
  for (int i = 1; i <= count; ++i) box->addItem(QString::number(i));
  // std::clamp needs an upper bound that is not below the lower one, so with a count of 0 the box
  // is left empty, with no current entry.
  if (count > 0) box->setCurrentIndex(std::clamp(selected, 0, count - 1));
}

void VerseRangeBoxes::FillChapters(QComboBox* books, QComboBox* chapters, int selected) {
  FillNumbers(chapters, m_map->ChapterCount(books->currentIndex() + 1), selected);
}

void VerseRangeBoxes::FillVerses(QComboBox* books, QComboBox* chapters, QComboBox* verses, int selected) {
  FillNumbers(verses, m_map->VerseCountOf(books->currentIndex() + 1, chapters->currentIndex() + 1), selected);
}

void VerseRangeBoxes::Show(const VerseMap& map, const UiText& text, int from, int to) {
  m_map = &map;
  // VerseRefAt numbers books from 1, so the book of the last verse is also the number of books.
  const int bookCount = map.VerseRefAt(map.LastVerseNumber()).book;
  for (QComboBox* box : {fromBookBox, toBookBox}) {
    box->clear();
    for (int book = 1; book <= bookCount; ++book) box->addItem(text.BookName(book));
  }
  // SplitVerse gives parts that count from 0, which serve as list positions unchanged. Book,
  // chapter and verse must be set in this order, since each list's length depends on the choice
  // before it.
  const VerseRef start = map.SplitVerse(from);
  fromBookBox->setCurrentIndex(start.book);
  FillChapters(fromBookBox, fromChapterBox, start.chapter);
  FillVerses(fromBookBox, fromChapterBox, fromVerseBox, start.verse);
  ShowTo(to);
}

// The books are not listed again here, so this relies on an earlier Show for both the list and the
// map. The From row stays as it is.
void VerseRangeBoxes::ShowTo(int verse) {
  const VerseRef end = m_map->SplitVerse(verse);
  toBookBox->setCurrentIndex(end.book);
  FillChapters(toBookBox, toChapterBox, end.chapter);
  FillVerses(toBookBox, toChapterBox, toVerseBox, end.verse);
}

// Positions 0, 2 and 15 ask the map for book 1, chapter 3, verse 16.
int VerseRangeBoxes::VerseOfLists(QComboBox* book, QComboBox* chapter, QComboBox* verse) const {
  return m_map->VerseNumberOf(book->currentIndex() + 1, chapter->currentIndex() + 1, verse->currentIndex() + 1);
}

int VerseRangeBoxes::From() const { return VerseOfLists(fromBookBox, fromChapterBox, fromVerseBox); }
int VerseRangeBoxes::To() const { return VerseOfLists(toBookBox, toChapterBox, toVerseBox); }

}  // namespace vbl::ui
