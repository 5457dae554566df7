#include <QApplication>
#include <QIcon>

#include "core/base/datadirectory.h"
#include "ui/program/programentry.h"
#include "ui/app/programpicture.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Verbalumen"));
  // The menu entry's name, so that the desktop shows its icon and name.
  QGuiApplication::setDesktopFileName(QStringLiteral(VBL_APP_ID));
  QApplication::setWindowIcon(QIcon(vbl::ui::ProgramPicture(QSize(64, 64), false)));
  return vbl::ui::RunProgram(vbl::ResolveDataLocations());
}
