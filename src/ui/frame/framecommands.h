// FrameCommands is how the document windows and the links that serve the
// frame's commands speak to the main window's menu items and toolbar
// buttons, without touching them: a child says which commands it serves
// when it becomes the active child (Enable, Check) and takes them back when
// it loses the activation; a link says what runs when a command is chosen
// (OnTriggered). MainWindow implements it; which widget stands for which
// command is the frame's business.
//
// A command has a menu item (or a submenu), a toolbar button, or both; what
// is said of a command applies to each of them that it has.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QObject;

namespace vbl::ui {

enum class FrameCommand {
  // Edit menu; toolbar buttons 0 .. 3.
  kCopySelection,
  kCopyVerse,
  kPaste,
  kDeleteVerse,
  // Bible menu; the three modes are toolbar buttons 4 .. 6.
  kSwitchVersion,  // submenu
  kCompare,
  kGoToBook,       // submenu
  kSetBookmark,    // submenu
  kGoToBookmark,   // submenu
  kSynchronized,
  kBindNotes,
  // The reading commands of a text window: parallel columns (beside compare
  // mode), typing a reference, and Back and Forward along its jumps.
  kParallel,
  kGoToReference,
  kGoBack,
  kGoForward,
  // Notes menu; toolbar buttons 7 .. 12.
  kNewNoteSet,
  kOpenNoteSet,
  kSaveNotes,
  kSaveNotesAs,
  kNoteForVerse,
  kNextNote,
  kPreviousNote,
  kNextVerse,
  kPreviousVerse,
  kNoteContext,
  kBindToBible,
  kMovingMode,  // submenu
  kNormalMoving,
  kSmartMoving,
  // Toolbar button 13 only: the context of the active child's verse.
  kShowContext,
  // Results menu; Search these results is toolbar button 15.
  kResultContext,
  kSearchResults,
  // Tools menu; toolbar buttons 14, 16, 17 and 18.
  kBrowser,
  kFinder,
  kCopier,
  kFindInDictionary,
  kOptions,
};

class FrameCommands {
 public:
  virtual ~FrameCommands() = default;

  // The command's item and button are live (`on`) or not.
  virtual void Enable(FrameCommand command, bool on) = 0;
  void Enable(std::initializer_list<FrameCommand> commands, bool on) {
    for (FrameCommand command : commands) Enable(command, on);
  }
  // The check state of a two-state command's item and, when `buttonToo`,
  // the down state of its toolbar button.
  virtual void Check(FrameCommand command, bool on, bool buttonToo = true) = 0;
  virtual bool IsEnabled(FrameCommand command) const = 0;
  virtual bool IsChecked(FrameCommand command) const = 0;
  // The item's caption (captions that carry a reference, "Context of Gen 1:1").
  virtual void SetCaption(FrameCommand command, const QString& caption) = 0;

  // Chooses the command as the user would, when it is live.
  virtual void Trigger(FrameCommand command) = 0;
  // `handler` runs, through the frame's command guard, each time the
  // command is chosen (its item, or its button where it has no item), for
  // as long as `context` lives.
  virtual void OnTriggered(FrameCommand command, QObject* context, std::function<void()> handler) = 0;
  // `handler` runs each time the menu that holds the command's item is
  // about to open, for as long as `context` lives.
  virtual void OnMenuAboutToShow(FrameCommand command, QObject* context, std::function<void()> handler) = 0;

  // Turns off the toolbar buttons that only a child window can serve (0 to
  // 6, 9 to 13, 15 and 17); the menu items keep their states. The last step
  // of a child's deactivation.
  virtual void DisableContextButtons() = 0;
};

}  // namespace vbl::ui
