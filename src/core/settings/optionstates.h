// OptionStates is every option Settings keeps in memory for the run: the
// states of the Options dialog's controls, the active language and the
// versions selected to load at the next start. The defaults are those of a
// missing settings file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/studyoptions.h"

namespace vbl {

struct OptionStates {
  bool smartTiling = true;
  int32_t tilingMethod = 0;  // item index: 0 vertical, 1 horizontal, -1 none
  bool saveWindows = false;
  bool newContext = false;
  bool smartSave = true;
  bool smartMove = false;
  bool showList = true;
  bool smartSwitch = true;
  bool browseAction = false;
  bool shortNames = false;
  bool smartClosing = true;
  std::string language = "English";  // code page bytes
  bool askBeforeLoad = false;
  // Saved copies in the code page's bytes with CR LF, for older programs,
  // instead of UTF-8 with LF.
  bool classicTextFiles = false;
  // What the text windows show of a study module's layer.
  StudyOptions study;
  // One entry per version of the version list, in its order: the version's
  // abbreviation and whether it is selected to load at start. Empty until
  // the Options dialog lists the versions; the file's keys stay as they are
  // then.
  std::vector<std::pair<std::string, bool>> loadFlags;
};

}  // namespace vbl
