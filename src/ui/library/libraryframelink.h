// LibraryFrameLink connects library windows to the main frame: the frame's
// library items of kind "dict" open (or bring forward) a LibraryWindow, the frame's
// "Find in dictionary" command looks the selection up in them, and the "Show
// context" button serves an active library window; Library > Get modules
// opens the repositories' dialog, whose installs it makes readable at once.
#pragma once

#include <filesystem>

namespace vbl::ui {

class GetModulesDialog;
class LibraryWindow;
class MainWindow;

class LibraryFrameLink final {
 public:
  LibraryFrameLink() = delete;

  // Registers the opener and connects the commands; once per frame.
  static void Install(MainWindow& frame);

  // Library book j as the frame's library item does it: brings the open
  // window of book j forward, or opens one, and returns that window. Throws
  // what LibraryWindow::OpenBook throws, after closing the new window again.
  static LibraryWindow* OpenDictionary(MainWindow& frame, int j);

  // Makes what `dialog` installs readable at once in `frame` (menus,
  // windows), and keeps the file of a removed module that this run reads
  // until the end of the run. `importFolder`: where the dialog's imports go.
  static void ConnectToFrame(GetModulesDialog& dialog, MainWindow& frame, const std::filesystem::path& importFolder);
};

}  // namespace vbl::ui
