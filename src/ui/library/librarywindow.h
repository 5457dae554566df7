// LibraryWindow is a library window: an MDI child of the frame that shows one
// dictionary (a library book of kind "dict"). Its topics fill an editable
// combo box, the pane shows the article of the chosen topic, typed or
// selected words are looked up in the topic list, the topics shown are kept
// in a history list, and a Bible reference written in an article can be
// taken to the first text window ("Context of").
//
// The window owns its LibraryBook (the module file stays open while the
// window lives; topics and article offsets are in memory, articles are read
// on demand). The frame owns the window, which frees itself when closed.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "core/app/programdata.h"
#include "core/library/librarybook.h"
#include "ui/frame/copiersource.h"
#include "ui/frame/mdichild.h"

class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;

namespace vbl::ui {

class MainWindow;
class PaneLinks;
class RichTextView;

class LibraryWindow final : public QWidget, public MdiChild, public CopierSource {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(LibraryWindow)

 public:
  // An empty window captioned "Loading..."; OpenBook loads a book into it.
  LibraryWindow(ProgramData& data, MainWindow& frame, QWidget* parent = nullptr);
  ~LibraryWindow() override;

  // Loads library book `j` (a position in the library list): topics into
  // topicBox, article offsets, the caption := the book's title; then topic 0
  // is selected and its article shown. Throws VblError naming the file when
  // it cannot be opened or read or its sections are damaged; the window then
  // holds no book.
  void OpenBook(int j);
  // The position of the book in the library list; -1 before OpenBook.
  int LibraryIndex() const { return m_libraryIndex; }
  // The dictionary shown (the window owns it); nullptr before OpenBook.
  LibraryBook* Book() const { return m_book.get(); }

  // Finds the topic for `text` (the text as it stands: at least half of it,
  // from its start, must begin a topic, case ignored) and shows it and adds
  // it to the history; otherwise status panel 0 reports the text as not
  // found and the pane keeps its article.
  void LookUp(const QString& text);
  // Shows the article of topic `topic` (a topic beyond the last article
  // shows the last one). An article shorter than 2 bytes is not shown: the
  // pane and the status panel keep what they show.
  void ShowArticle(int topic);
  // Appends topic `topic` to the history unless an item of the same text
  // (case counts) is there already; the new item is selected.
  void AddToHistory(int topic);

  // The map-0 verse number of the Bible reference written around the caret:
  // the caret's display line joined with the lines before and after it, read
  // with the default verse 0. 0 when the caret line is empty.
  int CaretVerse() const;
  // Moves the first text window in the frame's child order to map-0 verse
  // `v`, converted into its own map, without activating it; a synchronised
  // window takes its partners along. Nothing happens without a text window.
  void ShowVerseContext(int v);

  QString StatusText() const;
  int HistoryTopic(int item) const { return m_history[size_t(item)]; }

  // MdiChild.
  void OnActivated() override;
  void OnDeactivated() override;
  // Copy selection, Show context and the Copier; none once closing.
  FrameCommandSet LiveCommands() const override;
  void ApplyLanguage() override;
  // The notes font changed: the article of the selected topic is shown again.
  void RefreshDisplay(DisplayFont font) override;
  // Library windows show their articles in the notes font.
  std::optional<DisplayFont> TextFont() const override { return DisplayFont::kNotes; }
  // Line breaks as "\n".
  std::optional<QString> SelectedText() const override;
  QAbstractScrollArea* TextPane() const override;
  // None without a dictionary.
  const CopierSource* CopySource() const override { return m_book ? this : nullptr; }

  // CopierSource: the topics of the dictionary.
  Kind CopierKind() const override { return Kind::kTopics; }
  QString CopierCaption() const override { return windowTitle(); }
  LibraryBook* CopierBook() const override { return m_book.get(); }

  // The handlers of the controls, public so that the frame and tests reach
  // them as the controls do.
  void OnLookUpClicked();
  void OnHistoryClicked(int item);
  void OnPopupAboutToShow();
  void ShowContext();
  void OnPaneKeyPress(QKeyEvent* event);
  // The Strong's number of the topic shown, when the book is a Strong's
  // lexicon; and the search for every word that carries it.
  std::optional<std::string> EntryNumber() const;
  void FindAllOccurrencesOfEntry();

  // ---- controls ---------------------------------------------------------
  QFrame* topicPanel = nullptr;
  QComboBox* topicBox = nullptr;
  QPushButton* lookUpButton = nullptr;
  QFrame* historyPanel = nullptr;
  QListWidget* historyList = nullptr;
  RichTextView* textView = nullptr;
  // The article's Bible references and "See" topics as links.
  PaneLinks* links = nullptr;
  QStatusBar* statusBar = nullptr;
  QMenu* popup = nullptr;
  QAction* contextAction = nullptr;
  QAction* contextSeparator = nullptr;
  QAction* copySelectionAction = nullptr;
  QAction* copierAction = nullptr;
  QAction* lookUpAction = nullptr;
  // A Strong's lexicon's entry: every word of a study version with its number.
  QAction* findOccurrencesAction = nullptr;
  QAction* closeSeparator = nullptr;
  QAction* closeAction = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  QSize sizeHint() const override;

 private:
  void CreateComponents();
  void ApplyCaptions();
  void LayOutTopicPanel();
  // The enabled popup item whose shortcut is `key`, or nullptr.
  QAction* ShortcutItem(const QKeyEvent* key) const;
  void CloseWindow();

  ProgramData& m_data;
  MainWindow& m_frame;
  QLabel* m_panel = nullptr;  // status panel 0

  // Window state.
  int m_libraryIndex = -1;
  std::unique_ptr<LibraryBook> m_book;
  // The topic index of each historyList item, in parallel.
  std::vector<int> m_history;
  // Whether OnActivated ran last (and OnDeactivated not since).
  bool m_active = false;
  bool m_closed = false;
};

}  // namespace vbl::ui
