#include "ui/views/referencefield.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>

#include "core/refs/typedreference.h"
#include "ui/app/accessibletext.h"
#include "ui/app/highcontrast.h"
#include "ui/app/readablecolour.h"

namespace vbl::ui {

ReferenceField::ReferenceField(const ProgramData& data, std::function<int()> mapNumber, QWidget* parent)
    : QWidget(parent), m_data(data), m_mapNumber(std::move(mapNumber)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QStringLiteral("referenceEdit"));
  m_edit->setClearButtonEnabled(false);
  // It yields its room first when the window is narrow (the status panels
  // keep theirs), down to a few characters.
  m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("Gen 1")));
  m_edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  m_edit->installEventFilter(this);
  row->addWidget(m_edit);
  m_message = new QLabel(this);
  m_message->setObjectName(QStringLiteral("referenceMessage"));
  ColourMessage();
  m_message->hide();
  row->addWidget(m_message);

  m_completions = new QStringListModel(this);
  connect(m_edit, &QLineEdit::textEdited, this, &ReferenceField::OnEdited);
  connect(m_edit, &QLineEdit::returnPressed, this, &ReferenceField::OnEntered);
}

void ReferenceField::MakeCompleter() {
  if (m_completer != nullptr) return;
  m_completer = new QCompleter(m_completions, this);
  m_completer->setCaseSensitivity(Qt::CaseInsensitive);
  m_completer->setCompletionMode(QCompleter::PopupCompletion);
  m_edit->setCompleter(m_completer);
  // A chosen book name is followed by a blank, ready for the chapter: queued,
  // since the line edit puts the bare name in itself when it takes the focus
  // (it connects to the completer then, after this).
  connect(
      m_completer, qOverload<const QString&>(&QCompleter::activated), this,
      [this](const QString& name) { m_edit->setText(name + QLatin1Char(' ')); }, Qt::QueuedConnection);
}

void ReferenceField::SetTexts(const QString& placeholder, const QString& notAReference) {
  m_edit->setPlaceholderText(placeholder);
  SetAccessibleText(m_edit, placeholder);
  m_notAReference = notAReference;
}

void ReferenceField::Activate() {
  m_edit->setFocus(Qt::ShortcutFocusReason);
  m_edit->selectAll();
}

// isVisible is also false while a parent is hidden, so text comes back only when the label is
// really on screen.
QString ReferenceField::Message() const { return m_message->isVisible() ? m_message->text() : QString(); }

void ReferenceField::ShowMessage(const QString& text) {
  m_message->setText(text);
  // An empty text hides the label, which gives its room back to the line edit.
  m_message->setVisible(!text.isEmpty());
}

void ReferenceField::OnEdited(const QString& text) {
  ShowMessage({});
  const std::string typed = m_data.codePage.FromUtf8(text.toStdString());
  QStringList names;
  for (int book : BookCompletions(typed, m_data.languages, m_data.codePage)) {
    names << QString::fromStdString(m_data.codePage.ToUtf8(m_data.languages.FullBookName(book)));
  }
  m_completions->setStringList(names);
}

void ReferenceField::OnEntered() {
  // Enter on a completion only takes the name; the reference comes next.
  if (m_completer != nullptr && m_completer->popup()->isVisible()) return;
  const QString text = m_edit->text();
  const std::string typed = m_data.codePage.FromUtf8(text.toStdString());
  // Read against the version's own map, so that a verse only it has (3 John
  // 1:15 of the WEB) is reached rather than clamped in map 0.
  const int mapNumber = m_mapNumber();
  const int defaultVerse = m_data.maps.ConvertVerse(0, mapNumber, m_data.currentVerse);
  const std::optional<int> verse = ReadTypedReference(typed, defaultVerse, m_data.maps.Map(mapNumber),
                                                      m_data.languages, m_data.codePage);
  if (!verse) {
    ShowMessage(text.trimmed().isEmpty() ? m_notAReference
                                         : m_notAReference + QLatin1Char(' ') + text.trimmed());
    m_edit->selectAll();
    return;
  }
  ShowMessage({});
  m_edit->clear();
  m_completions->setStringList({});
  emit ReferenceEntered(*verse);
}

bool ReferenceField::eventFilter(QObject* watched, QEvent* event) {
  // The completer comes with the first focus or key: made with every
  // window, it cost more than the rest of the box.
  if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress ||
                            event->type() == QEvent::InputMethod)) {
    MakeCompleter();
  }
  if (watched == m_edit && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    ShowMessage({});
    m_edit->clear();
    emit Left();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ReferenceField::ColourMessage() {
  QPalette messagePalette = m_message->palette();
  messagePalette.setColor(QPalette::WindowText,
                          ReadableOn(QColor(0xb0, 0, 0), palette().color(QPalette::Window), MinimumContrast(palette())));
  m_message->setPalette(messagePalette);
}

void ReferenceField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange && m_message != nullptr) ColourMessage();
}

}  // namespace vbl::ui
