// LinkedVersesTip is the tooltip of a Bible reference link: the verses it
// names in the version of the most recently active text window, each with
// its reference, at most a few of them for a long range.
#pragma once

#include <QString>

#include "core/app/programdata.h"

namespace vbl::ui {

class MainWindow;

constexpr int kLinkedVersesShown = 3;

// The text of the map-0 verses `first` .. `last` (at most kLinkedVersesShown,
// then "..."), one line each, added words in brackets as the version holds
// them; empty when no text window is open.
QString LinkedVersesText(const ProgramData& data, const MainWindow& frame, int first, int last);

// The same as the tooltip shows it: rich text with the added words in
// italics, as the text window shows them; empty when no text window is open.
QString LinkedVersesTip(const ProgramData& data, const MainWindow& frame, int first, int last);

// `plain` (lines of verse text, added words in brackets) as rich text: HTML
// special characters escaped, the bracketed words in italics, lines broken.
QString AddedWordsInItalics(const QString& plain);

}  // namespace vbl::ui
