// SearchRangeDialog is the Search range dialog: two lists of the books of the Finder's
// version, "From" and "To", and buttons for the Old and New Testament, the
// books after them and the whole version. The range it keeps (SearchRange)
// always describes the Finder's current version; the Finder reads it for the
// search, its caption and the results window's status bar. One dialog lives
// for the whole run, owned by the Finder.
#pragma once

#include <QDialog>
#include <functional>

#include "core/app/programdata.h"
#include "core/search/searchrange.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vbl::ui {

class SearchRangeDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SearchRangeDialog)

 public:
  // Lists the books of version slot 0. REQUIRES: at least one loaded version
  // whose map exists.
  explicit SearchRangeDialog(ProgramData& data, QWidget* parent = nullptr);

  // Lists the books of version `slot`; the range becomes the whole version.
  void SetVersion(int slot);
  int VersionSlot() const { return m_slot; }
  const SearchRange& Range() const { return m_range; }
  // The verse-index bounds of the range in the listed version.
  VerseRange Bounds() const;
  // The full book names selected in fromList and toList.
  QString FromText() const;
  QString ToText() const;

  // Run every time the dialog closes, after the selection is applied (the
  // Finder re-captions itself).
  void SetClosedHandler(std::function<void()> handler) { m_closed = std::move(handler); }
  // Captions from the active language, then the books again (new names; the
  // range becomes the whole version).
  void ApplyLanguage();

  void ChooseOldTestament() { Press(SearchRange::Button::kOld); }
  void ChooseNewTestament() { Press(SearchRange::Button::kNew); }
  void ChooseApocrypha() { Press(SearchRange::Button::kApocrypha); }
  void ChooseEntireBible() { Press(SearchRange::Button::kEntire); }

  QLabel* fromLabel = nullptr;
  QLabel* toLabel = nullptr;
  QListWidget* fromList = nullptr;
  QListWidget* toList = nullptr;
  QPushButton* oldTestamentButton = nullptr;
  QPushButton* newTestamentButton = nullptr;
  QPushButton* apocryphaButton = nullptr;
  QPushButton* entireBibleButton = nullptr;
  QPushButton* okButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillBookLists();
  void ApplyCaptions();
  void Press(SearchRange::Button button);
  // The lists select the range's positions. A click keeps the lists where
  // they are (a double click must land on the book of its first click).
  void ShowPositions();
  // The same, each list scrolled so that its selected item is at the top:
  // after a button and when the dialog shows.
  void ScrollToPositions();
  void OnClosed();

  ProgramData& m_data;
  SearchRange m_range;
  int m_slot = 0;
  // Stops the lists' own selection signals while the lists are set from the
  // range.
  bool m_updating = false;
  std::function<void()> m_closed;
};

}  // namespace vbl::ui
