// SearchLink connects the frame's search commands to the Finder and the
// results windows: Finder (its action, and button 14 through it), the Results
// menu (Context of with its caption, Search these results and button 15), the
// Show context button (13) and Copy selection, Copy verse and Delete verse
// when the active child is a results window. A language change re-captions
// the Finder and its Search range dialog. One link lives as a child object
// of the frame; the Finder must live as long as the frame.
#pragma once

#include <QObject>

namespace vbl::ui {

class MainWindow;
class ResultsWindow;
class FinderDialog;

class SearchLink final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SearchLink)

 public:
  static void Install(MainWindow& frame, FinderDialog& finder);

  SearchLink(MainWindow& frame, FinderDialog& finder);

 private:
  // The active child as a results window, or nullptr.
  ResultsWindow* ActiveResults() const;
  // The Results menu is about to open: Context of names the current hit.
  void UpdateResultsMenu();

  MainWindow& m_frame;
  FinderDialog& m_finder;
};

}  // namespace vbl::ui
