/*
 * Fills the verse pane with a page that starts at verse `top` in one of three layouts, and later
 * tells which version and verse the caret is on. Render rebuilds the text first and paints marks
 * and study data over the finished document after that. CaretAt relies on what the last Render
 * left in the pane, m_comparePage, m_parallelPage and m_parallelSlots, so it has to be given the
 * mode, slot and top of that call.
 */
#include "ui/views/textwindowpage.h"

#include <algorithm>

#include "core/pages/pagebuilder.h"
#include "ui/app/displayfont.h"
#include "ui/app/moduledisplay.h"
#include "ui/views/markpainter.h"
#include "ui/views/versepane.h"

namespace vbl::ui {

TextWindowPage::TextWindowPage(const ProgramData& data, VersePane& pane, Reference reference)
    : m_data(data), m_pane(pane), m_reference(std::move(reference)), m_study(data) {}

// Uses m_font, which Render sets before any layout asks for a page font.
PageFont TextWindowPage::BiblePageFont(TextEncoding encoding) const {
  const TextCodec own(TextEncoding::kCodePage, m_data.codePage);
  return PageFont{own.ToEncoding(m_font.name, encoding), PointSizeOf(m_font), m_font.bold, m_font.italic,
                  m_data.codePage.Number(), encoding};
}

// Returns the page step in verses. Compare mode keeps the initial 1, because its page shows a
// single verse in several versions. Updates stay off until the pane is back at its first line, so
// the half-built page is not drawn.
int TextWindowPage::Render(Mode mode, int slot, int top, int pageStep, const FontSetting& font,
                           std::vector<int> compared) {
  m_font = font;
  m_study.Clear();
  m_pane.setUpdatesEnabled(false);
  m_pane.clear();
  m_pane.setFont(FontOf(font, m_data.codePage));
  int step = 1;
  switch (mode) {
    case Mode::kNormal:
      step = RenderNormal(slot, top, pageStep);
      break;
    case Mode::kCompare: {
      const int map = m_data.versions[size_t(slot)]->MapNumber();
      std::vector<int> verses;
      for (const int shown : compared) {
        // `top` counts in the map of the window's version, so each compared version needs its own
        // number for that verse. Entry i of verses belongs to entry i of the slots.
        verses.push_back(m_data.maps.ConvertVerse(map, m_data.versions[size_t(shown)]->MapNumber(), top));
      }
      // A copy is kept because the list is moved into the page below, while the study painting
      // still needs it.
      const std::vector<int> shownSlots = compared;
      m_comparePage.Render(m_pane, m_data, std::move(compared), map, top,
                           [this](TextEncoding encoding) { return BiblePageFont(encoding); });
      m_study.PaintComparePage(*m_pane.document(), shownSlots, verses, m_data.settings->Options().study);
      break;
    }
    case Mode::kParallel:
      step = RenderParallel(slot, top, std::move(compared));
      break;
  }
  m_pane.GoToLine(0);
  m_pane.setUpdatesEnabled(true);
  return step;
}

int TextWindowPage::RenderNormal(int slot, int top, int pageStep) {
  const BibleVersion& version = *m_data.versions[size_t(slot)];
  const VerseMap& map = m_data.MapOf(slot);
  const TextCodec codec(version.Encoding(), m_data.codePage);
  PageBuilder page(PageFontFor(BiblePageFont(version.Encoding()), DisplayOf(version, m_data), m_data.codePage));
  int next = top;
  // Appends one verse and reports whether another follows. The verse is read before the end is
  // tested, so `top` itself must be a verse of this version.
  const auto addVerse = [&] {
    page.AppendVerse(codec.FromUtf8(m_reference(map, next).toStdString()), map.VerseRefAt(next).verse,
                     version.ReadVerseText(next));
    ++next;
    return next <= version.LastVerseNumber();
  };
  m_pane.Fill(pageStep, {addVerse, [&] { return page.Rtf(); }, [&] { return page.LastVerseRtf(); }},
              version.Encoding());
  // `next` is one past the last verse added: with top 100 and three verses added it is 103, and
  // the marks cover 100 to 102.
  PaintNormalPage(*m_pane.document(), PageMarks(m_data.marks, m_data.maps, version.MapNumber(), top, next - 1), top,
                  version.Abbreviation());
  m_study.PaintNormalPage(*m_pane.document(), slot, top, m_data.settings->Options().study);
  // The page is as many verses as started on the lines that can be seen.
  return m_pane.VersePageStep();
}

int TextWindowPage::RenderParallel(int slot, int top, std::vector<int> compared) {
  // Kept as a member because ParallelCaretAt later turns a column back into its slot. An empty
  // list becomes one column with the window's own version.
  m_parallelSlots = std::move(compared);
  if (m_parallelSlots.empty()) m_parallelSlots.push_back(slot);
  std::vector<ParallelPageColumn> columns;
  for (const int column : m_parallelSlots) {
    const BibleVersion& version = *m_data.versions[size_t(column)];
    columns.push_back({&version, &m_data.MapOf(column),
                       PageFontFor(BiblePageFont(version.Encoding()), DisplayOf(version, m_data), m_data.codePage)});
  }
  m_parallelPage.Render(m_pane, BiblePageFont(TextEncoding::kCodePage),
                        {m_data.versions[size_t(slot)].get(), &m_data.MapOf(slot)}, columns, top,
                        [this](const VerseMap& map, int verse) {
                          return m_data.codePage.FromUtf8(m_reference(map, verse).toStdString());
                        });
  std::vector<int> columnMaps;
  for (const int column : m_parallelSlots) columnMaps.push_back(m_data.versions[size_t(column)]->MapNumber());
  // Rows() describes the page just rendered, so both painters must come after Render; columnMaps
  // follows the column order.
  PaintParallelPage(*m_pane.document(), m_data.marks, m_data.maps, columnMaps, m_parallelPage.Rows());
  m_study.PaintParallelPage(*m_pane.document(), m_parallelSlots, m_parallelPage.Rows(),
                            m_data.settings->Options().study);
  return m_parallelPage.PageStep();
}

TextWindowPage::Caret TextWindowPage::CaretAt(Mode mode, int slot, int top) const {
  if (mode == Mode::kParallel) return ParallelCaretAt(slot, top);
  // The caret line is capped at the visible line count, and a negative index counts as the first
  // verse.
  const int index = std::max(0, m_pane.VerseIndexAt(std::min(m_pane.VisibleLineCount(), m_pane.CaretLine())));
  Caret caret;
  caret.slot = slot;
  caret.verse = top + index;
  if (mode == Mode::kCompare) {
    // In compare mode a paragraph stands for a version, not a further verse, so the index picks
    // the slot and the verse is `top` converted to that version's map.
    caret.slot = m_comparePage.SlotOfParagraph(index).value_or(slot);
    caret.verse = m_data.maps.ConvertVerse(m_data.versions[size_t(slot)]->MapNumber(),
                                           m_data.versions[size_t(caret.slot)]->MapNumber(), top);
  }
  caret.reference = m_reference(m_data.MapOf(caret.slot), caret.verse);
  return caret;
}

// Falls back to the window's slot and `top` when the caret is on no verse of the page.
TextWindowPage::Caret TextWindowPage::ParallelCaretAt(int slot, int top) const {
  Caret caret;
  caret.slot = slot;
  caret.verse = top;
  if (const std::optional<ParallelPage::CaretVerse> at = m_parallelPage.VerseAtCaret(m_pane)) {
    if (at->column >= 0 && at->column < int(m_parallelSlots.size())) caret.slot = m_parallelSlots[size_t(at->column)];
    caret.verse = at->verse;
  }
  caret.reference = m_reference(m_data.MapOf(caret.slot), caret.verse);
  return caret;
}

}  // namespace vbl::ui
