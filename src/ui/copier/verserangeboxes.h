// VerseRangeBoxes is the Copier's range group: a From row and a To row, each
// a book, a chapter and a verse list over one verse map. Choosing a From book
// or chapter shows its first chapter and verse, a To book or chapter its last,
// so the range stays whole books or chapters until a verse is chosen.
#pragma once

#include <QGroupBox>
#include <functional>

class QComboBox;
class QLabel;

namespace vbl {
class VerseMap;
}

namespace vbl::ui {

class UiText;

class VerseRangeBoxes final : public QGroupBox {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(VerseRangeBoxes)

 public:
  explicit VerseRangeBoxes(QWidget* parent);

  // Lists the books of `map` (which must outlive the next Show) in the
  // active language and shows verses `from` and `to` of it.
  void Show(const VerseMap& map, const UiText& text, int from, int to);
  // The To lists show `verse`.
  void ShowTo(int verse);
  // The verse numbers (in the map) the From and To lists show.
  int From() const;
  int To() const;
  // The title, the row labels and each list's accessible name ("From Book").
  void ApplyCaptions(const UiText& text);

  QLabel* fromLabel = nullptr;
  QLabel* toLabel = nullptr;
  QComboBox* fromBookBox = nullptr;
  QComboBox* fromChapterBox = nullptr;
  QComboBox* fromVerseBox = nullptr;
  QComboBox* toBookBox = nullptr;
  QComboBox* toChapterBox = nullptr;
  QComboBox* toVerseBox = nullptr;

 private:
  // Lists "1" .. count in `box` and selects `selected` (0-based, clamped).
  static void FillNumbers(QComboBox* box, int count, int selected);
  void FillChapters(QComboBox* books, QComboBox* chapters, int selected);
  void FillVerses(QComboBox* books, QComboBox* chapters, QComboBox* verses, int selected);
  int VerseOfLists(QComboBox* book, QComboBox* chapter, QComboBox* verse) const;

  const VerseMap* m_map = nullptr;
};

}  // namespace vbl::ui
