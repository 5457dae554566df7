// The program entry after the application object exists: the single-instance
// test, the splash window, the loading sequence, the main frame and the
// message loop.
#pragma once

#include <filesystem>
#include <functional>

#include "core/base/datadirectory.h"

namespace vbl::ui {

class MainWindow;
class SplashScreen;

// Sees the program once the frame is shown, instead of the message loop.
using StartupObserver = std::function<void(MainWindow& frame, SplashScreen& splash)>;

// The whole program: the application object (its name, desktop entry and
// icon), then RunProgram on `locations`. Returns the exit code.
int RunApplication(int& argc, char** argv, const DataLocations& locations, const StartupObserver& observer = {});

// Runs the program on `dataDir` and returns its exit code: 0 after a normal
// end and when another instance on the same data directory was brought
// forward instead; 1 when the data directory cannot be used (the error box
// says why, naming the directory). Files left out at start-up are listed in
// one error box once the splash is dismissed, and a damaged window setup in
// another. With an `observer` (tests) it
// calls it once the frame is shown and returns 0 instead of running the
// message loop.
// The user's settings and window setup are read from and written to
// `locations.configDir`, which is made when missing (unless portable).
int RunProgram(const DataLocations& locations, const StartupObserver& observer = {});
// The same on a portable data directory.
int RunProgram(const std::filesystem::path& dataDir, const StartupObserver& observer = {});

}  // namespace vbl::ui
