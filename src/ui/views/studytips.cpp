/*
 * Answers hovers and clicks on the study anchors of a text pane. An event filter on the pane's
 * viewport asks the painter which target lies under the mouse; a hover builds a rich text tip for
 * it, and a click opens a word's menu, shows a footnote's tip or emits the verse that a
 * cross-reference leads to. Texts, lexicon entries and searches come from the window frame, verses
 * from the program data. The targets belong to the painter and change with the page, so whatever
 * outlasts an event works on copies.
 */
#include "ui/views/studytips.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <QToolTip>
#include <algorithm>

#include "core/base/textcodec.h"
#include "core/exchange/referencenaming.h"
#include "core/lang/messagenumbers.h"
#include "core/pages/studymarkup.h"
#include "core/study/morphologydescription.h"
#include "core/refs/readverse.h"
#include "ui/views/linkedverses.h"
#include "ui/views/textwindowframe.h"

namespace vbl::ui {
namespace {

constexpr int kVersesShown = kLinkedVersesShown;

// Module text goes into rich text tips, where an unescaped "<" would be read as the start of a
// tag.
QString Escaped(const std::string& utf8) { return QString::fromStdString(utf8).toHtmlEscaped(); }

// The parts of `text` between `separator`s, blanks trimmed, empty ones left out.
std::vector<std::string> Split(const std::string& text, std::string_view separator) {
  std::vector<std::string> parts;
  // The comparison is <= so that the piece after the last separator is looked at too, even when it
  // is empty. "a;;b;" gives "a" and "b"; the empty pieces are dropped.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    const QString part = QString::fromStdString(text.substr(start, end - start)).trimmed();
    if (!part.isEmpty()) parts.push_back(part.toStdString());
    start = end + separator.size();
  }
  return parts;
}

}  // namespace

// The pane is the QObject parent and deletes this object with itself. Mouse and help events of a
// text edit arrive at its viewport, so the filter sits there and not on the pane. The data, the
// painter and the frame are kept by reference and must outlive this object.
StudyTips::StudyTips(QTextEdit* pane, const ProgramData& data, const StudyPainter& painter, TextWindowFrame& frame)
    : QObject(pane), m_pane(pane), m_data(data), m_painter(painter), m_frame(frame) {
  m_pane->viewport()->installEventFilter(this);
}

// Returns pairs of first and last verse in the order the module lists them, both ends included. A
// target whose first verse cannot be resolved is dropped.
std::vector<std::pair<int, int>> StudyTips::CrossReferenceVerses(int slot, const std::string& targets) const {
  std::vector<std::pair<int, int>> verses;
  const VerseMap& map = m_data.MapOf(slot);
  const ReferenceNaming naming(m_data.languages, m_data.codePage);
  for (const std::string& target : Split(targets, ";")) {
    // "Matt.5.18-Matt.5.20" or "Matt.5.18": a range names its first and last.
    const std::vector<std::string> ends = Split(target, "-");
    if (ends.empty()) continue;
    const std::optional<int> first = naming.Verse(map, ends.front());
    if (!first) continue;
    std::optional<int> last = ends.size() > 1 ? naming.Verse(map, ends.back()) : first;
    // An end that cannot be resolved, or that lies before the start, reduces the range to its
    // first verse, so callers can rely on first <= last.
    if (!last || *last < *first) last = first;
    verses.emplace_back(*first, *last);
  }
  return verses;
}

QString StudyTips::WordTip(const StudyTarget& target) const {
  const StudyWord& word = target.word;
  QString tip;
  const QString numbers = QString::fromStdString(ShownStrongsNumbers(word.strongs));
  // `numbers` is a list separated by blanks; it is shown whole here and split further down for the
  // lexicon.
  if (!numbers.isEmpty()) tip += m_frame.Message(message::kStrongsNumberTip).arg(numbers.toHtmlEscaped());
  if (!word.lemma.empty()) {
    if (!tip.isEmpty()) tip += QStringLiteral("<br>");
    tip += m_frame.Message(message::kLemmaTip).arg(Escaped(word.lemma));
  }
  if (!word.morph.empty()) {
    if (!tip.isEmpty()) tip += QStringLiteral("<br>");
    // The codes in words, and as the module writes them.
    const std::string described = DescribeMorphology(word.morph);
    QString morphology = Escaped(described);
    // The raw code is added in brackets only when the description differs from it, so a code that
    // comes back unchanged is not shown twice.
    if (described != word.morph) morphology += QStringLiteral(" (") + Escaped(word.morph) + QLatin1Char(')');
    tip += m_frame.Message(message::kMorphologyTip).arg(morphology);
  }
  // One lexicon summary for each number, set off by a rule; a number without a summary adds
  // nothing.
  for (const QString& number : numbers.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString entry = m_frame.LexiconSummary(number);
    if (!entry.isEmpty()) tip += QStringLiteral("<hr>") + entry;
  }
  // The hint goes with the numbers, because ShowWordMenu opens no menu for a word without them.
  if (!numbers.isEmpty()) tip += QStringLiteral("<br><i>") + m_frame.Message(message::kWordStudyHint).toHtmlEscaped() + QStringLiteral("</i>");
  return tip;
}

