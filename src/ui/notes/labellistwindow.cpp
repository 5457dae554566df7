#include "ui/notes/labellistwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/error.h"
#include "core/base/textcodec.h"
#include "core/lang/messagenumbers.h"
#include "core/marks/markfile.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/mainwindow.h"

namespace vbl::ui {
namespace {

std::function<QColor(const QColor&)>& ColourAnswer() {
  static std::function<QColor(const QColor&)> answer;
  return answer;
}

}  // namespace

void LabelListWindow::SetColourAnswerForTests(std::function<QColor(const QColor&)> ask) {
  ColourAnswer() = std::move(ask);
}

LabelListWindow::LabelListWindow(MainWindow& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_data(frame.Data()) {
  labelBox = new QComboBox(this);
  labelBox->setObjectName(QStringLiteral("labelBox"));
  verseList = new QListWidget(this);
  verseList->setObjectName(QStringLiteral("verseList"));
  contextButton = new QPushButton(this);
  copyButton = new QPushButton(this);
  colourButton = new QPushButton(this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contextButton);
  buttons->addWidget(copyButton);
  buttons->addWidget(colourButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(labelBox);
  layout->addWidget(verseList);
  layout->addLayout(buttons);
  connect(labelBox, &QComboBox::currentTextChanged, this, [this] {
    ListVerses();
    m_frame.Commands().UpdateCommands();
  });
  connect(contextButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { ShowContext(); }); });
  connect(verseList, &QListWidget::itemActivated, this, [this] { RunCommand(this, [this] { ShowContext(); }); });
  connect(copyButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { CopyList(); }); });
  connect(colourButton, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { AskLabelColour(); }); });
  ApplyCaptions();
  Refresh();
  resize(460, 340);
}

void LabelListWindow::ApplyCaptions() {
  const UiText text(m_data);
  setWindowTitle(text.Message(message::kLabelListTitle));
  contextButton->setText(text.Message(message::kContextOf).trimmed());
  copyButton->setText(text.Message(message::kCopyVerse));
  colourButton->setText(text.Message(message::kLabelColour));
}

void LabelListWindow::ApplyLanguage() {
  ApplyCaptions();
  ListVerses();
}

void LabelListWindow::Refresh() {
  const QString chosen = labelBox->currentText();
  {
    const QSignalBlocker blocker(labelBox);
    labelBox->clear();
    for (const MarkLabel& label : m_data.marks.Labels()) labelBox->addItem(QString::fromStdString(label.name));
    const int at = labelBox->findText(chosen);
    labelBox->setCurrentIndex(at >= 0 ? at : 0);
  }
  ListVerses();
}

void LabelListWindow::ChooseLabel(const QString& name) {
  labelBox->setCurrentIndex(labelBox->findText(name));
  ListVerses();
}

int LabelListWindow::VerseOfFirstVersion(int verse) const {
  return m_data.maps.ConvertVerse(0, m_data.versions.front()->MapNumber(), verse);
}

QString LabelListWindow::VerseLine(int verse) const {
  const UiText text(m_data);
  QString line = text.Reference(0, verse);
  if (!m_data.versions.empty()) {
    const BibleVersion& version = *m_data.versions.front();
    const int own = VerseOfFirstVersion(verse);
    if (version.IsLoaded() && version.HasVerse(own)) {
      line += QLatin1Char('\t') + text.FromStored(version.ReadVerseText(own), TextCodec(version.Encoding(), m_data.codePage));
    }
  }
  return line;
}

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
  m_frame.OpenVersionWindow(0, VerseOfFirstVersion(m_verses[size_t(row)]));
}

void LabelListWindow::CopyList() {
  QStringList lines;
  for (int row = 0; row < verseList->count(); ++row) lines << verseList->item(row)->text().replace(QLatin1Char('\t'), QLatin1Char(' '));
  QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void LabelListWindow::SetLabelColour(const QString& colour) {
  const std::string name = labelBox->currentText().toStdString();
  if (!m_data.marks.FindLabel(name)) return;
  if (!m_data.marksFile) throw VblError::InvalidArgument(UiText(m_data).Message(message::kMarksNotSaved).toStdString());
  MarkSet changed = m_data.marks;
  changed.SetLabel(name, colour.toStdString());
  m_data.marks = m_data.marksFile->Save(changed);
  emit m_frame.MarksChanged();
}

void LabelListWindow::AskLabelColour() {
  const MarkLabel* label = m_data.marks.FindLabel(labelBox->currentText().toStdString());
  if (label == nullptr) return;
  const QColor now(QString::fromStdString(label->colour));
  const QColor chosen = ColourAnswer() ? ColourAnswer()(now)
                                       : QColorDialog::getColor(now, this, UiText(m_data).Message(message::kLabelColour).remove(QLatin1Char('&')));
  if (chosen.isValid()) SetLabelColour(chosen.name());
}

void LabelListWindow::OnActivated() { verseList->setFocus(); }

FrameCommandSet LabelListWindow::LiveCommands() const {
  if (m_verses.empty() || m_data.versions.empty()) return {};
  return {FrameCommand::kCopier, FrameCommand::kCopyVerse, FrameCommand::kShowContext};
}

QString LabelListWindow::CopierCaption() const { return windowTitle() + QStringLiteral(" - ") + labelBox->currentText(); }

std::vector<int> LabelListWindow::CopierVerses() const {
  std::vector<int> verses;
  if (m_data.versions.empty()) return verses;
  for (const int verse : m_verses) verses.push_back(VerseOfFirstVersion(verse));
  return verses;
}

std::optional<CopierSource::SlotVerse> LabelListWindow::CopierCurrentVerse() const {
  const int row = verseList->currentRow();
  if (row < 0 || row >= int(m_verses.size()) || m_data.versions.empty()) return std::nullopt;
  return SlotVerse{0, VerseOfFirstVersion(m_verses[size_t(row)])};
}

}  // namespace vbl::ui
