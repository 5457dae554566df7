#include <QApplication>

#include "core/app/programdata.h"
#include "ui/frame/tmainf.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Verbalumen"));
  vbl::ProgramData data;
  vbl::ui::TMainF frame(data);
  frame.ApplyLanguage();
  frame.show();
  return app.exec();
}
