// CopierSourceOf finds what the Copier and the copy commands copy from in a
// document window: the window itself when it implements CopierSource, else a
// reader over the public state of a results (ResultsWindow), notes (NotesWindow) or
// library (LibraryWindow) window. Text windows are not covered; the callers know
// TextWindow by itself.
#pragma once

#include <memory>

#include "core/app/programdata.h"
#include "ui/copier/copiersource.h"

class QWidget;

namespace vbl::ui {

// The source of `child`, or nullptr when it is none (no window, a text
// window, an unknown kind, a dictionary window without a book). The result
// reads the window and must not outlive it. Copy selection asks the window
// itself (MdiChild::SelectedText); a results window's source gives no
// current verse.
std::shared_ptr<CopierSource> CopierSourceOf(const ProgramData& data, QWidget* child);

}  // namespace vbl::ui
