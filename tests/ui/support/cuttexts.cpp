/*
 * Compares the width a caption takes in its widget's font with the width left for it, and reports
 * the captions that need more. CutTexts goes over the root and its descendants, Shown gives the
 * caption as drawn, TextRoom asks the widget's style for the room in a button, and Describe words
 * the line. Widths are read as they stand, so the form must be shown and laid out first.
 */
#include "ui/support/cuttexts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

namespace vbl::test {
namespace {

// The text as drawn: "&&" is one ampersand, a single "&" marks the mnemonic.
QString Shown(QString text) {
  // The pair is parked as character 1 while the single ampersands go, or it would be removed with
  // them: "&Save && Exit" becomes "Save & Exit".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QChar(1), QLatin1Char('&'));
  return text;
}

QString Describe(const QWidget* w, const QString& text, int needs, int has) {
  return QStringLiteral("%1 %2 '%3' needs %4 px, has %5 px")
      .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
      .arg(needs)
      .arg(has);
}

// The room the style leaves a button's text: the contents rectangle, less
// the indicator of a check box or radio button.
int TextRoom(const QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  const QStyle* style = button->style();
  if (qobject_cast<const QCheckBox*>(button)) {
    return style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width();
  }
  if (qobject_cast<const QRadioButton*>(button)) {
    return style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
  }
  int room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
  // The contents rectangle includes the icon, so its width and 4 pixels beside it come off: 100
  // pixels with a 16-pixel icon leave 80.
  if (!button->icon().isNull()) room -= button->iconSize().width() + 4;
  return room;
}

}  // namespace

QStringList CutTexts(const QWidget* root) {
  QStringList cut;
  // findChildren leaves out the root itself, so the list starts with it.
  QList<const QWidget*> widgets{root};
  for (const QWidget* w : root->findChildren<QWidget*>()) widgets.append(w);
  for (const QWidget* w : widgets) {
    if (!w->isVisible()) continue;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      if (label->wordWrap() || label->textFormat() == Qt::RichText || label->text().isEmpty()) continue;
      const QString text = label->text();
      // Tags would be measured as if they were drawn, so text that looks like markup is left out
      // whatever format the label has.
      if (Qt::mightBeRichText(text)) continue;
      // A label takes an ampersand as a mnemonic only when it has a buddy; otherwise it draws the
      // character.
      const QString shown = label->buddy() ? Shown(text) : text;
      const int needs = label->fontMetrics().horizontalAdvance(shown);
      const int has = label->contentsRect().width() - 2 * label->margin();
      if (needs > has) cut << Describe(w, shown, needs, has);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      if (button->text().isEmpty() || qobject_cast<const QToolButton*>(w)) continue;
      const QString shown = Shown(button->text());
      const int needs = button->fontMetrics().horizontalAdvance(shown);
      const int has = TextRoom(button);
      if (needs > has) cut << Describe(w, shown, needs, has);
    } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
      if (group->title().isEmpty()) continue;
      const QString shown = Shown(group->title());
      // A checkable group has its check box beside the title, for which 20 pixels are added: a
      // title of 90 needs 110.
      const int needs = group->fontMetrics().horizontalAdvance(shown) + (group->isCheckable() ? 20 : 0);
      if (needs > group->width()) cut << Describe(w, shown, needs, group->width());
    }
  }
  return cut;
}

}  // namespace vbl::test
