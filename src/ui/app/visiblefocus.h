// The keyboard focus shows from the moment a window opens. Qt's styles draw
// the focus frame of a button, a check box or a tab only after the focus has
// moved by Tab in that window, so a dialog opened with its shortcut would
// hide where the focus is from a user who has only the keyboard until the
// first Tab. KeepFocusVisible marks every window as it is shown as one whose
// focus came by the keyboard, and rings the push button that has the focus,
// which the styles draw as they draw the default button.
#pragma once

class QApplication;

namespace vbl::ui {

// For the whole run of `application` (the filter belongs to it); the
// application's style becomes the desktop's own with the ring.
void KeepFocusVisible(QApplication& application);

}  // namespace vbl::ui
