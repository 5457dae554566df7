// FinderDialog is the Finder: the modal dialog in which the user types a query,
// picks words from the word list of a version, chooses the mode (any word,
// all words, phrase), the version and the book range (its Search range
// dialog), and whether the hits go to a new results window or replace those
// of an existing one. Find runs the search engine and hands the hits to a
// results window.
//
// One Finder lives for the whole run, made at start-up; it owns its Search
// range dialog. The results windows it makes belong to the frame.
#pragma once

#include <QDialog>
#include <QPointer>
#include <vector>

#include "core/app/programdata.h"
#include "core/search/searchstate.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

namespace vbl::ui {

class MainWindow;
class SearchRangeDialog;
class ResultsWindow;

class FinderDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FinderDialog)

 public:
  static constexpr int kListShownWidth = 497;
  static constexpr int kListHiddenWidth = 332;

  // Builds the dialog for the loaded versions (version slot 0) and its
  // Search range dialog. The word list is hidden when the Options say not
  // to show it.
  explicit FinderDialog(ProgramData& data, MainWindow& frame, QWidget* parent = nullptr);
  ~FinderDialog() override;

  // The frame's Finder command: the input becomes the active child's
  // selection (empty without one), the version the active text or results
  // window's (with smart version switching), and the dialog is shown.
  void FinderCommand();
  // "Search these results" of `window`: the search runs within its hits, in
  // its version; the version list and the Range button are off until the
  // dialog closes. The input becomes the window's selection, if it has one.
  void SearchInResults(ResultsWindow& window);
  // Shows the dialog modally; returns at once (the dialog closes itself).
  void ShowModal();

  // The version searched (versionBox's index).
  int VersionSlot() const { return m_slot; }
  SearchMode Mode() const;
  bool InResults() const { return m_inResults; }
  bool MadeNewWindow() const { return m_newWindow; }
  // Whether the word list is hidden: the settings' Show list is off.
  bool ListHidden() const { return !m_data.settings->ShowList(); }
  ResultsWindow* Target() const;
  SearchRangeDialog& RangeDialog() const { return *m_rangeDialog; }
  // Past queries, newest first.
  QStringList History() const;

  // Refills the word list for the version; re-captions when on screen.
  void FillWordList();
  // The caption from the mode, the version and the range.
  void UpdateCaption();
  // versionBox's index became the version: the range is reset to it.
  void OnVersionChanged();
  // Find: runs the search into a new or the target results window. Throws
  // VblError when the version cannot be read.
  void StartSearch();
  void AddWord();
  void ExcludeWord();
  void ToggleWordList();
  void ShowRangeDialog();
  // The language changed: captions, then the range's book names.
  void ApplyLanguage();

  QComboBox* inputBox = nullptr;
  QLineEdit* wordFilter = nullptr;
  QListWidget* wordList = nullptr;
  QPushButton* addWordButton = nullptr;
  QPushButton* excludeWordButton = nullptr;
  QGroupBox* modeGroup = nullptr;
  std::vector<QRadioButton*> modeButtons;
  QLabel* versionLabel = nullptr;
  QComboBox* versionBox = nullptr;
  QCheckBox* newWindowBox = nullptr;
  QCheckBox* exactMarksBox = nullptr;
  QPushButton* wordListButton = nullptr;
  QPushButton* helpButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QPushButton* rangeButton = nullptr;
  QPushButton* findButton = nullptr;
  QMenu* versionPopup = nullptr;
  std::vector<QAction*> versionActions;  // versionPopup's items, one per slot

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateComponents();
  void ApplyCaptions();
  void PrepareToShow();
  void OnClosed();
  void SetMode(SearchMode mode);
  void OnWordFilterEdited();
  // Ctrl+Insert alone with a word chosen in the list: that word is added to
  // the query. Returns whether the key was that.
  bool AddChosenWordOnCtrlInsert(const QKeyEvent* event);
  void SelectVersion(int slot);
  // The text of the target's status panel 0 for this search.
  QString RangeStatusText() const;

  ProgramData& m_data;
  MainWindow& m_frame;
  SearchRangeDialog* m_rangeDialog;
  QButtonGroup* m_modes;
  int m_slot = 0;
  bool m_inResults = false;
  // The word list has not been filled since the Finder was made: it is, the
  // first time the Finder shows. A version's list is some thousand words,
  // which no start of the program should wait for.
  bool m_wordListPending = false;
  bool m_newWindow = false;
  // The window a Find without "Create new window" reuses; a window it goes
  // to is deleted by the frame, so the pointer clears itself.
  QPointer<ResultsWindow> m_target;
};

}  // namespace vbl::ui
