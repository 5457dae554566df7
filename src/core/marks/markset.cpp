/*
 * Edits a set of marks and labels held in two vectors, and places the marks on the verses of a
 * chosen map. Marks refer to labels by name, so a label must be in the set before a mark can take
 * it, and removing a label also strips it from the marks. Edits to a mark find it by linear
 * search, and keep at most one mark to a place and none that has neither label nor colour. Listing
 * converts each mark's verse through the verse maps, leaves out what they cannot place and sorts
 * the rest.
 */
#include "core/marks/markset.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <cctype>

#include "core/base/error.h"
#include "core/maps/versemap.h"

namespace vbl {

// The length is tested first, so colour[0] is never read from an empty string. The cast to uint8_t
// matters because isxdigit is undefined for a negative char, which a UTF-8 byte can be.
bool IsMarkColour(std::string_view colour) {
  return colour.size() == 7 && colour[0] == '#' &&
         std::all_of(colour.begin() + 1, colour.end(), [](char c) { return std::isxdigit(uint8_t(c)) != 0; });
}

std::string NewLabelColour(const MarkSet& marks) {
  static constexpr const char* kLabelColours[] = {"#90caf9", "#a5d6a7", "#ffcc80", "#ce93d8", "#ef9a9a", "#80cbc4"};
  // The number of labels picks the colour, so the seventh label starts over at the first. Removals
  // shift the turn: three labels less one leave a count of 2, and the next label gets "#ffcc80"
  // even if a label already has it.
  return kLabelColours[marks.Labels().size() % std::size(kLabelColours)];
}

namespace {

void RequireColour(const std::string& colour) {
  if (!IsMarkColour(colour)) {
    throw VblError::InvalidArgument("\"" + colour + "\" is not a colour of the form #rrggbb");
  }
}

// A place every map could have: book, chapter and verse from 1.
void RequirePlace(const VerseMark& place) {
  // A run may be a single word (first equal to last), but 3 to 2 or a negative first is refused.
  // Whether the map really has the verse is not asked here; VerseIn finds that out.
  if (place.verse.book == 0 || place.verse.chapter == 0 || place.verse.verse == 0 || place.map < 0 ||
      (place.words && (place.words->first < 0 || place.words->last < place.words->first))) {
    throw VblError::InvalidArgument("a mark needs a verse (book, chapter and verse from 1) and words in order");
  }
}

bool MapHasVerse(const VerseMap& map, const VerseRef& ref) {
  return ref.book >= 1 && ref.chapter >= 1 && ref.verse >= 1 && ref.verse <= map.VerseCountOf(ref.book, ref.chapter);
}

}  // namespace

const MarkLabel* MarkSet::FindLabel(std::string_view name) const {
  for (const MarkLabel& label : m_labels) {
    if (label.name == name) return &label;
  }
  return nullptr;
}

// Both checks come before any change, so a refused name or colour leaves the set as it was. Marks
// hold only the name, so recolouring a label needs no change to them.
void MarkSet::SetLabel(const std::string& name, const std::string& colour) {
  if (name.empty()) throw VblError::InvalidArgument("a label needs a name");
  RequireColour(colour);
  for (MarkLabel& label : m_labels) {
    if (label.name == name) {
      label.colour = colour;
      return;
    }
  }
  m_labels.push_back({name, colour});
}

void MarkSet::RemoveLabel(std::string_view name) {
  std::erase_if(m_labels, [&](const MarkLabel& label) { return label.name == name; });
  // The name comes off the marks first, since only then can the next step see which are left with
  // nothing.
  for (VerseMark& mark : m_marks) std::erase(mark.labels, std::string(name));
  std::erase_if(m_marks, [](const VerseMark& mark) { return mark.labels.empty() && mark.colour.empty(); });
}

VerseMark* MarkSet::FindPlace(const VerseMark& place) {
  for (VerseMark& mark : m_marks) {
    if (mark.SamePlace(place)) return &mark;
  }
  return nullptr;
}

// Erasing moves the marks behind it, so a pointer from FindPlace must not be used after this call.
void MarkSet::DropIfBare(const VerseMark& place) {
  std::erase_if(m_marks, [&](const VerseMark& mark) {
    return mark.SamePlace(place) && mark.labels.empty() && mark.colour.empty();
  });
}

void MarkSet::Highlight(const VerseMark& place, const std::string& colour) {
  if (!colour.empty()) RequireColour(colour);
  RequirePlace(place);
  VerseMark* mark = FindPlace(place);
  if (!mark) {
    if (colour.empty()) return;
    VerseMark made = place;
    // The labels in `place` are not checked against the set here, so they must not be stored with
    // the new mark.
    made.labels.clear();
    m_marks.push_back(std::move(made));
    mark = &m_marks.back();
  }
  mark->colour = colour;
  DropIfBare(place);
}

void MarkSet::AddLabelTo(const VerseMark& place, const std::string& name) {
  VerseMark labelled = place;
  // With the colour left in, Add would give it to a mark that has no highlight.
  labelled.colour.clear();
  labelled.labels = {name};
  Add(labelled);
}

void MarkSet::RemoveLabelFrom(const VerseMark& place, std::string_view name) {
  if (VerseMark* mark = FindPlace(place)) {
    std::erase(mark->labels, std::string(name));
    DropIfBare(place);
  }
}

// Everything is checked before the first change, so a refused mark leaves the set untouched. Say
// the place has "#fff176" and label A, and `mark` brings "#90caf9" with A and B: the colour stays,
// B is appended and the result is true; adding the same mark again gives false.
bool MarkSet::Add(const VerseMark& mark) {
  for (const std::string& name : mark.labels) {
    if (!FindLabel(name)) throw VblError::InvalidArgument("there is no label \"" + name + "\"");
  }
  if (!mark.colour.empty()) RequireColour(mark.colour);
  RequirePlace(mark);
  VerseMark* here = FindPlace(mark);
  if (!here) {
    if (mark.labels.empty() && mark.colour.empty()) return false;
    VerseMark made = mark;
    made.labels.clear();
    for (const std::string& name : mark.labels) {
      if (std::find(made.labels.begin(), made.labels.end(), name) == made.labels.end()) made.labels.push_back(name);
    }
    m_marks.push_back(std::move(made));
    return true;
  }
  bool changed = false;
  if (here->colour.empty() && !mark.colour.empty()) {
    here->colour = mark.colour;
    changed = true;
  }
  for (const std::string& name : mark.labels) {
    if (std::find(here->labels.begin(), here->labels.end(), name) == here->labels.end()) {
      here->labels.push_back(name);
      changed = true;
    }
  }
  return changed;
}

MergeReport MarkSet::Merge(const MarkSet& other, const VerseMaps& maps) {
  MergeReport report;
  // Labels go in before the marks, because Add throws for a name the set lacks.
  for (const MarkLabel& label : other.m_labels) {
    if (!FindLabel(label.name)) m_labels.push_back(label);
  }
  for (const VerseMark& mark : other.m_marks) {
    // Converting a mark to its own map serves as a test that the maps know its verse; the number
    // is not used, and the mark keeps its own numbering.
    if (!VerseIn(maps, mark, mark.map)) {
      ++report.unmappable;
    } else if (Add(mark)) {
      ++report.added;
    } else {
      ++report.skipped;
    }
  }
  return report;
}

std::optional<int> MarkSet::VerseIn(const VerseMaps& maps, const VerseMark& mark, int map) {
  if (!maps.Has(mark.map) || !maps.Has(map)) return std::nullopt;
  const VerseMap& own = maps.Map(mark.map);
  // This comes before the lookup, so VerseNumberOf is asked only for a verse the map has.
  if (!MapHasVerse(own, mark.verse)) return std::nullopt;
  const int verse = own.VerseNumberOf(mark.verse.book, mark.verse.chapter, mark.verse.verse);
  return maps.ConvertVerse(mark.map, map, verse);
}

std::vector<PlacedMark> MarkSet::MarksIn(const VerseMaps& maps, int map) const {
  return MarksIn(maps, map, 0, std::numeric_limits<int>::max());
}

std::vector<PlacedMark> MarkSet::MarksIn(const VerseMaps& maps, int map, int first, int last) const {
  std::vector<PlacedMark> placed;
  for (const VerseMark& mark : m_marks) {
    const auto verse = VerseIn(maps, mark, map);
    if (verse && *verse >= first && *verse <= last) placed.push_back({*verse, &mark});
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const PlacedMark& a, const PlacedMark& b) { return a.verse < b.verse; });
  return placed;
}

