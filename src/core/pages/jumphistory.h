// JumpHistory is the list of places one text window has jumped between, with
// the place it shows now, as a web browser keeps its history: Back and
// Forward step along it, and a new jump after going back drops the places
// ahead. Scrolling is no jump; the window only tells the history where it
// is when it jumps or steps, and that place replaces the present entry, so
// Back returns to where the user was reading, not to where the last jump
// landed.
//
// A place is a verse number together with the number of the map it belongs
// to, so a step still lands right after the window switched version (the
// window converts it into its own map).
#pragma once

#include <optional>
#include <vector>

namespace vbl {

struct JumpPlace {
  int map = 0;
  int verse = 0;
  friend bool operator==(const JumpPlace&, const JumpPlace&) = default;
};

class JumpHistory final {
 public:
  // The oldest places are dropped beyond this many.
  static constexpr int kCapacity = 100;

  // A jump from `from` (where the window was) to `to`. A jump that stays in
  // place records nothing and keeps the places ahead.
  void RecordJump(const JumpPlace& from, const JumpPlace& to);

  bool CanGoBack() const { return m_present > 0; }
  bool CanGoForward() const { return m_present + 1 < int(m_places.size()); }
  // One step back or forward from `current` (where the window is now, which
  // Forward or Back will return to): the place to show, or nothing when
  // there is no place in that direction.
  std::optional<JumpPlace> GoBack(const JumpPlace& current);
  std::optional<JumpPlace> GoForward(const JumpPlace& current);

  int Size() const { return int(m_places.size()); }
  // Index of the present entry; -1 while nothing is recorded.
  int Present() const { return m_present; }

 private:
  std::vector<JumpPlace> m_places;
  int m_present = -1;
};

}  // namespace vbl
