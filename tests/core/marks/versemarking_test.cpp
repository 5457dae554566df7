#include "core/marks/versemarking.h"

#include <gtest/gtest.h>

#include "core/base/error.h"

namespace vbl {
namespace {

VerseMark Place(int verse) {
  VerseMark mark;
  mark.verse = VerseRef{1, 1, uint8_t(verse)};
  return mark;
}

const VerseMark* MarkAt(const MarkSet& marks, int verse) {
  for (const VerseMark& mark : marks.Marks()) {
    if (mark.SamePlace(Place(verse))) return &mark;
  }
  return nullptr;
}

TEST(VerseMarking, HighlightTogglesAndKeepsTheLabels) {
  MarkSet marks = WithLabel({}, Place(2), "hope");
  marks = WithHighlightToggled(marks, Place(2));
  ASSERT_NE(MarkAt(marks, 2), nullptr);
  EXPECT_EQ(MarkAt(marks, 2)->colour, kDefaultHighlightColour);
  marks = WithHighlightToggled(marks, Place(2));
  ASSERT_NE(MarkAt(marks, 2), nullptr);  // the label holds the mark
  EXPECT_EQ(MarkAt(marks, 2)->colour, "");
  EXPECT_EQ(MarkAt(marks, 2)->labels, std::vector<std::string>({"hope"}));
  // A highlight alone goes with its mark.
  marks = WithHighlightToggled(WithHighlightToggled(marks, Place(3)), Place(3));
  EXPECT_EQ(MarkAt(marks, 3), nullptr);
}

TEST(VerseMarking, NewLabelsTakeTheColoursInTurnAndGoRound) {
  MarkSet marks;
  for (int i = 0; i < 7; ++i) marks = WithLabel(marks, Place(1), "label " + std::to_string(i));
  ASSERT_EQ(marks.Labels().size(), 7u);
  EXPECT_NE(marks.Labels()[0].colour, marks.Labels()[1].colour);
  EXPECT_EQ(marks.Labels()[6].colour, marks.Labels()[0].colour);
  // An existing label keeps its colour and is not made twice.
  const std::string colour = marks.Labels()[3].colour;
  marks = WithLabel(marks, Place(4), "label 3");
  EXPECT_EQ(marks.Labels().size(), 7u);
  EXPECT_EQ(marks.FindLabel("label 3")->colour, colour);
  EXPECT_EQ(MarkAt(marks, 4)->labels, std::vector<std::string>({"label 3"}));
  EXPECT_THROW(WithLabel(marks, Place(5), ""), VblError);
}

}  // namespace
}  // namespace vbl
