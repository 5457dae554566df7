// The program entry after the application object exists: the single-instance
// test, the splash window, the loading sequence, the main frame and the
// message loop.
#pragma once

#include <filesystem>

namespace vbl::ui {

// Runs the program on `dataDir` and returns its exit code: 0 after a normal
// end and when another instance on the same data directory was brought
// forward instead; 1 when the data directory cannot be used (the error box
// says why, naming the directory). With `runLoop` false it returns 0 once
// the frame is shown, leaving nothing running (tests).
int RunProgram(const std::filesystem::path& dataDir, bool runLoop = true);

}  // namespace vbl::ui
