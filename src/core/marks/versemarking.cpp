#include "core/marks/versemarking.h"

#include <array>

namespace vbl {
namespace {

// New labels take these in turn.
constexpr std::array<std::string_view, 6> kLabelColours = {"#90caf9", "#a5d6a7", "#ffcc80",
                                                           "#ce93d8", "#ef9a9a", "#80cbc4"};

}  // namespace

MarkSet WithHighlightToggled(MarkSet marks, const VerseMark& place) {
  bool highlighted = false;
  for (const VerseMark& mark : marks.Marks()) highlighted = highlighted || (mark.SamePlace(place) && !mark.colour.empty());
  marks.Highlight(place, highlighted ? "" : std::string(kHighlightColour));
  return marks;
}

MarkSet WithLabel(MarkSet marks, const VerseMark& place, const std::string& name) {
  if (!marks.FindLabel(name)) marks.SetLabel(name, std::string(kLabelColours[marks.Labels().size() % kLabelColours.size()]));
  marks.AddLabelTo(place, name);
  return marks;
}

}  // namespace vbl
