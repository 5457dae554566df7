/*
 * Lists the verses that carry the chosen label and lets the user open one or copy them all.
 * Refresh and ChooseLabel end in ListVerses, which fills verseList and m_verses together, so row n
 * of the list is always m_verses[n], numbered as in map 0. ShowContext depends on that pairing,
 * while CopyList needs only the shown lines.
 */
#include "ui/notes/labellistwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/textcodec.h"
#include "core/lang/messagenumbers.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/mainwindow.h"

namespace vbl::ui {

LabelListWindow::LabelListWindow(MainWindow& frame, QWidget* parent)
    : QDialog(parent), m_frame(frame), m_data(frame.Data()) {
  const UiText text(m_data);
  setWindowTitle(text.Message(message::kLabelListTitle));
  labelBox = new QComboBox(this);
  verseList = new QListWidget(this);
  contextButton = new QPushButton(text.Message(message::kContextOf), this);
  copyButton = new QPushButton(text.Message(message::kCopyVerse), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contextButton);
  buttons->addWidget(copyButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(labelBox);
  layout->addWidget(verseList);
  layout->addLayout(buttons);
  connect(labelBox, &QComboBox::currentTextChanged, this, [this] { ListVerses(); });
  connect(contextButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { ShowContext(); }); });
  connect(verseList, &QListWidget::itemActivated, this, [this] { RunCommand(this, [this] { ShowContext(); }); });
  connect(copyButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { CopyList(); }); });
  Refresh();
}

void LabelListWindow::Refresh() {
  const QString chosen = labelBox->currentText();
  // Clearing and filling the box would run ListVerses on the way through currentTextChanged; the
  // signals are held back and the verses listed once at the end.
  const QSignalBlocker blocker(labelBox);
  labelBox->clear();
  for (const MarkLabel& label : m_data.marks.Labels()) labelBox->addItem(QString::fromStdString(label.name));
  const int at = labelBox->findText(chosen);
  labelBox->setCurrentIndex(at >= 0 ? at : 0);
  ListVerses();
}

void LabelListWindow::ChooseLabel(const QString& name) {
  labelBox->setCurrentIndex(labelBox->findText(name));
  // When the label is chosen already, setCurrentIndex sends no signal, so the list is made here.
  ListVerses();
}

// The reference stays in map 0 numbering, but the text is read under the first version's own
// number for the verse. If that version is not loaded or lacks the verse, the line is the
// reference alone.
QString LabelListWindow::VerseLine(int verse) const {
  const UiText text(m_data);
  QString line = text.Reference(0, verse);
  if (!m_data.versions.empty()) {
    const BibleVersion& version = *m_data.versions.front();
    const int own = m_data.maps.ConvertVerse(0, version.MapNumber(), verse);
    if (version.IsLoaded() && version.HasVerse(own)) {
      line += QLatin1Char('\t') + text.FromStored(version.ReadVerseText(own), TextCodec(version.Encoding(), m_data.codePage));
    }
  }
  return line;
}

// Only the last listed verse is compared, so marks of one verse must come next to each other: 5,
// 5, 9 gives 5, 9.
void LabelListWindow::ListVerses() {
  verseList->clear();
  m_verses.clear();
  if (!m_data.maps.Has(0)) return;
  for (const PlacedMark& placed : m_data.marks.MarksWithLabel(m_data.maps, labelBox->currentText().toStdString())) {
    // A verse with several marked runs is listed once.
    if (!m_verses.empty() && m_verses.back() == placed.verse) continue;
    m_verses.push_back(placed.verse);
    verseList->addItem(VerseLine(placed.verse));
  }
  if (!m_verses.empty()) verseList->setCurrentRow(0);
}

void LabelListWindow::ShowContext() {
  const int row = verseList->currentRow();
  if (row < 0 || row >= int(m_verses.size()) || m_data.versions.empty()) return;
  // The window shows version 0, so the verse must be in that version's numbering.
  const int verse = m_data.maps.ConvertVerse(0, m_data.versions.front()->MapNumber(), m_verses[size_t(row)]);
  m_frame.OpenVersionWindow(0, verse);
}

void LabelListWindow::CopyList() {
  QStringList lines;
  // The tab between reference and text becomes a space in a copy; the shown row keeps it.
  for (int row = 0; row < verseList->count(); ++row) lines << verseList->item(row)->text().replace(QLatin1Char('\t'), QLatin1Char(' '));
  QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

}  // namespace vbl::ui
