// The program as bin/verbalumen starts it, on the bundled data directory and
// the user's places (XDG_CONFIG_HOME ...), ending once its main window is on
// the screen: what bench/startup-bench times against a bare Qt window.
#include "core/base/datadirectory.h"
#include "support/exitwhenshown.h"
#include "ui/frame/mainwindow.h"
#include "ui/program/programentry.h"

int main(int argc, char** argv) {
  return vbl::ui::RunApplication(argc, argv, vbl::LocateDataBeside(VBL_DATA_DIR),
                                 [](vbl::ui::MainWindow& frame, vbl::ui::SplashScreen&) {
                                   vbl::bench::ExitWhenShown(frame);
                                 });
}
