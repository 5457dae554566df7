/*
 * Offers the names of the mark set's labels in an editable list and hands back the entry.
 */
#include "ui/app/labelquestion.h"

#include <QInputDialog>
#include <QStringList>

namespace vbl::ui {

QString AskForLabel(QWidget* parent, const MarkSet& marks, const QString& title, const QString& prompt) {
  QStringList names;
  for (const MarkLabel& label : marks.Labels()) names << QString::fromStdString(label.name);
  bool ok = false;
  const QString name = QInputDialog::getItem(parent, title, prompt, names, 0, true, &ok);
  // Cancelling gives a null string and blanks trim to an empty one; isEmpty covers both.
  return ok ? name.trimmed() : QString();
}

}  // namespace vbl::ui
