/*
 * Fills the pane by measuring its lines after each load, then derives verse indexes and the page
 * step by scanning those lines for markers.
 */
#include "ui/views/versepane.h"

#include "core/pages/pagebuilder.h"

namespace vbl::ui {

void VersePane::Fill(int atOnce, const Page& page, TextEncoding encoding) {
  int added = 0;
  bool loaded = false;
  for (;;) {
    const bool more = page.addVerse();
    ++added;
    // Nothing is measured before the first load: with atOnce 3 and enough verses, 1 to 4 load
    // together and the fifth, if lines remain, is appended.
    if (added <= atOnce && more) continue;
    if (loaded) {
      AppendRtf(page.lastVerse(), encoding);
    } else {
      LoadRtf(page.wholePage(), encoding);
      loaded = true;
    }
    if (LineCount() - 1 < VisibleLineCapacity() && more) continue;
    break;
  }
}

bool VersePane::StartsVerse(int line) const {
  return LineText(line).contains(QChar(static_cast<unsigned char>(kVerseStartMarker)));
}

int VersePane::VerseIndexAt(int line) const {
  int index = -1;
  for (int l = 0; l <= line; ++l) {
    if (StartsVerse(l)) ++index;
  }
  return index;
}

int VersePane::VersePageStep() const {
  const int starts = VerseIndexAt(VisibleLineCount()) + 1;
  return starts - 1 < 1 ? 2 : starts - 1;
}

}  // namespace vbl::ui
