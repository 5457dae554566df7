// LibraryFrameLink connects library windows to the main frame: the frame's
// library items of kind "dict" open (or bring forward) a LibraryWindow, the frame's
// "Find in dictionary" command looks the selection up in them, and the "Show
// context" button serves an active library window.
#pragma once

namespace vbl::ui {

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
};

}  // namespace vbl::ui
