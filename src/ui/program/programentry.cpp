#include "ui/program/programentry.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "core/app/programdata.h"
#include "core/lang/messagenumbers.h"
#include "ui/app/commandguard.h"
#include "ui/app/loadingsequence.h"
#include "ui/app/programpicture.h"
#include "ui/app/splashscreen.h"
#include "ui/app/uitext.h"
#include "ui/copier/copierdialog.h"
#include "ui/frame/singleinstance.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/firststart.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/frame/fontzoom.h"
#include "ui/program/windowsetup.h"
#include "ui/library/libraryframelink.h"
#include "ui/notes/marksframelink.h"
#include "ui/notes/notesframelink.h"
#include "ui/search/searchlink.h"
#include "ui/search/finderdialog.h"
#include "ui/app/visiblefocus.h"
#include "ui/speech/qtspeechengine.h"
#include "ui/views/readaloud.h"
#include "ui/views/mainframelink.h"

namespace vbl::ui {
namespace {

// Lists every file that start-up left out, once, after the splash is gone.
void ShowDroppedFiles(QWidget* parent, const ProgramData& data) {
  if (data.droppedFiles.empty()) return;
  QString text = QStringLiteral("These files of the data directory were left out:\n");
  for (const VblError& e : data.droppedFiles) text += QStringLiteral("\n") + QString::fromStdString(e.what());
  ShowErrorBox(parent, text);
}

// While the application object is made: Qt ends the process with abort()
// (and a core dump, and advice to reinstall) when no platform plugin can
// open a display. That is no crash of ours but a start without a display:
// say so and end with status 1.
void NoDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    return;
  }
  const QByteArray display = qgetenv("DISPLAY");
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  std::fprintf(stderr,
               "verbalumen: there is no display to show the program on (DISPLAY is %s, WAYLAND_DISPLAY is "
               "%s); start it in a desktop session, or with -platform offscreen for no window at all\n",
               display.isEmpty() ? "not set" : ("\"" + display + "\" and does not answer").constData(),
               wayland.isEmpty() ? "not set" : ("\"" + wayland + "\"").constData());
  std::fflush(stderr);
  std::_Exit(1);
}

std::vector<QString> LanguageNames(const ProgramData& data) {
  const UiText text(data);
  std::vector<QString> names;
  for (const LanguageEntry& language : data.languages.List()) names.push_back(text.FromBytes(language.name));
  return names;
}

// The application object, or the end of the process with status 1 when
// there is no display.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(NoDisplayHandler);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  return app;
}

}  // namespace

int RunApplication(int& argc, char** argv, const DataLocations& locations, const StartupObserver& observer) {
  const std::unique_ptr<QApplication> app = MakeApplication(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Verbalumen"));
  // The menu entry's name, so that the desktop shows its icon and name.
  QGuiApplication::setDesktopFileName(QStringLiteral(VBL_APP_ID));
  QApplication::setWindowIcon(QIcon(ProgramPicture(QSize(64, 64), false)));
  KeepFocusVisible(*app);
  return RunProgram(locations, observer);
}

int RunProgram(const std::filesystem::path& dataDir, const StartupObserver& observer) {
  return RunProgram(DataLocations::Portable(dataDir), observer);
}

int RunProgram(const DataLocations& locations, const StartupObserver& observer) {
  const std::filesystem::path& dataDir = locations.dataDir;
  // One instance per set of user files: two programs writing one
  // verbalum.ini and verbalum.dsk would undo each other.
  SingleInstance instance(locations.configDir);
  if (instance.ActivateRunningInstance()) return 0;

  SplashScreen splash;
  splash.show();
  splash.raise();
  splash.repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  ProgramData data;
  try {
    std::error_code ignored;
    // A portable directory is the data directory itself, which must exist.
    if (!locations.portable) std::filesystem::create_directories(locations.configDir, ignored);
    std::filesystem::current_path(dataDir, ignored);
    LoadProgramData(data, locations, &splash, &splash);
  } catch (const std::exception& e) {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    splash.close();
    const auto* error = dynamic_cast<const VblError*>(&e);
    const bool namesDirectory = error != nullptr && error->File() == dataDir.string();
    QString text = QStringLiteral("Verbalumen cannot start on the data directory %1:\n%2")
                       .arg(QString::fromStdString(dataDir.string()),
                            QString::fromStdString(namesDirectory ? error->Reason() : std::string(e.what())));
    // Why the files that could have served were left out.
    for (const VblError& dropped : data.droppedFiles) text += QStringLiteral("\n") + QString::fromStdString(dropped.what());
    ShowErrorBox(nullptr, text);
    return 1;
  }

  MainWindow frame(data);
  MainFrameLink::Install(frame);
  LibraryFrameLink::Install(frame);
  NotesFrameLink* notes = NotesFrameLink::Install(frame);
  MarksFrameLink::Install(frame);
  frame.setEnabled(false);
  frame.SetSplashUp(true);
  frame.MakeStartupItems(LanguageNames(data), data.languages.ActiveIndex());
  frame.SetLanguageLoader([&data](int n) { data.languages.LoadLanguage(n); });
  frame.PlaceFromSettings();
  // The dialogs that live for the whole run, the Options dialog first.
  frame.SetOptions(new OptionsDialog(data, frame));
  auto* browser = new BrowserWindow(data, frame);
  frame.SetBrowser(browser);
  auto* finder = new FinderDialog(data, frame, &frame);
  SearchLink::Install(frame, *finder);
  CopierDialog::Install(data, frame);
  WindowSetup* windowSetup = WindowSetup::Install(frame, *notes, *finder);
  auto* speech = new QtSpeechEngine(&frame);
  ReadAloud::Install(frame, *speech);
  auto* zoom = new FontZoom(data, *frame.MdiArea(), [&frame](DisplayFont font) {
    if (OptionsDialog* options = frame.Options()) options->RefreshWindows(font);
  }, &frame);
  frame.SetTextSizeHandler([zoom](int step) { zoom->ZoomActive(step); });
  QObject::connect(&instance, &SingleInstance::ActivationRequested, &frame, [&frame] {
    if (frame.isMinimized()) frame.showNormal();
    frame.raise();
    frame.activateWindow();
  });

  frame.show();
  frame.ApplyLanguage();
  const QString restoreFailures = windowSetup->RestoreWindowSetup();
  if (!data.settings->HasMainBounds()) OpenFirstText(frame);
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  splash.SetStatus(UiText(data).Message(message::kClickToContinue));
  splash.raise();
  splash.activateWindow();
  splash.setFocus();

  QObject::connect(&splash, &SplashScreen::Dismissed, &frame, [&frame, &data, restoreFailures] {
    frame.SetSplashUp(false);
    frame.setEnabled(true);
    frame.activateWindow();
    QTimer::singleShot(0, &frame, [&frame, &data, restoreFailures] {
      ShowDroppedFiles(&frame, data);
      if (!restoreFailures.isEmpty()) ShowErrorBox(&frame, restoreFailures);
    });
  });

  if (observer) {
    observer(frame, splash);
    return 0;
  }
  return QApplication::exec();
}

}  // namespace vbl::ui
