#include "core/marks/markmerge.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/marks/markfile.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

VerseMark At(int verse) {
  VerseMark mark;
  mark.verse = {1, 1, uint8_t(verse)};
  return mark;
}

// Both sides start from: verse 1 yellow, verse 2 labelled Faith, verse 3 red.
MarkSet Base() {
  MarkSet marks;
  marks.SetLabel("Faith", "#3366ff");
  marks.Highlight(At(1), "#ffee00");
  marks.AddLabelTo(At(2), "Faith");
  marks.Highlight(At(3), "#ff0000");
  return marks;
}

std::string ColourAt(const MarkSet& marks, int verse) {
  for (const VerseMark& mark : marks.Marks()) {
    if (mark.SamePlace(At(verse))) return mark.colour.empty() ? "labels only" : mark.colour;
  }
  return "none";
}

TEST(MarkMerge, EachSideKeepsWhatItChanged) {
  MarkSet ours = Base(), theirs = Base();
  ours.Highlight(At(1), "#00ff00");        // changed here
  theirs.Highlight(At(3), "");             // removed there
  theirs.Highlight(At(4), "#0000ff");      // added there
  ours.SetLabel("Hope", "#33aa33");        // a label added here
  ours.AddLabelTo(At(5), "Hope");
  theirs.SetLabel("Faith", "#000000");     // recoloured there
  const MarkSet merged = MergeMarkChanges(Base(), ours, theirs);
  EXPECT_EQ(ColourAt(merged, 1), "#00ff00");
  EXPECT_EQ(ColourAt(merged, 2), "labels only");
  EXPECT_EQ(ColourAt(merged, 3), "none");
  EXPECT_EQ(ColourAt(merged, 4), "#0000ff");
  EXPECT_EQ(ColourAt(merged, 5), "labels only");
  EXPECT_EQ(merged.FindLabel("Faith")->colour, "#000000");
  ASSERT_NE(merged.FindLabel("Hope"), nullptr);
}

TEST(MarkMerge, AMarkChangedOnBothSidesKeepsBothSidesLabels) {
  MarkSet ours = Base(), theirs = Base();
  ours.SetLabel("Hope", "#33aa33");
  ours.AddLabelTo(At(2), "Hope");
  theirs.SetLabel("Love", "#ff0000");
  theirs.AddLabelTo(At(2), "Love");
  theirs.Highlight(At(2), "#ffee00");
  theirs.RemoveLabel("Faith");  // removed there, but our changed mark still carries it
  const MarkSet merged = MergeMarkChanges(Base(), ours, theirs);
  for (const VerseMark& mark : merged.Marks()) {
    if (!mark.SamePlace(At(2))) continue;
    EXPECT_EQ(mark.labels, (std::vector<std::string>{"Faith", "Hope", "Love"}));
    EXPECT_EQ(mark.colour, "#ffee00");
  }
  EXPECT_NE(merged.FindLabel("Faith"), nullptr);
}

TEST(MarkMerge, MarksRemovedOnBothSidesStayRemoved) {
  MarkSet ours = Base(), theirs = Base();
  ours.Highlight(At(3), "");
  theirs.Highlight(At(3), "");
  EXPECT_EQ(ColourAt(MergeMarkChanges(Base(), ours, theirs), 3), "none");
}

// Another machine's copy arriving as a sync program brings it.
void ArriveFromElsewhere(const test::TempDir& dir, const std::filesystem::path& path, const MarkSet& marks) {
  SaveMarks(dir / "arriving.txt", marks);
  ASSERT_EQ(std::rename((dir / "arriving.txt").c_str(), path.c_str()), 0);
}

TEST(MarkMerge, TheMarksFileTakesInAnotherMachinesCopyBeforeASave) {
  test::TempDir dir;
  const auto path = dir / "marks.txt";
  SaveMarks(path, Base());
  MarksInFile file = MarksInFile::Load(path);
  EXPECT_FALSE(file.ChangedOnDisk());
  EXPECT_EQ(file.TakeInChange(Base()), std::nullopt);

  MarkSet theirs = Base();
  theirs.Highlight(At(4), "#0000ff");
  ArriveFromElsewhere(dir, path, theirs);
  EXPECT_TRUE(file.ChangedOnDisk());
  MarkSet ours = Base();
  ours.Highlight(At(1), "#00ff00");
  const MarkSet saved = file.Save(ours);
  EXPECT_EQ(ColourAt(saved, 1), "#00ff00");
  EXPECT_EQ(ColourAt(saved, 4), "#0000ff") << "the other machine's mark is not written over";
  EXPECT_EQ(LoadMarks(path), saved);
  EXPECT_FALSE(file.ChangedOnDisk());

  // Taken in while the program runs: nothing here changed, so theirs as it is.
  MarkSet later = saved;
  later.Highlight(At(6), "#123456");
  ArriveFromElsewhere(dir, path, later);
  EXPECT_EQ(file.TakeInChange(saved), later);
  EXPECT_FALSE(file.ChangedOnDisk());
}

}  // namespace
}  // namespace vbl
