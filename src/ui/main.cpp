/*
 * Creates the Qt application object, then runs the program on the resolved data directory.
 */
#include <QApplication>

#include "core/base/datadirectory.h"
#include "ui/app/programentry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Verbalumen"));
  return vbl::ui::RunProgram(vbl::ResolveDataDirectory());
}
