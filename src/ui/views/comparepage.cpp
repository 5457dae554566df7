/*
 * Builds a page with one verse in several versions. SlotsFrom picks and orders the slots, Render
 * writes a paragraph for each and keeps the list, and SlotOfParagraph reads that list to lead back
 * from a paragraph to its version.
 */
#include "ui/views/comparepage.h"

#include "ui/app/moduledisplay.h"
#include "ui/views/markpainter.h"
#include "ui/views/richtextview.h"

namespace vbl::ui {

std::vector<int> ComparePage::SlotsFrom(int first, int count, const std::function<bool(int slot)>& inList) {
  std::vector<int> compared;
  for (int step = 0; step < count; ++step) {
    // The second remainder keeps a negative first in range: with count 3, -1 gives slot 2. From
    // first 2 the order is 2, 0, 1.
    const int slot = ((first + step) % count + count) % count;
    if (inList(slot)) compared.push_back(slot);
  }
  return compared;
}

void ComparePage::Render(RichTextView& pane, const ProgramData& data, std::vector<int> compared, int map, int verse,
                         const FontFor& font) {
  m_slots = std::move(compared);
  // Settled before the page is begun, since the font and every text depend on it.
  TextEncoding encoding = TextEncoding::kCodePage;
  for (const int slot : m_slots) {
    if (data.versions[size_t(slot)]->Encoding() == TextEncoding::kUtf8) encoding = TextEncoding::kUtf8;
  }
  PageBuilder page(font(encoding));
  const TextCodec own(TextEncoding::kCodePage, data.codePage);
  for (const int slot : m_slots) {
    const BibleVersion& version = *data.versions[size_t(slot)];
    const int converted = data.maps.ConvertVerse(map, version.MapNumber(), verse);
    page.AppendCompareVerse(
        own.ToEncoding(version.Abbreviation(), encoding),
        TextCodec(version.Encoding(), data.codePage).ToEncoding(version.ReadVerseText(converted), encoding),
        DisplayOf(version, data).rightToLeft);
  }
  pane.LoadRtf(page.Rtf(), encoding);
  PaintComparePage(*pane.document(), PageMarks(data.marks, data.maps, map, verse, verse), verse);
}

std::optional<int> ComparePage::SlotOfParagraph(int index) const {
  if (m_slots.empty() || index < 0) return std::nullopt;
  // With three versions, paragraph 4 belongs to the second.
  return m_slots[size_t(index) % m_slots.size()];
}

}  // namespace vbl::ui
