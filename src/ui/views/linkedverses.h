// LinkedVersesText is the tooltip of a Bible reference link: the verses it
// names in the version of the most recently active text window, each with
// its reference, at most a few of them for a long range.
#pragma once

#include <QString>

#include "core/app/programdata.h"

namespace vbl::ui {

class MainWindow;

constexpr int kLinkedVersesShown = 3;

// The text of the map-0 verses `first` .. `last` (at most kLinkedVersesShown,
// then "..."); empty when no text window is open.
QString LinkedVersesText(const ProgramData& data, const MainWindow& frame, int first, int last);

}  // namespace vbl::ui
