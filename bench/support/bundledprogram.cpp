/*
 * Loads the program's data, builds the main window over it, and shows it with one pass of events
 * before the caller takes ownership; a linear search by abbreviation finds a version's slot in the
 * loaded data.
 */
#include "support/bundledprogram.h"

#include <QApplication>
#include <cstdlib>

#include "ui/app/loadingsequence.h"
#include "ui/views/mainframelink.h"

namespace vbl::bench {

std::unique_ptr<ui::MainWindow> ShowBundledProgram(ProgramData& data) {
  const char* dir = std::getenv("VERBALUMEN_DATA");
  ui::LoadProgramData(data, dir ? dir : VBL_DATA_DIR, nullptr, nullptr);
  auto frame = std::make_unique<ui::MainWindow>(data);
  ui::MainFrameLink::Install(*frame);
  frame->SetSmartTiling(false);
  frame->resize(1000, 800);
  frame->show();
  QApplication::processEvents();
  return frame;
}

int VersionSlotOf(const ProgramData& data, std::string_view abbreviation) {
  // The first match wins if two versions share an abbreviation.
  for (size_t i = 0; i < data.versions.size(); ++i) {
    if (data.versions[i]->Abbreviation() == abbreviation) return int(i);
  }
  return 0;
}

}  // namespace vbl::bench
