// FrameCommands is how the document windows and the links that serve the
// frame's commands speak to the main window's menu items and toolbar
// buttons, without touching them: the frame asks the active child which
// commands it serves (MdiChild::LiveCommands) and sets them live in one
// place (UpdateCommands); a link says what runs when a command is chosen
// (OnTriggered). FrameMenus implements it for MainWindow; which widget stands
// for which command is the frame's business.
//
// A command has a menu item (or a submenu), a toolbar button, or both; what
// is said of a command applies to each of them that it has.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>

class QObject;

namespace vbl::ui {

enum class FrameCommand {
  // Edit menu.
  kCopySelection,
  kCopyVerse,
  kPaste,
  kDeleteVerse,
  // Bible menu; the three modes have toggle buttons.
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
  // Reading the active text window aloud (Bible menu; Read aloud is toolbar
  // button 24): the reading, its pause, the speed and when it stops.
  kReadAloud,
  kPauseReading,
  kReadingSpeed,  // submenu
  kReadSlow,
  kReadNormal,
  kReadFast,
  kReadVeryFast,
  kStopReadingAfter,  // submenu
  kStopReadingNever,
  kStopAtChapterEnd,
  kStopAfter15,
  kStopAfter30,
  kStopAfter60,
  // Library menu, above the books: the SWORD import dialog and the
  // repositories' Get modules dialog.
  kImportSword,
  kGetModules,
  // Notes menu.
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
  kLabels,
  kExportNotes,
  kImportNotes,
  kExportMarks,
  kImportMarks,
  kExportBookmarks,
  kImportBookmarks,
  kUndoImport,
  kMovingMode,  // submenu
  kNormalMoving,
  kSmartMoving,
  // A toolbar button only: the context of the active child's verse.
  kShowContext,
  // Results menu.
  kResultContext,
  kSearchResults,
  kLabelResults,
  // Tools menu.
  kBrowser,
  kFinder,
  kCopier,
  kFindInDictionary,
  kOptions,
};

// A set of frame commands.
class FrameCommandSet final {
 public:
  constexpr FrameCommandSet() = default;
  constexpr FrameCommandSet(std::initializer_list<FrameCommand> commands) {
    for (FrameCommand command : commands) Add(command);
  }
  constexpr void Add(FrameCommand command) { m_bits |= Bit(command); }
  constexpr bool Contains(FrameCommand command) const { return (m_bits & Bit(command)) != 0; }
  constexpr bool Empty() const { return m_bits == 0; }
  friend constexpr bool operator==(FrameCommandSet, FrameCommandSet) = default;

 private:
  static constexpr uint64_t Bit(FrameCommand command) { return uint64_t(1) << unsigned(command); }
  uint64_t m_bits = 0;
};
static_assert(unsigned(FrameCommand::kOptions) < 64, "a FrameCommandSet holds 64 commands");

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

  // Sets every command that only a document window serves live or not, as
  // the active child's LiveCommands say (none without an active document
  // window); the two-state commands it serves take its check states
  // (MdiChild::IsCommandChecked), the toggle buttons of the others come up
  // while their items keep their states. The frame calls it when the active
  // child changes; a child calls it when what it serves changed.
  virtual void UpdateCommands() = 0;
};

}  // namespace vbl::ui
