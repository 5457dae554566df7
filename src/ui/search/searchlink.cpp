/*
 * Connects the frame's search commands to the Finder and to the active results window. The
 * constructor registers the handlers; those for results look up the active window when they run,
 * so no results window is stored and they do nothing while another kind of window is active. The
 * same object serves the word study's search for all occurrences and passes language changes on to
 * the Finder.
 */
#include "ui/search/searchlink.h"

#include "core/lang/messagenumbers.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/search/resultswindow.h"
#include "ui/search/finderdialog.h"
#include "ui/search/studyoccurrences.h"

namespace vbl::ui {

// The frame, as QObject parent, deletes the link, so the pointer is not kept. The Finder is held
// by reference and must outlive the handlers' use of it.
void SearchLink::Install(MainWindow& frame, FinderDialog& finder) { new SearchLink(frame, finder); }

SearchLink::SearchLink(MainWindow& frame, FinderDialog& finder) : QObject(&frame), m_frame(frame), m_finder(finder) {
  FrameCommands& commands = frame.Commands();
  const auto command = [this, &commands](FrameCommand c, std::function<void()> run) {
    commands.OnTriggered(c, this, std::move(run));
  };
  command(FrameCommand::kFinder, [this] { m_finder.FinderCommand(); });
  command(FrameCommand::kResultContext, [this] {
    if (ResultsWindow* results = ActiveResults()) results->ShowContext();
  });
  command(FrameCommand::kShowContext, [this] {
    if (ResultsWindow* results = ActiveResults()) results->ShowContext();
  });
  command(FrameCommand::kSearchResults, [this] {
    if (ResultsWindow* results = ActiveResults()) results->SearchThese();
  });
  command(FrameCommand::kLabelResults, [this] {
    if (ResultsWindow* results = ActiveResults()) results->AskAndLabelResults();
  });
  // The caption names the hit under the caret, which moves between openings, so it is rebuilt each
  // time.
  commands.OnMenuAboutToShow(FrameCommand::kResultContext, this, [this] { UpdateResultsMenu(); });
  // Copy selection and Copy verse of a results window are the frame's
  // clipboard commands (ui/copier/clipboardcommands.h), which ask the window
  // for its selection and read the hit under the caret.
  command(FrameCommand::kDeleteVerse, [this] {
    if (ResultsWindow* results = ActiveResults()) results->DeleteVerse();
  });
  frame.WordStudyHandlers().findAllOccurrences = [this](const QString& number, int slot) {
    RunCommand(&m_frame, [this, number, slot] { FindAllOccurrences(m_frame, &m_finder, number, slot); });
  };
  connect(&frame, &MainWindow::LanguageApplied, this,
          [this] { RunCommand(&m_frame, [this] { m_finder.ApplyLanguage(); }); });
}

// Null without an active child or when it is of another class; callers test for it.
ResultsWindow* SearchLink::ActiveResults() const { return qobject_cast<ResultsWindow*>(m_frame.ActiveChild()); }

void SearchLink::UpdateResultsMenu() {
  ResultsWindow* results = ActiveResults();
  // CurrentResult requires hits, so this test comes first; without them the caption stays as it
  // was.
  if (results == nullptr || !results->HasHits()) return;
  m_frame.Commands().SetCaption(FrameCommand::kResultContext, UiText(m_frame.Data()).Message(message::kContextOf) +
                                                                  QLatin1Char(' ') + results->CurrentResult().reference);
}

}  // namespace vbl::ui
