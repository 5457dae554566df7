// MarkSet is the user's highlights and labels: a verse, or a run of words
// inside one, can carry a highlight colour and any number of labels, each
// label a name with a colour of its own. A mark remembers the verse as the
// map it was made in numbers it (book, chapter, verse), so it shows in every
// version: asked for another map, it moves there as the verse maps move
// verses (3 John 1:15 of a map that has it lands on 1:14 of one that ends
// there). A run of words belongs to the version it was made in; elsewhere
// the mark covers the whole verse.
//
// A MarkSet is a plain value: the marks window, an import and its undo copy
// it freely. MarkFile reads and writes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/maps/verseref.h"
#include "core/maps/versemaps.h"

namespace vbl {

struct MarkLabel {
  std::string name;    // UTF-8, never empty, unique in a set
  std::string colour;  // "#rrggbb"

  friend bool operator==(const MarkLabel&, const MarkLabel&) = default;
};

// Words of a verse counted from 0, `first` to `last` inclusive.
struct WordRun {
  int first = 0;
  int last = 0;

  friend bool operator==(const WordRun&, const WordRun&) = default;
};

struct VerseMark {
  int map = 0;  // the verse map `verse` is numbered in
  VerseRef verse;
  std::optional<WordRun> words;  // nothing: the whole verse
  std::string version;           // the short name a word run was made in
  std::string colour;            // the highlight, "#rrggbb"; empty: none
  std::vector<std::string> labels;  // names of labels of the set, no repeats

  // Whether `other` marks the same verse or the same words of it.
  bool SamePlace(const VerseMark& other) const {
    return map == other.map && verse == other.verse && words == other.words && version == other.version;
  }
  friend bool operator==(const VerseMark&, const VerseMark&) = default;
};

// A mark as a given map places it.
struct PlacedMark {
  int verse = 0;  // the verse number in that map
  const VerseMark* mark = nullptr;  // lives as long as the set is unchanged
};

// What a merge did with the incoming marks and labels.
struct MergeReport {
  int added = 0;       // new marks, or marks that gained a label or colour
  int skipped = 0;     // already there as they are
  int unmappable = 0;  // their map or verse is not one the data knows

  friend bool operator==(const MergeReport&, const MergeReport&) = default;
};

// Whether `colour` reads "#rrggbb" (hex digits of either case).
bool IsMarkColour(std::string_view colour);

// The highlight a verse gets unless the user picks another colour.
constexpr std::string_view kDefaultHighlightColour = "#fff176";

class MarkSet;
// The colour a new label of `marks` gets: six soft colours in turn.
std::string NewLabelColour(const MarkSet& marks);

class MarkSet final {
 public:
  const std::vector<MarkLabel>& Labels() const { return m_labels; }
  const std::vector<VerseMark>& Marks() const { return m_marks; }
  bool Empty() const { return m_labels.empty() && m_marks.empty(); }

  // The label named `name`, or null. The pointer lives until the set changes.
  const MarkLabel* FindLabel(std::string_view name) const;
  // Adds the label, or gives an existing one the new colour. Throws VblError
  // (kInvalidArgument) for an empty name or a colour that is not "#rrggbb".
  void SetLabel(const std::string& name, const std::string& colour);
  // Removes the label and takes it off every mark; a mark left with neither
  // label nor colour goes.
  void RemoveLabel(std::string_view name);

  // Gives the place of `place` the highlight `colour` ("" takes it off; a
  // mark left with neither label nor colour goes). Throws VblError
  // (kInvalidArgument) for a colour that is not "#rrggbb".
  void Highlight(const VerseMark& place, const std::string& colour);
  // Puts the label `name` (which must exist, else VblError kInvalidArgument)
  // on the place of `place`, making the mark when there is none.
  void AddLabelTo(const VerseMark& place, const std::string& name);
  void RemoveLabelFrom(const VerseMark& place, std::string_view name);
  // Adds `mark` as it is, or joins it to the mark at its place. Returns
  // whether the set changed. Throws as SetLabel for a label it names that
  // the set does not have.
  bool Add(const VerseMark& mark);

  // Takes in `other`: its labels that this set lacks (a label of the same
  // name keeps its colour), and its marks, never changing what is here: a
  // mark at a place that has one gains the labels it lacks and the colour
  // when it had none. Marks whose verse `maps` does not have are left out.
  MergeReport Merge(const MarkSet& other, const VerseMaps& maps);

  // The marks as map `map` numbers them, in verse order (ties in the order
  // the marks were made); marks whose map or verse the data lacks are left
  // out. REQUIRES: maps.Has(map).
  std::vector<PlacedMark> MarksIn(const VerseMaps& maps, int map) const;
  // The same, only those on verses `first` to `last` of map `map`: a page's
  // marks, sorted after they are picked, so a page of a few verses costs one
  // pass over the set and no sort of all of it.
  std::vector<PlacedMark> MarksIn(const VerseMaps& maps, int map, int first, int last) const;
  // The marks carrying label `name`, in Bible order as map 0 numbers them.
  std::vector<PlacedMark> MarksWithLabel(const VerseMaps& maps, std::string_view name) const;
  // The verse number of `mark` in map `map`, or nothing when the data lacks
  // the mark's map or verse.
  static std::optional<int> VerseIn(const VerseMaps& maps, const VerseMark& mark, int map);
  // The colour a view paints `mark` with: its highlight, else its first
  // label's colour, else "".
  std::string PaintColour(const VerseMark& mark) const;

  friend bool operator==(const MarkSet&, const MarkSet&) = default;

 private:
  VerseMark* FindPlace(const VerseMark& place);
  void DropIfBare(const VerseMark& place);

  std::vector<MarkLabel> m_labels;
  std::vector<VerseMark> m_marks;  // in the order they were made
};

}  // namespace vbl
