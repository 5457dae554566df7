/*
 * Toggles a highlight or puts on a label in a MarkSet taken by value and returned, so a caller
 * that passes a copy keeps its own set unchanged.
 */
#include "core/marks/versemarking.h"

namespace vbl {

MarkSet WithHighlightToggled(MarkSet marks, const VerseMark& place) {
  bool highlighted = false;
  for (const VerseMark& mark : marks.Marks()) highlighted = highlighted || (mark.SamePlace(place) && !mark.colour.empty());
  marks.Highlight(place, highlighted ? "" : std::string(kDefaultHighlightColour));
  return marks;
}

MarkSet WithLabel(MarkSet marks, const VerseMark& place, const std::string& name) {
  // AddLabelTo throws for an unknown label, so it must exist first.
  if (!marks.FindLabel(name)) marks.SetLabel(name, NewLabelColour(marks));
  marks.AddLabelTo(place, name);
  return marks;
}

}  // namespace vbl
