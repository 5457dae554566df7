#include "core/marks/markmerge.h"

#include <algorithm>

namespace vbl {
namespace {

const VerseMark* FindPlace(const MarkSet& set, const VerseMark& place) {
  for (const VerseMark& mark : set.Marks()) {
    if (mark.SamePlace(place)) return &mark;
  }
  return nullptr;
}

bool Same(const VerseMark* a, const VerseMark* b) { return a == b || (a && b && *a == *b); }
bool Same(const MarkLabel* a, const MarkLabel* b) { return a == b || (a && b && *a == *b); }

// The side that changed, or both joined.
VerseMark Joined(const VerseMark& ours, const VerseMark& theirs) {
  VerseMark joined = ours;
  if (joined.colour.empty()) joined.colour = theirs.colour;
  for (const std::string& label : theirs.labels) {
    if (std::find(joined.labels.begin(), joined.labels.end(), label) == joined.labels.end()) joined.labels.push_back(label);
  }
  return joined;
}

}  // namespace

MarkSet MergeMarkChanges(const MarkSet& base, const MarkSet& ours, const MarkSet& theirs) {
  // Labels: theirs, with ours where only we changed, added or removed one.
  std::vector<MarkLabel> labels;
  auto keepLabel = [&](const MarkLabel& label) {
    const MarkLabel* b = base.FindLabel(label.name);
    const MarkLabel* o = ours.FindLabel(label.name);
    const MarkLabel* t = theirs.FindLabel(label.name);
    const MarkLabel* chosen = Same(o, b) ? t : (Same(t, b) ? o : (o ? o : t));
    if (chosen && std::none_of(labels.begin(), labels.end(), [&](const MarkLabel& l) { return l.name == label.name; })) {
      labels.push_back(*chosen);
    }
  };
  for (const MarkLabel& label : theirs.Labels()) keepLabel(label);
  for (const MarkLabel& label : ours.Labels()) keepLabel(label);

  // Marks by place, in theirs' order and then ours' new ones.
  std::vector<VerseMark> marks;
  auto keepMark = [&](const VerseMark& place) {
    if (std::any_of(marks.begin(), marks.end(), [&](const VerseMark& m) { return m.SamePlace(place); })) return;
    const VerseMark* b = FindPlace(base, place);
    const VerseMark* o = FindPlace(ours, place);
    const VerseMark* t = FindPlace(theirs, place);
    if (Same(o, b)) {
      if (t) marks.push_back(*t);
    } else if (Same(t, b)) {
      if (o) marks.push_back(*o);
    } else if (o && t) {
      marks.push_back(Joined(*o, *t));
    } else if (o || t) {
      marks.push_back(o ? *o : *t);  // changed on one side, removed on the other: the change stays
    }
  };
  for (const VerseMark& mark : theirs.Marks()) keepMark(mark);
  for (const VerseMark& mark : ours.Marks()) keepMark(mark);
  for (const VerseMark& mark : base.Marks()) keepMark(mark);

  MarkSet merged;
  for (const MarkLabel& label : labels) merged.SetLabel(label.name, label.colour);
  for (VerseMark mark : marks) {
    // A label removed on one side that the other side's mark still carries
    // comes back, so the mark keeps it.
    for (const std::string& name : mark.labels) {
      if (merged.FindLabel(name)) continue;
      const MarkLabel* known = ours.FindLabel(name) ? ours.FindLabel(name) : theirs.FindLabel(name) ? theirs.FindLabel(name) : base.FindLabel(name);
      merged.SetLabel(name, known ? known->colour : "#f0c040");
    }
    merged.Add(mark);
  }
  return merged;
}

}  // namespace vbl
