// FindInDictionary is the frame's "Find in dictionary" command: the selected
// text of the active window (text, results, notes or library window) is
// looked up in every open dictionary window, in the frame's child order.
// Without a window, a selection or a dictionary the user gets a notice.
#pragma once

#include <QString>
#include <functional>

namespace vbl::ui {

class MainWindow;

// Shows a notice: an information box with an OK button, captioned `caption`.
using NoticeBox = std::function<void(const QString& caption, const QString& text)>;

// The notice of a real message box over `frame`.
NoticeBox InformationBox(MainWindow& frame);

// Runs the command. No child: notice of messages 36 and 37 captioned with
// the frame's caption; an active child of another kind: nothing; an empty
// selection: the same notice captioned with the child's caption; otherwise
// LookUp in every dictionary window, and message 57 (frame's caption) when
// there is none. Returns the number of dictionaries asked.
int FindInDictionary(MainWindow& frame, const NoticeBox& notice);

}  // namespace vbl::ui
