// Where the user's own documents (note sets, copied passages) go by default
// and the file dialogs start: into a portable data directory itself, else
// into the user's documents folder (never into a build or install folder,
// which may be deleted or read-only).
#pragma once

#include <filesystem>

#include "core/app/programdata.h"

namespace vbl::ui {

// The data directory when it is portable; else the documents folder of the
// desktop (XDG_DOCUMENTS_DIR), or the home folder when that does not exist.
std::filesystem::path UserDocumentFolder(const ProgramData& data);

}  // namespace vbl::ui
