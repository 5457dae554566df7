// ResultsWindow is a results window: an MDI child of the frame that shows the hits
// of a search, one verse per paragraph, the reference in bold and the matched
// words (or the matched phrase) in bold in the highlight colour. Its scroll
// bar runs over the hit list and only the page that starts at the scroll
// position is drawn. From a hit the user goes to its context in a text
// window, copies it, deletes it from the list or searches again within the
// hits.
//
// The window owns its search state (SearchState); the Finder prepares it
// (ResetForSearch) and the search engine fills it. The frame owns the
// window once it is added (AddChild); it is freed when closed.
#pragma once

#include <QWidget>
#include <array>

#include "core/app/programdata.h"
#include "core/search/searchstate.h"
#include "core/study/versestudy.h"
#include "ui/frame/copiersource.h"
#include "ui/frame/mdichild.h"
#include "ui/views/versepane.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QScrollBar;
class QStatusBar;

namespace vbl::ui {

class MainWindow;
class FinderDialog;

class ResultsWindow final : public QWidget, public MdiChild, public CopierSource {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ResultsWindow)

 public:
  // An empty window of version slot `slot` (caption message 79). `finder`
  // is the Finder that "Search these results" opens; it may be null (then
  // that command does nothing). REQUIRES: `slot` is a loaded version.
  ResultsWindow(ProgramData& data, MainWindow& frame, FinderDialog* finder, int slot, QWidget* parent = nullptr);
  ~ResultsWindow() override;

  // Window flags of the sub-window that holds a results window: system menu
  // and minimise only.
  static Qt::WindowFlags SubWindowFlags();
  // 438 x 328 at creation.
  QSize sizeHint() const override;

  SearchState& State() { return m_state; }
  const SearchState& State() const { return m_state; }
  int VersionSlot() const { return m_state.versionSlot; }
  bool HasHits() const { return !m_state.hits.empty(); }
  // Prepares the window for a new search: the version slot, the phrase flag
  // (mode = phrase), the highlight query made from `input`, no excluded
  // words. The hits stay until the search succeeds.
  // `input` was normalised under `form`, the searched version's.
  void ResetForSearch(int slot, SearchMode mode, std::string_view input, const SearchTextForm& form);

  // Draws the page at the scroll position when the window has hits. Throws
  // VblError when a verse cannot be read.
  void Render();
  // After the hits changed: the scroll bar's range becomes 0 .. hits - 1
  // and the position 0; the page is drawn.
  void ShowHits();
  // Hits of a study search: `words`[i] are the words of hit i (byte ranges
  // of its verse text) that the page marks in the highlight colour. A new
  // search forgets them.
  void SetStudyWords(std::vector<std::vector<StudySpan>> words) { m_studyWords = std::move(words); }

  struct Result {
    QString reference;  // full book name, chapter:verse in the version's map
    int verse = 0;      // verse number in the version's map
    int position = 0;   // index into the hit list
  };
  // The hit whose paragraph holds the caret. REQUIRES: HasHits().
  Result CurrentResult() const;
  // The pane's accessible name and description become the current hit's
  // reference and text (a screen reader reads them out).
  void AnnounceCurrentResult();
  // Goes to the current hit in a text window of this version: the first one
  // in the frame's child order is moved there without being activated, or a
  // new one opens (always a new one when the Options say so).
  void ShowContext();
  // Opens the Finder on this window's hits.
  void SearchThese();
  // Label these results: every hit gets the label `label` (one of the
  // user's, or a new one in the next label colour), saved as one change of
  // the marks. Throws VblError when the marks cannot be saved; then they
  // stay as they were.
  void LabelResults(const QString& label);
  // Asks for the label (one of the user's, or a new name), then LabelResults.
  void AskAndLabelResults();
  // The frame's Copy verse on this window: CopiedVerseText of the current
  // hit on the clipboard.
  void CopyVerse();
  // The frame's Delete verse: removes the current hit from the list; with
  // none left the window is emptied and the result commands go off.
  void DeleteVerse();
  void OnPopupAboutToShow();
  void OnActivated() override;
  void OnDeactivated() override;
  // The Results menu's commands, Copy selection and verse, Delete verse,
  // Show context and the Copier, while there are hits.
  FrameCommandSet LiveCommands() const override;
  // Caption message 79, the popup captions, and the page drawn again (new
  // book names).
  void ApplyLanguage() override;
  // The results font or the highlight colour changed: the page is drawn again.
  void RefreshDisplay(DisplayFont font) override;
  std::optional<DisplayFont> TextFont() const override { return DisplayFont::kResults; }
  // Paragraph ends as "\r\n"; nothing without hits.
  std::optional<QString> SelectedText() const override;
  QAbstractScrollArea* TextPane() const override;
  const CopierSource* CopySource() const override { return this; }

  // CopierSource: the hits as verse numbers of the version, and the current
  // hit, while there are hits.
  Kind CopierKind() const override { return Kind::kResults; }
  QString CopierCaption() const override;
  int CopierVersionSlot() const override { return m_state.versionSlot; }
  std::vector<int> CopierVerses() const override;
  std::optional<SlotVerse> CopierCurrentVerse() const override;

  QString StatusText(int panel) const;
  void SetStatusText(int panel, const QString& text);

  VersePane* Pane() const { return m_textView; }
  QScrollBar* ScrollBar() const { return m_scrollBar; }
  QMenu* PopupMenu() const { return m_popup; }

  QAction* contextAction = nullptr;
  QAction* finderAction = nullptr;
  QAction* searchResultsAction = nullptr;
  QAction* labelResultsAction = nullptr;
  QAction* findInDictionaryAction = nullptr;
  QAction* copySelectionAction = nullptr;
  QAction* copyVerseAction = nullptr;
  QAction* deleteVerseAction = nullptr;
  QAction* copierAction = nullptr;
  QAction* closeAction = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateComponents();
  void ApplyCaptions();
  void DrawPage();
  // The study words of the page's hits, from hit `first` on (SetStudyWords).
  void MarkStudyWordsOnPage(int first);
  // The RTF that opens every page: results font, colour 1 = highlight
  // colour, the paragraph indents.
  // How the searched version stores its texts, and how this search matched them.
  SearchTextForm Form() const;
  std::string PageHeader() const;
  std::string Paragraph(int position) const;
  void OnPaneKeyPress(QKeyEvent* event);
  // The popup item whose shortcut `event` is, if it is enabled.
  QAction* ShortcutItem(const QKeyEvent* event) const;
  bool IsActiveChild() const;
  // The popup items that need hits.
  std::array<QAction*, 8> HitItems() const;
  // The frame commands a window with hits serves (not Show context).

  ProgramData& m_data;
  MainWindow& m_frame;
  FinderDialog* m_finder;
  SearchState m_state;
  std::vector<std::vector<StudySpan>> m_studyWords;  // by hit, when a study search found them

  QFrame* m_textFrame = nullptr;
  VersePane* m_textView = nullptr;
  QScrollBar* m_scrollBar = nullptr;
  QStatusBar* m_statusBar = nullptr;
  std::array<QLabel*, 2> m_panels{};
  QMenu* m_popup = nullptr;
  bool m_closed = false;
};

}  // namespace vbl::ui
