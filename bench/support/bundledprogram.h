// The start of every Qt benchmark: the program's data loaded from the
// bundled data directory (VERBALUMEN_DATA wins) and a main window of
// 1000 x 800 shown offscreen, without smart tiling.
#pragma once

#include <memory>
#include <string_view>

#include "core/app/programdata.h"
#include "ui/frame/mainwindow.h"

namespace vbl::bench {

// Loads `data` and shows the frame over it. REQUIRES: a QApplication exists.
std::unique_ptr<ui::MainWindow> ShowBundledProgram(ProgramData& data);

// The slot of the loaded version with this abbreviation, or 0.
int VersionSlotOf(const ProgramData& data, std::string_view abbreviation);

}  // namespace vbl::bench
