// BrowserWindow is the Browser: a small stay-on-top tool window with a book, a
// chapter and a verse list (bookList, chapterList, verseList) from which the user sends a text
// window to a verse. It is not modal. It follows one form, its target: the
// text window the user works in, always showing that window's version and
// position; or, while no text window is there, the frame or the Browser
// itself, and then it is idle: its lists are disabled and show map 0.
//
// The frame creates it once at start-up as its own child and shows it with
// the Browser command; closing it (Esc, the close box, smart closing) only hides it. Text
// windows reach FollowWindow through the frame link; the Options dialog's
// Browser boxes are read when needed and their clicks run ShortNamesChanged
// and Go.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

#include "core/app/programdata.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace vbl {
class VerseMap;
}

namespace vbl::ui {

class MainWindow;
class TextWindowPort;

class BrowserWindow final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(BrowserWindow)

 public:
  static constexpr int kDefaultWidth = 230;
  static constexpr int kShortNamesWidth = 160;
  static constexpr int kMinimumWidth = 160;
  static constexpr int kMaximumWidth = 240;
  static constexpr int kMinimumHeight = 101;

  // The Browser's three options as the Options dialog holds them.
  struct Options {
    bool immediateAction = false;
    bool shortNames = false;
    // The tick of the smart closing box; the box counts only while
    // immediate action is off.
    bool smartClosing = true;
  };
  using OptionSource = std::function<Options()>;

  // On creation: captions from the active language, idle on map 0 (nothing
  // filled yet), bounds from section Browser of the settings (230 x 325
  // centred on the screen by default). The Browser is a child of `frame`
  // and hidden. When the frame has its Options dialog already, the Browser
  // answers the dialog's immediate-action and short-names clicks.
  BrowserWindow(ProgramData& data, MainWindow& frame);
  ~BrowserWindow() override;

  // Where the options come from; without a source they are the Options
  // dialog's boxes, or without the dialog the settings file's Browse action,
  // Short names and Smart closing.
  void SetOptionSource(OptionSource source) { m_optionSource = std::move(source); }
  Options CurrentOptions() const;

  // Makes `form` the target and brings the lists and the caption up to
  // date. A text window that is not being destroyed is followed (caption
  // message 44 and its version's short name, lists enabled, its position
  // selected); anything else (the frame, the Browser, nullptr) makes the
  // Browser idle (caption message 82, lists disabled, map 0).
  void FollowWindow(QWidget* form);
  // A results, notes or library window has moved the text window `window`:
  // the Browser follows it when it is showing and is not the active window.
  void FollowPositionedWindow(QWidget* window);
  // The target; nullptr once a followed window is gone.
  QWidget* Target() const { return m_target; }
  // Whether the Browser itself is the active window (QWidget's
  // isActiveWindow also holds for a tool window while the frame is active).
  bool IsActiveForm() const;
  // Whether the Browser follows a live text window.
  bool Following() const;
  // The map whose books the book list holds; -1 before the first filling.
  int LastMap() const { return m_lastMap; }

  // Refills the book list with the short or full book names, as the option
  // says, keeping the selection.
  void RebuildBookList();
  // The short-names option changed to `on`: 160 pixels wide with short
  // names, 230 without, and the book list rebuilt.
  void ShortNamesChanged(bool on);
  // OK, Enter, a double click, or a list click under immediate action: the
  // target goes to the selected verse (and its synchronised partners with
  // it); under smart closing the Browser then hides.
  void Go();
  // The Browser's part of saving the window setup: section Browser gets
  // Load (whether it is showing) and its bounds, also when it is hidden, as
  // the next start reads them. Throws VblError when the settings file
  // cannot be written.
  void SaveSetup(Settings& settings) const;
  // Captions of the panels and the button from the active language; when
  // showing, the book list is rebuilt with the new names, otherwise it is
  // refilled at the next following.
  void ApplyLanguage();

  // Components, top to bottom.
  QFrame* headerPanel = nullptr;
  QLabel* bookLabel = nullptr;
  QLabel* chapterLabel = nullptr;
  QLabel* verseLabel = nullptr;
  QFrame* listPanel = nullptr;
  QListWidget* bookList;  // book names
  QListWidget* chapterList;  // chapter numbers "1" .. "n"
  QListWidget* verseList;  // verse numbers "1" .. "m"
  QFrame* buttonPanel = nullptr;
  QPushButton* goButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  // On each resize of buttonPanel: the OK button stays centred.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The lists' disabled text in the palette's normal text colour.
  void KeepListTextColour();
  void CreateComponents();
  void ApplyCaptions();
  void PlaceFromSettings();
  void PrepareToShow();
  void OnActivated();
  void FillLists();
  void SelectPosition();
  void FillChapters();
  void FillVerses();
  void FillBooks(int count);
  void OnBookClicked();
  void OnChapterClicked();
  void OnVerseClicked();
  // Runs `command` at the command boundary, so a failing render shows the
  // error box instead of escaping the event loop.
  void Run(const std::function<void()>& command);

  TextWindowPort* TargetWindow() const;
  int TargetMapNumber() const;
  // The target's map, or map 0 while idle; nullptr without such a map.
  const VerseMap* ListMap() const;
  QString ShortNameOfTarget() const;
  // The most recently active text window of the frame that is not being
  // destroyed, or nullptr.
  QWidget* LatestTextWindow() const;

  ProgramData& m_data;
  MainWindow& m_frame;
  OptionSource m_optionSource;
  QPointer<QWidget> m_target;
  int m_lastMap = -1;
};

}  // namespace vbl::ui
