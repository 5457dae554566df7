/*
 * Edits an already loaded page in place to add the study layer. The Paint methods walk the page,
 * pair its verse blocks with version slots and verse numbers, and hand each pair to PaintVerse,
 * which reads the study, checks that the block still shows the stored text, and then colours,
 * anchors and inserts. Every anchor holds an index into the painter's target list, which TargetAt
 * follows back from a mouse position, so Clear belongs before a new page is painted, not while the
 * current anchors are in use. Inserted text carries a property by which SelectionWithoutStudy
 * leaves it out again.
 */
#include "ui/views/studypainter.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

#include "core/base/error.h"
#include "core/pages/studymarkup.h"

namespace vbl::ui {
namespace {

// The no-break space that stands before the verse text. The page walks count a paragraph as a
// verse when it contains this character, so no other paragraph of a page may hold one, or the
// verses after it would be paired wrongly.
constexpr QChar kVerseStart(0xA0);
// Set on every character the painter inserts.
constexpr int kStudyInsertedProperty = QTextFormat::UserProperty + 26;
// Tells the painter's anchors from other links in the page; the rest of the href is the target's
// index in decimal.
const QString kTargetScheme = QStringLiteral("study:");

// The lowest byte is red, then green, then blue: 0x0000FF gives pure red and 0xFF0000 pure blue.
// Bits above the third byte are ignored.
QColor WindowsColour(int32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// Both kinds of note fall through to the colour after the switch. Without a default label a
// compiler can warn when a new kind has no case.
QColor AdditionColour(StudyMarkup::Kind kind) {
  switch (kind) {
    case StudyMarkup::Kind::kStrongsNumbers:
      return QColor(0x2e, 0x5c, 0x8a);
    case StudyMarkup::Kind::kMorphology:
      return QColor(0x5f, 0x6b, 0x3a);
    case StudyMarkup::Kind::kFootnote:
    case StudyMarkup::Kind::kCrossReference:
      break;
  }
  return QColor(0x15, 0x65, 0xc0);
}

// The format of text inserted at `cursor`: what the text before it has,
// without an anchor, marked as inserted.
QTextCharFormat InsertedFormat(const QTextCursor& cursor) {
  QTextCharFormat format = cursor.charFormat();
  format.setAnchor(false);
  format.clearProperty(QTextFormat::AnchorHref);
  format.setProperty(kStudyInsertedProperty, true);
  return format;
}

// Covers the characters from `from` up to but not including `to`. Merging changes only the
// properties set in `format`, so a verse keeps its font and earlier marks when an anchor or a
// colour is added.
void MergeFormat(QTextDocument& page, int from, int to, const QTextCharFormat& format) {
  QTextCursor cursor(&page);
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(format);
}

QString Anchor(int target) { return kTargetScheme + QString::number(target); }

}  // namespace

// Compares lengths, not characters. With the marker at 3 and a shown length of 20, the text must
// end at 24: a block of 23 characters is refused, and one of 26 passes only if its last two are
// blanks. A verse that already has additions inserted is longer and is refused as well, so hits
// have to be marked before the study layer is painted.
int VerseTextStart(const QTextBlock& block, std::string_view text, TextEncoding encoding) {
  const QString shown = block.text();
  const int marker = int(shown.indexOf(kVerseStart));
  if (marker < 0) return -1;
  // A verse cut or broken up for the layout no longer has the stored text's
  // places. (A page may end the verse's paragraph with a blank.)
  const int after = marker + 1 + ShownColumns(text, encoding).back();
  if (after > shown.size() || (after < shown.size() && !shown.mid(after).trimmed().isEmpty())) return -1;
  return block.position() + marker + 1;
}

void MarkStudyWords(QTextDocument& page, const QTextBlock& block, std::string_view text, TextEncoding encoding,
                    const std::vector<StudySpan>& words, const QColor& colour) {
  // The -1 has to be caught before any arithmetic, since the columns below are added to this
  // position.
  const int start = VerseTextStart(block, text, encoding);
  if (start < 0 || words.empty()) return;
  const std::vector<int> columns = ShownColumns(text, encoding);
  // As a search's hits are marked: bold, in the colour.
  QTextCharFormat marked;
  marked.setForeground(colour);
  marked.setFontWeight(QFont::Bold);
  for (const StudySpan& word : words) {
    // Word ranges count stored bytes, while the document counts shown characters; `columns`
    // translates, with one entry for each byte offset and one for the end. A range that runs past
    // the text is clamped to that last entry.
    const int from = columns[std::min<size_t>(word.start, text.size())];
    const int to = columns[std::min<size_t>(word.end, text.size())];
    if (to > from) MergeFormat(page, start + from, start + to, marked);
  }
}

void StudyPainter::Clear() {
  m_targets.clear();
  m_failure.clear();
}

// The index returned is what the anchor stores, so targets are only appended while a page is
// painted and never reordered.
int StudyPainter::AddTarget(StudyTarget target) {
  m_targets.push_back(std::move(target));
  return int(m_targets.size()) - 1;
}

// The steps run in a fixed order. Colours and word anchors come first, because they change no
// positions; additions follow from the last to the first; headings come last, because they push
// the whole verse down and make `start` stale.
void StudyPainter::PaintVerse(QTextDocument& page, const QTextBlock& block, int slot, int verse,
                              const StudyOptions& options) {
  const BibleVersion& version = *m_data.versions[size_t(slot)];
  if (!version.HasStudyLayer() || !version.HasVerse(verse)) return;
  VerseStudy study;
  std::string text;
  try {
    study = version.ReadVerseStudy(verse);
    if (study.empty()) return;
    text = version.ReadVerseText(verse);
  } catch (const VblError& error) {
    // Only the first failure is kept until Clear; later verses with unreadable records just stay
    // without their layer.
    if (m_failure.isEmpty()) m_failure = QString::fromStdString(m_data.codePage.ToUtf8(error.what()));
    return;
  }
  const StudyMarkup markup = MarkUpStudy(text, version.Encoding(), m_data.codePage, study, options);
  if (markup.empty()) return;
  const int start = VerseTextStart(block, text, version.Encoding());
  if (start < 0) return;

  if (!markup.wordsOfChrist.empty()) {
    QTextCharFormat red;
    red.setForeground(WindowsColour(options.wordsOfChristColour));
    for (const StudyMarkup::Run& run : markup.wordsOfChrist) MergeFormat(page, start + run.start, start + run.end, red);
  }
  const auto wordTarget = [&](int w) {
    StudyTarget target;
    target.kind = StudyTarget::Kind::kWord;
    target.slot = slot;
    target.verse = verse;
    target.word = study.words[size_t(w)];
    return target;
  };
  // The target index of each word of the study, or -1 while it has none. The numbers and codes
  // inserted after a word reuse its target, so hovering over either gives the same tip.
  std::vector<int> wordTargets(study.words.size(), -1);
  for (const StudyMarkup::Run& run : markup.taggedWords) {
    const int target = wordTargets[size_t(run.item)] = AddTarget(wordTarget(run.item));
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorHref(Anchor(target));
    MergeFormat(page, start + run.start, start + run.end, anchor);
  }
  // From the end, so that the places before stay where they are.
  QTextCursor cursor(&page);
  for (auto it = markup.additions.rbegin(); it != markup.additions.rend(); ++it) {
    const StudyMarkup::Addition& addition = *it;
    cursor.setPosition(start + addition.at);
    // Working backwards means that the text before the cursor is still plain verse text, so the
    // addition takes its font from the verse and not from another addition. Two additions at the
    // same place also keep their order: the second goes in first and is then pushed right by the
    // first.
    QTextCharFormat format = InsertedFormat(cursor);
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    format.setForeground(AdditionColour(addition.kind));
    format.setFontItalic(false);
    int target = -1;
    switch (addition.kind) {
      case StudyMarkup::Kind::kStrongsNumbers:
      case StudyMarkup::Kind::kMorphology:
        target = wordTargets[size_t(addition.item)];
        // A word may have a number or code without a tagged run; its target is then made here,
        // once for both.
        if (target < 0) target = wordTargets[size_t(addition.item)] = AddTarget(wordTarget(addition.item));
        break;
      case StudyMarkup::Kind::kFootnote:
      case StudyMarkup::Kind::kCrossReference: {
        const bool footnote = addition.kind == StudyMarkup::Kind::kFootnote;
        const StudyNote& note = (footnote ? study.footnotes : study.crossReferences)[size_t(addition.item)];
        StudyTarget noteTarget;
        noteTarget.kind = footnote ? StudyTarget::Kind::kFootnote : StudyTarget::Kind::kCrossReference;
        noteTarget.slot = slot;
        noteTarget.verse = verse;
        noteTarget.text = note.text;  // a study's texts are UTF-8 in every version
        noteTarget.marker = addition.text;
        target = AddTarget(std::move(noteTarget));
        break;
      }
    }
    format.setAnchor(true);
    format.setAnchorHref(Anchor(target));
    // Numbers and codes are set off from their word by a thin space, while note markers stand
    // directly against the text. The space is part of the inserted text, so it is left out of
    // copies too.
    const bool afterWord = addition.kind == StudyMarkup::Kind::kStrongsNumbers ||
                           addition.kind == StudyMarkup::Kind::kMorphology;
    cursor.insertText((afterWord ? QStringLiteral("\u2009") : QString()) + QString::fromStdString(addition.text), format);
  }
  if (!markup.headings.empty()) {
    // At the start of the block the cursor stands before the verse marker, so the marker moves
    // down with its verse.
    cursor.setPosition(block.position());
    QTextCharFormat format = InsertedFormat(cursor);
    format.setFontWeight(QFont::Bold);
    format.setFontItalic(false);
    format.clearBackground();
    const QTextBlockFormat paragraph = block.blockFormat();
    // After insertBlock the cursor is at the start of the verse's new paragraph, so the next
    // heading lands below the previous one and the order is kept. Each heading's paragraph has the
    // verse's block format.
    for (const std::string& heading : markup.headings) {
      cursor.insertText(QString::fromStdString(heading), format);
      cursor.insertBlock(paragraph);
    }
  }
}

void StudyPainter::PaintNormalPage(QTextDocument& page, int slot, int first, const StudyOptions& options) {
  if (!options.AnyShown() || !m_data.versions[size_t(slot)]->HasStudyLayer()) return;
  int verse = first;
  for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
    if (!block.text().contains(kVerseStart)) continue;
    // Headings go in above the verse: the verse goes on in a later block.
    const QTextBlock next = block.next();
    PaintVerse(page, block, slot, verse, options);
    // Steps to the block the verse is in now. With two headings the single block has become three,
    // and the last of them is the one before `next`. Continuing from the old handle could meet the
    // same marker again and count the verse twice.
    block = next.isValid() ? next.previous() : page.lastBlock();
    ++verse;
  }
}

// `verses` must be at least as long as `versionSlots`, as both are read with the same index. A
// verse block uses up its entry even when PaintVerse leaves it unchanged.
void StudyPainter::PaintComparePage(QTextDocument& page, const std::vector<int>& versionSlots, const std::vector<int>& verses,
                                    const StudyOptions& options) {
  if (!options.AnyShown()) return;
  size_t i = 0;
  for (QTextBlock block = page.begin(); block.isValid() && i < versionSlots.size(); block = block.next()) {
    if (!block.text().contains(kVerseStart)) continue;
    const QTextBlock next = block.next();
    PaintVerse(page, block, versionSlots[i], verses[i], options);
    block = next.isValid() ? next.previous() : page.lastBlock();
    ++i;
  }
}

void StudyPainter::PaintParallelPage(QTextDocument& page, const std::vector<int>& versionSlots,
                                     const std::vector<ParallelRow>& rows, const StudyOptions& options) {
  if (!options.AnyShown() || rows.empty()) return;
  QTextTable* table = nullptr;
  // The first table directly under the root frame is taken as the page's table; other frames are
  // passed over.
  for (QTextFrame* frame : page.rootFrame()->childFrames()) {
    if ((table = qobject_cast<QTextTable*>(frame)) != nullptr) break;
  }
  if (table == nullptr) return;
  // Table row 0 is not painted, so rows[0] belongs to table row 1. Both bounds are checked, so a
  // table smaller than the data is painted as far as it goes.
  for (size_t r = 0; r < rows.size() && int(r) + 1 < table->rows(); ++r) {
    for (size_t column = 0; column < versionSlots.size() && int(column) < table->columns(); ++column) {
      // A row may list fewer verses than there are columns; a missing or negative entry means that
      // the cell has no verse.
      const int verse = column < rows[r].verses.size() ? rows[r].verses[column] : -1;
      if (verse < 0) continue;
      const QTextTableCell cell = table->cellAt(int(r) + 1, int(column));
      PaintVerse(page, page.findBlock(cell.firstCursorPosition().position()), versionSlots[column], verse, options);
    }
  }
}

// "study:12" gives index 12, which counts only if the page has at least 13 targets. The pointer
// goes into the target list and is valid until the list is next changed.
const StudyTarget* StudyPainter::TargetAt(const QTextEdit& pane, const QPoint& point) const {
  const QString href = pane.anchorAt(point);
  if (!href.startsWith(kTargetScheme)) return nullptr;
  bool ok = false;
  const int target = href.mid(kTargetScheme.size()).toInt(&ok);
  if (!ok || target < 0 || target >= int(m_targets.size())) return nullptr;
  return &m_targets[size_t(target)];
}

QString SelectionWithoutStudy(const QTextCursor& cursor) {
  const int from = cursor.selectionStart();
  const int to = cursor.selectionEnd();
  QString text;
  bool any = false;
  bool firstLine = true;
  QTextDocument* page = cursor.document();
  // The selection is rebuilt fragment by fragment, each clipped to the selected range. For a
  // fragment at 10 to 18 and a selection from 14, the text from its fifth character on is kept.
  for (QTextBlock block = page->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
    QString kept;
    bool onlyInserted = true;
    bool blockHasText = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int begin = std::max(from, fragment.position());
      const int end = std::min(to, fragment.position() + fragment.length());
      if (end <= begin) continue;
      blockHasText = true;
      if (fragment.charFormat().hasProperty(kStudyInsertedProperty)) {
        any = true;
        continue;
      }
      onlyInserted = false;
      kept += fragment.text().mid(begin - fragment.position(), end - begin);
    }
    // A heading's paragraph leaves no line of its own.
    if (blockHasText && onlyInserted) continue;
    if (!firstLine) text += QLatin1Char('\n');
    firstLine = false;
    text += kept;
  }
  // With nothing inserted in the selection, Qt's own plain text is used and the rebuilt one is
  // dropped. Otherwise no-break spaces become blanks, as Qt's conversion does, so both ways copy
  // the verse marker alike.
  if (!any) return cursor.selection().toPlainText();
  text.replace(QChar::Nbsp, QLatin1Char(' '));
  return text;
}

}  // namespace vbl::ui
