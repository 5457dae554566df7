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
  // The high-contrast colour set in every view, also when the desktop's
  // palette is not a high-contrast one.
  bool highContrast = false;
  // Reading aloud: the Reading speed item (0 slow .. 3 very fast) and the
  // Stop reading after item (-1 never, 0 the end of the chapter, 1 .. 3 the
  // timed ones), as last chosen.
  int32_t readingSpeed = 1;
  int32_t stopReadingAfter = -1;
  // What the text windows show of a study module's layer.
  StudyOptions study;
  // One entry per version of the version list, in its order: the version's
  // abbreviation and whether it is selected to load at start. Empty until
  // the Options dialog lists the versions; the file's keys stay as they are
  // then.
  std::vector<std::pair<std::string, bool>> loadFlags;
};

}  // namespace vbl
