// AskForLabel asks which of the user's labels to put on verses, or the name
// of a new one: a box listing the labels that takes any text.
#pragma once

#include <QString>

#include "core/marks/markset.h"

class QWidget;

namespace vbl::ui {

// The name chosen, trimmed; empty when the user cancelled or gave none.
QString AskForLabel(QWidget* parent, const MarkSet& marks, const QString& title, const QString& prompt);

}  // namespace vbl::ui
