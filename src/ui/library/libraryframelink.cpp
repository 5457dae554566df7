/*
 * Ties the library's windows and dialogs to the main frame. Install registers the handlers that
 * open dictionaries, answer word-study lookups and run the library commands, and they all work on
 * the frame they were given. Each run of the modules dialog is wired by ConnectToFrame before it
 * is shown, so that installs and removals reach the catalogue and the open windows. A removed
 * module still being read is handed to an object owned by the frame, which deletes its files when
 * the frame is destroyed.
 */
#include "ui/library/libraryframelink.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include "core/app/arrivingmodule.h"
#include "core/import/swordimport.h"
#include "core/lang/messagenumbers.h"
#include "core/modules/moduleheader.h"
#include "core/notes/noteranges.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/library/findindictionary.h"
#include "repository/installplaces.h"
#include "ui/library/getmodulesdialog.h"
#include "ui/library/librarywindow.h"
#include "ui/library/swordimportdialog.h"
#include "ui/library/wordstudylexicon.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

// Module files removed while something of this run reads them: they go
// when the frame does, at the end of the run.
class FilesRemovedAtExit final : public QObject {
 public:
  // The class has no Q_OBJECT, so findChild cannot tell it from another QObject child by type;
  // this name is what RemovedAtExit finds it by.
  explicit FilesRemovedAtExit(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("filesRemovedAtExit")); }
  ~FilesRemovedAtExit() override {
    // With an error code, remove does not throw on a file system error, so one file that cannot be
    // deleted does not stop the rest.
    std::error_code ec;
    for (const std::filesystem::path& file : m_files) std::filesystem::remove(file, ec);
  }
  void Add(const std::filesystem::path& file) { m_files.push_back(file); }

 private:
  std::vector<std::filesystem::path> m_files;
};

// Creates the list on first use and finds the same one afterwards; the frame owns it as its
// parent.
FilesRemovedAtExit& RemovedAtExit(MainWindow& frame) {
  auto* files = frame.findChild<FilesRemovedAtExit*>(QStringLiteral("filesRemovedAtExit"), Qt::FindDirectChildrenOnly);
  return files != nullptr ? *files : *new FilesRemovedAtExit(&frame);
}

// Compares the paths as text after folding "." and "..": "/d" with "../u/a.bin" becomes "/u/a.bin"
// and matches that import file. The disk is not consulted.
bool LibraryBookReads(const ProgramData& data, const std::filesystem::path& file) {
  for (const ModuleHeader& head : data.catalogue.Library()) {
    if ((data.dataDir / head.fileName).lexically_normal() == file.lexically_normal()) return true;
  }
  return false;
}

}  // namespace

// The handlers keep `frame` by reference, so it must outlive the dialog; the folder is copied into
// the handler.
void LibraryFrameLink::ConnectToFrame(GetModulesDialog& dialog, MainWindow& frame,
                                      const std::filesystem::path& importFolder) {
  dialog.SetModuleInstalled([&frame, importFolder](const std::string& module) {
    const UiText text(frame.Data());
    SwordModuleInfo info;
    info.name = module;
    const std::filesystem::path file = importFolder / ImportedFileName(info);
    ArrivingModule arriving;
    try {
      // On failure the frame is not told of the module; the error and the message go to the
      // dialog's report instead.
      arriving = TakeInArrivingModule(frame.Data(), file);
    } catch (const VblError& e) {
      return QString::fromStdString(e.what()) + QStringLiteral(" ") + text.Message(message::kGetModulesOpenInThisRun).arg(QString::fromStdString(module));
    }
    frame.ShowArrivingModule(arriving);
    if (arriving.what == ArrivingModule::What::kReplacedLibraryBook) {
      // Open windows of the book read the file that was replaced.
      for (QWidget* child : frame.Children()) {
        auto* book = dynamic_cast<LibraryWindow*>(child);
        if (book != nullptr && book->LibraryIndex() == arriving.index) book->OpenBook(arriving.index);
      }
    }
    return QString();
  });
  dialog.SetModuleRemoved([&frame](const std::string& module, const std::filesystem::path& importFile) {
    const ProgramData& data = frame.Data();
    std::error_code ec;
    // A module this run reads keeps its file to the end of the run: taking
    // the file away would fail every read of its windows.
    if (SlotReading(data, importFile) >= 0 || LibraryBookReads(data, importFile)) {
      // The note ranges are kept and removed together with the module file they belong to.
      RemovedAtExit(frame).Add(NoteRanges::FileOf(importFile));
      RemovedAtExit(frame).Add(importFile);
      return UiText(data).Message(message::kGetModulesOpenInThisRun).arg(QString::fromStdString(module));
    }
    std::filesystem::remove(NoteRanges::FileOf(importFile), ec);
    std::filesystem::remove(importFile, ec);
    return QString();
  });
}

