// MdiChild is what the frame asks of every document window (text, results,
// notes and library windows): which frame commands it serves and their check
// states, its selected text and its text pane, its display font, and what
// the Copier copies from it. The frame
// calls OnDeactivated on the child that loses the activation, then
// OnActivated on the one that gains it, and then sets its commands live from
// the new child's LiveCommands (FrameCommands::UpdateCommands); a child
// keeps only its own widgets (its popup menu's items) in step there.
#pragma once

#include <QString>
#include <optional>

#include "ui/frame/framecommands.h"

class QAbstractScrollArea;

namespace vbl::ui {

class CopierSource;

// The display fonts of the Options dialog, one per window family.
enum class DisplayFont { kBible, kResults, kNotes };

class MdiChild {
 public:
  virtual ~MdiChild() = default;

  virtual void OnActivated() = 0;
  virtual void OnDeactivated() = 0;
  // The frame commands the window serves while it is the active child, for
  // its state now (a results window without hits serves none, a closing
  // window none).
  virtual FrameCommandSet LiveCommands() const { return {}; }
  // The check state of the two-state command `command` in this window;
  // nothing for a command whose state the window does not keep.
  virtual std::optional<bool> IsCommandChecked(FrameCommand /*command*/) const { return std::nullopt; }
  // Takes the active language's texts (captions, status texts) and redraws
  // what shows book names. Called by the frame's ApplyLanguage.
  virtual void ApplyLanguage() {}
  // Shows itself again when it uses `font`, which the Options dialog has
  // changed or previews: results windows redraw their page (kResults also
  // comes when the highlight colour changed), notes windows show their note
  // again (ShowNote of CurVerse, not forced), library windows the article of
  // the selected topic. Text windows are rendered through Render instead.
  virtual void RefreshDisplay(DisplayFont /*font*/) {}
  // The display font the window shows its text in (font zoom acts on it);
  // none for a window without one.
  virtual std::optional<DisplayFont> TextFont() const { return std::nullopt; }

  // The selected text of the window's text pane as Copy selection puts it on
  // the clipboard: paragraph ends as line breaks ("\n"; a results window's
  // "\r\n"), "" when nothing is selected. Nothing when the window has no
  // text to copy from (a results window without results). The Finder, Find
  // in dictionary and Copy selection all take it from here.
  virtual std::optional<QString> SelectedText() const { return std::nullopt; }
  // The widget the window shows its text in (a QTextEdit, or the notes
  // window's QPlainTextEdit), owned by the window; null for a window without
  // one.
  virtual QAbstractScrollArea* TextPane() const { return nullptr; }
  // What the Copier and Copy verse copy from the window, as it is now; null
  // for a window that is no source (a library window without a dictionary).
  // The source lives as long as the window. The Copier, Copy verse and their
  // commands' live states all take it from here.
  virtual const CopierSource* CopySource() const { return nullptr; }
};

}  // namespace vbl::ui
