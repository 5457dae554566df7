/*
 * Builds a fixed row of icon buttons from one constant table and keeps them in an array under the
 * same numbers. A button's index ties together its table entry, its glyph and its slot in
 * m_buttons. The constructor gives the buttons the table's own English hints, and ApplyLanguage
 * replaces these with messages of a loaded language. Clicks are not handled here; the panel only
 * sets how each button looks and starts.
 */
#include "ui/frame/toolbarpanel.h"

#include <QFrame>
#include <QToolButton>

#include "core/lang/messagenumbers.h"
#include "ui/app/uitext.h"
#include "ui/frame/toolbarglyphs.h"

namespace vbl::ui {
namespace {

// The buttons are placed by hand, without a layout: top 6 plus size 25 ends at 31, inside the
// panel's height of 36.
constexpr int kButtonSize = 25;
constexpr int kButtonTop = 6;
constexpr int kPanelHeight = 36;

struct ButtonEntry {
  const char* name;  // object name, as the frame's member
  const char* hint;
  int message;
  int left;
  bool startOff;
  bool toggle;
};

// The position in this table is the button's number, so a new entry goes at the end together with
// a glyph of that number and a higher kButtonCount. Neighbours in a group are 28 pixels apart, a
// button of 25 and a gap of 3; a larger step, as from 88 to 120, sets groups apart.
constexpr std::array<ButtonEntry, ToolbarPanel::kButtonCount> kButtons = {{
    {"copySelectionButton", "Copy selection", message::kCopySelectionHint, 4, true, false},
    {"copyVerseButton", "Copy verse", message::kCopyVerseHint, 32, true, false},
    {"pasteButton", "Paste", message::kPasteHint, 60, true, false},
    {"deleteVerseButton", "Delete verse", message::kDeleteVerseHint, 88, true, false},
    {"compareButton", "Compare mode", message::kCompareModeHint, 120, true, true},
    {"synchronizedButton", "Synchronized", message::kSynchronizedHint, 148, true, true},
    {"bindNotesButton", "Bind notes", message::kBindNotesHint, 176, true, true},
    {"newNoteSetButton", "New note set", message::kNewNoteSet, 208, false, false},
    {"openNoteSetButton", "Open note set", message::kOpenNoteSetHint, 236, false, false},
    {"saveNotesButton", "Save notes", message::kSaveNotesHint, 264, true, false},
    {"saveNotesAsButton", "Save notes as...", message::kSaveNotesAsHint, 292, true, false},
    {"bindToBibleButton", "Bind to Bible", message::kBindToBibleHint, 320, true, true},
    {"smartMovingButton", "Smart mode", message::kSmartModeHint, 348, true, true},
    {"showContextButton", "Show context", message::kShowContextHint, 380, true, false},
    {"finderButton", "Finder", message::kFinderGroup, 412, false, false},
    {"searchResultsButton", "Search in results", message::kSearchInResultsHint, 440, true, false},
    {"browserButton", "Browser", message::kBrowser, 472, false, false},
    {"copierButton", "Copier", message::kCopier, 500, true, false},
    {"optionsButton", "Options", message::kOptions, 532, false, false},
    {"helpButton", "Help", message::kHelpHint, 560, false, false},
    {"exitButton", "Exit program", message::kExitHint, 602, false, false},
    // The reading buttons of a text window, after the classic row.
    {"parallelButton", "Parallel columns", message::kParallelColumnsHint, 640, true, true},
    {"backButton", "Back to the place before the jump", message::kBackHint, 668, true, false},
    {"forwardButton", "Forward again", message::kForwardHint, 696, true, false},
    {"readAloudButton", "Read aloud from the verse of the caret", message::kReadAloudHint, 728, false, true},
}};

// A button shows a glyph only: its hint is also what a screen reader says.
void SetHint(QToolButton* button, const QString& hint) {
  button->setToolTip(hint);
  button->setAccessibleName(hint);
}

}  // namespace

ToolbarPanel::ToolbarPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("toolbar"));
  setFixedHeight(kPanelHeight);
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonEntry& entry = kButtons[size_t(i)];
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(entry.name));
    button->setGeometry(entry.left, kButtonTop, kButtonSize, kButtonSize);
    button->setIconSize(QSize(18, 18));
    button->setIcon(ToolbarGlyph(i));
    SetHint(button, QString::fromUtf8(entry.hint));
    button->setAutoRaise(true);
    // Without focus of its own, a clicked button leaves the keyboard focus in the window the user
    // works in.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(entry.toggle);
    button->setEnabled(!entry.startOff);
    m_buttons[size_t(i)] = button;
  }
  // Created after the buttons, so that these stay the panel's first children in number order.
  topLine = new QFrame(this);
  topLine->setFrameShape(QFrame::HLine);
  topLine->setFrameShadow(QFrame::Sunken);
  // No layout stretches the line, so it is made 4000 pixels wide and the panel's edge cuts it off.
  topLine->setGeometry(0, 0, 4000, 2);
}

void ToolbarPanel::ApplyLanguage(const UiText& text) {
  for (int i = 0; i < kButtonCount; ++i) SetHint(m_buttons[size_t(i)], text.Message(kButtons[size_t(i)].message));
}

}  // namespace vbl::ui
