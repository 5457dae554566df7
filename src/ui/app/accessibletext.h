// What a screen reader says of the program's controls: the name and the
// description of a widget, the label that captions a field, and the names of
// a pane's scroll bars. Every form gives its controls their texts through
// these, from the active language, so that the names change with it.
//
// Qt raises the accessible name-changed and description-changed events when
// a text changes (and only then): a pane that names the item its caret is on
// (a verse, a hit, a note, an article) is read out as the caret moves.
#pragma once

#include <QString>

#include "core/app/programdata.h"

class QAbstractScrollArea;
class QLabel;
class QWidget;

namespace vbl::ui {

class UiText;

// `name` (without the '&' that marks a key letter) and `description` become
// what a screen reader says of `widget`.
void SetAccessibleText(QWidget* widget, const QString& name, const QString& description = QString());
// `label` captions `field`: its key letter moves the focus to the field, and
// the field is named by the label's text.
void TieLabel(QLabel* label, QWidget* field);
// Names the vertical and horizontal scroll bars of `area`.
void NameScrollBars(QAbstractScrollArea* area, const UiText& text);
// The text of verse number `verse` of version slot `slot`, as a listener
// hears it (SpokenVerseText); empty when the verse cannot be read: the window
// that shows it reports that, not the screen reader.
QString SpokenVerse(const ProgramData& data, int slot, int verse);
// `text` without the '&' of its key letter ("&&" stays one '&').
QString WithoutKeyMark(const QString& text);

}  // namespace vbl::ui
