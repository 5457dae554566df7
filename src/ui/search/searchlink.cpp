#include "ui/search/searchlink.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QToolButton>

#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/mainwindow.h"
#include "ui/search/resultswindow.h"
#include "ui/search/finderdialog.h"

namespace vbl::ui {

void SearchLink::Install(MainWindow& frame, FinderDialog& finder) { new SearchLink(frame, finder); }

SearchLink::SearchLink(MainWindow& frame, FinderDialog& finder) : QObject(&frame), m_frame(frame), m_finder(finder) {
  const auto command = [this](auto* sender, auto signal, std::function<void()> run) {
    connect(sender, signal, this, [this, run = std::move(run)] { RunCommand(&m_frame, run); });
  };
  command(frame.m_finderAction, &QAction::triggered, [this] { m_finder.FinderCommand(); });
  command(frame.m_resultContextAction, &QAction::triggered, [this] {
    if (ResultsWindow* results = ActiveResults()) results->ShowContext();
  });
  command(frame.m_showContextButton, &QToolButton::clicked, [this] {
    if (ResultsWindow* results = ActiveResults()) results->ShowContext();
  });
  command(frame.m_searchResultsAction, &QAction::triggered, [this] {
    if (ResultsWindow* results = ActiveResults()) results->SearchThese();
  });
  command(frame.m_resultsMenu, &QMenu::aboutToShow, [this] { Results1Click(); });
  command(frame.m_copySelectionAction, &QAction::triggered, [this] {
    ResultsWindow* results = ActiveResults();
    if (results != nullptr && results->HasHits()) QApplication::clipboard()->setText(results->SelectedText());
  });
  // Copy verse of a results window is the frame's one clipboard command
  // (ui/copier/clipboardcommands.h), which reads the hit under the caret.
  command(frame.m_deleteVerseAction, &QAction::triggered, [this] {
    if (ResultsWindow* results = ActiveResults()) results->DeleteVerse();
  });
  // After the frame has taken the new language.
  for (QAction* item : frame.m_languageActions) {
    command(item, &QAction::triggered, [this] { m_finder.ApplyLanguage(); });
  }
}

ResultsWindow* SearchLink::ActiveResults() const { return qobject_cast<ResultsWindow*>(m_frame.ActiveChild()); }

void SearchLink::Results1Click() {
  ResultsWindow* results = ActiveResults();
  if (results == nullptr || !results->HasHits()) return;
  m_frame.m_resultContextAction->setText(UiText(m_frame.Data()).Message(109) + QLatin1Char(' ') +
                            results->CurrentResult().reference);
}

}  // namespace vbl::ui
