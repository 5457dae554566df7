// ComparePage fills a text window's pane with a compare page: one verse in
// every version of the compare list, a paragraph each (the version's
// abbreviation, then its text of the verse, converted into its own map), in
// compare-mode order: from the window's own version on, wrapping. The page is
// UTF-8 as soon as one of its versions is, so scripts can mix on it. It keeps
// the versions it showed, so the window can tell whose verse holds the caret.
#pragma once

#include <functional>
#include <vector>

#include "core/app/programdata.h"
#include "core/pages/pagebuilder.h"

namespace vbl::ui {

class RichTextView;

class ComparePage final {
 public:
  // The Bible font of a page whose texts are stored in an encoding.
  using FontFor = std::function<PageFont(TextEncoding encoding)>;

  // The slots among 0 .. count - 1 that `inList` holds, in compare-mode
  // order from `first` on, wrapping.
  static std::vector<int> SlotsFrom(int first, int count, const std::function<bool(int slot)>& inList);

  // Replaces the content of `pane` with verse `verse` of map `map` in the
  // versions of `compared` (valid slots of `data.versions`), the user's marks
  // painted on it.
  void Render(RichTextView& pane, const ProgramData& data, std::vector<int> compared, int map, int verse,
              const FontFor& font);

  // The slot of the version of the page's verse paragraph `index` (0-based,
  // wrapping past the last); nothing for a page without versions.
  std::optional<int> SlotOfParagraph(int index) const;

 private:
  std::vector<int> m_slots;
};

}  // namespace vbl::ui