void LibraryFrameLink::Install(MainWindow& frame) {
  frame.SetLibraryOpener(std::string(kDictKind), [](MainWindow& f, int j) {
    // Success is read from the window count: going from 3 to 4 gives true, while raising a
    // dictionary that was already open leaves 3 and gives false.
    const int before = int(f.Children().size());
    OpenDictionary(f, j);
    return int(f.Children().size()) > before;
  });
  // Both handlers share this one lexicon, which lives as long as either of them is held.
  auto lexicon = std::make_shared<WordStudyLexicon>(frame.Data());
  frame.WordStudyHandlers().lexiconSummary = [lexicon](const QString& number) { return lexicon->Summary(number); };
  frame.WordStudyHandlers().openLexiconEntry = [lexicon, &frame](const QString& number) {
    // Stays false unless Open returns and sets it.
    bool opened = false;
    RunCommand(&frame, [&] { opened = lexicon->Open(frame, number); });
    return opened;
  };
  frame.Commands().OnTriggered(FrameCommand::kFindInDictionary, &frame,
                               [&frame] { FindInDictionary(frame, InformationBox(frame)); });
  frame.Commands().OnTriggered(FrameCommand::kImportSword, &frame, [&frame] {
    SwordImportDialog dialog(frame.Data(), std::nullopt, frame.Data().locations.userModuleDir, &frame);
    dialog.exec();
  });
  frame.Commands().OnTriggered(FrameCommand::kGetModules, &frame, [&frame] {
    // The dialog's constructor throws VblError when the repository list cannot be read, so it is
    // built inside the guarded command.
    RunCommand(&frame, [&frame] {
      const ProgramData& data = frame.Data();
      const InstallPlaces places = UserInstallPlaces(data.locations, data.codePage.Number());
      GetModulesDialog dialog(data, places, DownloadPolicy(), &frame);
      ConnectToFrame(dialog, frame, places.import.place.outDir);
      dialog.exec();
    });
  });
  frame.Commands().OnTriggered(FrameCommand::kShowContext, &frame, [&frame] {
    // The cast gives null when the active child is no library window, or there is none, and the
    // command then does nothing.
    auto* dictionary = dynamic_cast<LibraryWindow*>(frame.ActiveChild());
    if (dictionary != nullptr) dictionary->ShowVerseContext(dictionary->CaretVerse());
  });
}

// Keeps to one window per book: an open one is activated and returned, otherwise a new one is
// added and loaded. A failed load reaches the caller as the exception.
LibraryWindow* LibraryFrameLink::OpenDictionary(MainWindow& frame, int j) {
  for (QWidget* child : frame.Children()) {
    auto* open = dynamic_cast<LibraryWindow*>(child);
    if (open != nullptr && open->LibraryIndex() == j) {
      frame.ActivateChild(open);
      if (QWidget* sub = open->parentWidget()) sub->raise();
      return open;
    }
  }
  auto* window = new LibraryWindow(frame.Data(), frame);
  QMdiSubWindow* sub = frame.AddChild(window);
  sub->setWindowFlags(TextWindow::SubWindowFlags());
  sub->show();
  try {
    window->OpenBook(j);
  } catch (...) {
    // A window without its book would show nothing.
    sub->close();
    throw;
  }
  return window;
}

}  // namespace vbl::ui