QString StudyTips::CrossReferenceTip(const StudyTarget& target) const {
  const BibleVersion& version = *m_data.versions[size_t(target.slot)];
  // The verse text is stored in the version's own encoding, but the reference comes in the
  // program's code page, so the two are converted separately below.
  const TextCodec codec(version.Encoding(), m_data.codePage);
  QString lines;
  int shown = 0;
  bool more = false;
  for (const auto& [first, last] : CrossReferenceVerses(target.slot, target.text)) {
    for (int verse = first; verse <= last; ++verse) {
      // The limit counts verses over all ranges. It is checked before a verse is read, so the dots
      // appear only if at least one more verse exists; exactly kVersesShown verses get none. The
      // break leaves only the inner loop, but every later range stops here at its first verse.
      if (shown == kVersesShown) {
        more = true;
        break;
      }
      std::string text, reference;
      try {
        ReadVerse(version, m_data.maps, m_data.languages, verse, text, reference);
      } catch (const std::exception&) {
        // The verse still gets its line and counts towards the limit, and the verses after it are
        // shown as usual.
        text = "---";  // a module that cannot be read shows nothing in a tooltip
      }
      if (!lines.isEmpty()) lines += QLatin1Char('\n');
      lines += QString::fromStdString(m_data.codePage.ToUtf8(reference)) + QLatin1Char(' ') +
               QString::fromStdString(codec.ToUtf8(text));
      ++shown;
    }
  }
  if (more) lines += QStringLiteral("\n...");
  // Targets no verse of the map answers to show as the module wrote them.
  if (lines.isEmpty()) lines = QString::fromStdString(target.text);
  return QStringLiteral("<b>") + m_frame.Message(message::kCrossReferenceTip).toHtmlEscaped() + QStringLiteral("</b><br>") +
         AddedWordsInItalics(lines);
}

QString StudyTips::TipText(const StudyTarget& target) const {
  QString tip;
  switch (target.kind) {
    case StudyTarget::Kind::kWord:
      tip = WordTip(target);
      break;
    case StudyTarget::Kind::kFootnote:
      tip = QStringLiteral("<b>") + m_frame.Message(message::kFootnoteTip).arg(Escaped(target.marker)) +
            QStringLiteral("</b><br>") + AddedWordsInItalics(QString::fromStdString(target.text));
      break;
    case StudyTarget::Kind::kCrossReference:
      tip = CrossReferenceTip(target);
      break;
  }
  // The <qt> tag makes the tooltip read the text as rich text.
  return tip.isEmpty() ? tip : QStringLiteral("<qt>") + tip + QStringLiteral("</qt>");
}

void StudyTips::ShowWordMenu(const StudyTarget& target, const QPoint& globalPoint) {
  const QStringList numbers =
      QString::fromStdString(ShownStrongsNumbers(target.word.strongs)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (numbers.isEmpty()) return;
  // The menu is made at the first use and then refilled. Clearing it deletes the actions it owns,
  // and their connections go with them.
  if (m_wordMenu == nullptr) {
    m_wordMenu = new QMenu(m_pane);
    m_wordMenu->setObjectName(QStringLiteral("wordStudyMenu"));
  }
  m_wordMenu->clear();
  for (const QString& number : numbers) {
    QAction* lexicon = m_wordMenu->addAction(m_frame.Message(message::kOpenInLexicon).arg(number));
    // popup returns at once and the choice is made later, so the handlers capture the number and
    // the slot by value and hold no reference to `target`.
    connect(lexicon, &QAction::triggered, this, [this, number] {
      if (!m_frame.OpenLexiconEntry(number)) {
        QToolTip::showText(QCursor::pos(), m_frame.Message(message::kNoLexiconEntry).arg(number), m_pane->viewport());
      }
    });
    QAction* find = m_wordMenu->addAction(m_frame.Message(message::kFindAllOccurrences).arg(number));
    connect(find, &QAction::triggered, this, [this, number, slot = target.slot] { m_frame.FindAllOccurrences(number, slot); });
  }
  m_wordMenu->popup(globalPoint);
}

// `target` must not be a reference into the painter's list: a receiver of VerseActivated may load
// another page, which replaces the targets. A cross-reference leads to the first verse that
// resolves, and does nothing when none does.
void StudyTips::Activate(const StudyTarget& target, const QPoint& globalPoint) {
  switch (target.kind) {
    case StudyTarget::Kind::kWord:
      ShowWordMenu(target, globalPoint);
      break;
    case StudyTarget::Kind::kFootnote:
      QToolTip::showText(globalPoint, TipText(target), m_pane->viewport());
      break;
    case StudyTarget::Kind::kCrossReference: {
      const std::vector<std::pair<int, int>> verses = CrossReferenceVerses(target.slot, target.text);
      if (!verses.empty()) emit VerseActivated(target.slot, verses.front().first);
      break;
    }
  }
}

bool StudyTips::eventFilter(QObject* watched, QEvent* event) {
  // A page without targets costs nothing more than this check; its events go on to the pane
  // untouched.
  if (watched != m_pane->viewport() || m_painter.Targets().empty()) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      if (const StudyTarget* target = m_painter.TargetAt(*m_pane, help->pos())) {
        QToolTip::showText(help->globalPos(), TipText(*target), m_pane->viewport());
        // Reporting the event as handled keeps the pane from answering the same hover itself.
        // Presses and releases are passed on, so selecting text and placing the caret still work.
        return true;
      }
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Remembered for the release. A press of another button resets it, so only a left press
      // followed by a left release counts as a click.
      m_pressed = mouse->button() == Qt::LeftButton;
      m_pressedAt = mouse->position().toPoint();
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      // A click, not the end of a drag that selects.
      if (m_pressed && mouse->button() == Qt::LeftButton && (at - m_pressedAt).manhattanLength() < 4) {
        if (const StudyTarget* target = m_painter.TargetAt(*m_pane, at)) {
          const StudyTarget clicked = *target;
          Activate(clicked, mouse->globalPosition().toPoint());
        }
      }
      m_pressed = false;
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vbl::ui
