// Writes the program's icon as PNG files of the hicolor theme's sizes, from
// the program's own picture without its name: writeicons OUTDIR SIZE...
// writes OUTDIR/SIZExSIZE/apps/<id>.png. Runs at build time on the
// offscreen platform, so it needs no display.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/app/programpicture.h"

namespace {

int WriteIcons(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString id = QString::fromLocal8Bit(argv[1]);
  const QString outDir = QString::fromLocal8Bit(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
    // Drawn large and scaled down: the picture's thin lines stay even at 16 pixels.
    const QPixmap picture = vbl::ui::ProgramPicture(QSize(256, 256), false)
                                .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!QDir().mkpath(folder) || !picture.save(folder + QLatin1Char('/') + id + QStringLiteral(".png"))) {
      std::fprintf(stderr, "writeicons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: writeicons ID OUTDIR SIZE...\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt wants a runtime directory and warns without one; a build has none.
  std::string runtime = (std::filesystem::temp_directory_path() / "writeicons-XXXXXX").string();
  const bool ownRuntime = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && ::mkdtemp(runtime.data()) != nullptr;
  if (ownRuntime) qputenv("XDG_RUNTIME_DIR", runtime.c_str());
  const int status = WriteIcons(argc, argv);
  if (ownRuntime) ::rmdir(runtime.c_str());
  return status;
}
