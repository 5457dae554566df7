// Finds the texts a form shows cut: captions of labels, buttons, check boxes,
// radio buttons and group boxes narrower than their text in the widget's own
// font, walked over every visible widget under a root.
#pragma once

#include <QStringList>

class QWidget;

namespace vbl::test {

// One line per widget whose text does not fit: "class objectName 'text'
// needs N px, has M px". Hidden widgets, word-wrapped labels and empty texts
// are left out.
QStringList CutTexts(const QWidget* root);

}  // namespace vbl::test