std::vector<PlacedMark> MarkSet::MarksWithLabel(const VerseMaps& maps, std::string_view name) const {
  std::vector<PlacedMark> placed = MarksIn(maps, 0);
  std::erase_if(placed, [&](const PlacedMark& p) {
    return std::find(p.mark->labels.begin(), p.mark->labels.end(), name) == p.mark->labels.end();
  });
  // Runs of words of one verse in the order they stand in it.
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedMark& a, const PlacedMark& b) {
    if (a.verse != b.verse) return a.verse < b.verse;
    // A mark on the whole verse counts as -1, ahead of a run that begins at word 0: runs 3-5 and
    // 0-1 and a whole-verse mark come out as whole, 0-1, 3-5.
    const int aFirst = a.mark->words ? a.mark->words->first : -1;
    const int bFirst = b.mark->words ? b.mark->words->first : -1;
    return aFirst < bFirst;
  });
  return placed;
}

std::string MarkSet::PaintColour(const VerseMark& mark) const {
  if (!mark.colour.empty()) return mark.colour;
  for (const std::string& name : mark.labels) {
    // A name the set lacks is passed over, so the next label can still give the colour.
    if (const MarkLabel* label = FindLabel(name)) return label->colour;
  }
  return {};
}

}  // namespace vbl
