/*
 * Tries the portable data directory, then an existing documents folder, then home; encodeName
 * turns the QString into path bytes in the file system's encoding.
 */
#include "ui/app/userdocumentfolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vbl::ui {

std::filesystem::path UserDocumentFolder(const ProgramData& data) {
  if (data.locations.portable) return data.dataDir;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QDir(documents).exists()) return QFile::encodeName(documents).toStdString();
  return QFile::encodeName(QDir::homePath()).toStdString();
}

}  // namespace vbl::ui
