// VersePane is the pane of the windows that show verses one paragraph each,
// from a first verse down as far as the pane shows (text and results
// windows): it fills itself a verse at a time until its visible lines are
// full, and finds the verses on its lines by the verse-start marker every
// verse paragraph carries (core/pages/pagebuilder.h).
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "ui/views/richtextview.h"

namespace vbl::ui {

class VersePane final : public RichTextView {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(VersePane)

 public:
  explicit VersePane(const CodePage& codePage, QWidget* parent = nullptr) : RichTextView(codePage, parent) {}

  // What a window hands to Fill: the next verse added to its page (`more`
  // says whether one follows it), and the RTF of the page so far and of its
  // last verse.
  struct Page {
    std::function<bool()> addVerse;
    std::function<std::string()> wholePage;
    std::function<std::string()> lastVerse;
  };
  // Adds verses until the pane's visible lines are full or none is left:
  // the first `atOnce` verses (the last page's count, say) and one more load
  // as one page, then each further verse is appended, which costs a fraction
  // of loading the page again. At least one verse is added.
  void Fill(int atOnce, const Page& page, TextEncoding encoding);

  // Whether display line `line` holds the start of a verse.
  bool StartsVerse(int line) const;
  // How many verses start on the lines 0 .. `line`, less one: the index on
  // the page of the verse that line belongs to; -1 above the first start.
  int VerseIndexAt(int line) const;
  // The page step of a window over this pane: one less than the verses
  // that start on the visible lines, and 2 when that is below 1.
  int VersePageStep() const;
};

}  // namespace vbl::ui
