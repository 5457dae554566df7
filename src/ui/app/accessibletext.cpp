#include "ui/app/accessibletext.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>
#include <QScrollBar>

#include "core/base/error.h"
#include "core/lang/messagenumbers.h"
#include "core/pages/spokentext.h"
#include "ui/app/uitext.h"

namespace vbl::ui {

QString WithoutKeyMark(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

QString SpokenVerse(const ProgramData& data, int slot, int verse) {
  try {
    // The paragraph sign of some versions is a mark for the eye only.
    return UiText(data)
        .FromBytes(SpokenVerseText(data.versions[size_t(slot)]->ReadVerseText(verse)))
        .remove(QChar(0xB6))
        .trimmed();
  } catch (const VblError&) {
    return {};
  }
}

void SetAccessibleText(QWidget* widget, const QString& name, const QString& description) {
  const QString spokenName = WithoutKeyMark(name).trimmed();
  // The events tell a screen reader to read the new texts; they are raised
  // only for a change, so that nothing is read twice.
  if (widget->accessibleName() != spokenName) {
    widget->setAccessibleName(spokenName);
    QAccessibleEvent changed(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
  if (widget->accessibleDescription() != description) {
    widget->setAccessibleDescription(description);
    QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

void TieLabel(QLabel* label, QWidget* field) {
  label->setBuddy(field);
  field->setAccessibleName(WithoutKeyMark(label->text()).trimmed());
}

void NameScrollBars(QAbstractScrollArea* area, const UiText& text) {
  area->verticalScrollBar()->setAccessibleName(text.Message(message::kVerticalScrollBar));
  area->horizontalScrollBar()->setAccessibleName(text.Message(message::kHorizontalScrollBar));
}

}  // namespace vbl::ui
