// The end of a start-up measurement: once a window is on the screen and
// painted, the process ends at once, without tearing anything down, so that
// a run times exactly the start to the first shown window.
#pragma once

class QWidget;

namespace vbl::bench {

// Handles events until `window` is exposed and painted, then ends the
// process with status 0. Never returns.
[[noreturn]] void ExitWhenShown(QWidget& window);

}  // namespace vbl::bench
