/*
 * Moves a present index along a vector of places; each recorded jump or step first stores where
 * the window is as the present entry.
 */
#include "core/pages/jumphistory.h"

namespace vbl {

void JumpHistory::RecordJump(const JumpPlace& from, const JumpPlace& to) {
  if (from == to) return;
  if (m_present < 0) {
    m_places.push_back(from);
    m_present = 0;
  } else {
    m_places[size_t(m_present)] = from;
    m_places.resize(size_t(m_present) + 1);
  }
  m_places.push_back(to);
  ++m_present;
  // Erasing the first entry shifts the rest down, so m_present moves with them: 101 places and
  // index 100 become 100 and 99.
  if (int(m_places.size()) > kCapacity) {
    m_places.erase(m_places.begin());
    --m_present;
  }
}

std::optional<JumpPlace> JumpHistory::GoBack(const JumpPlace& current) {
  if (!CanGoBack()) return std::nullopt;
  m_places[size_t(m_present)] = current;
  return m_places[size_t(--m_present)];
}

std::optional<JumpPlace> JumpHistory::GoForward(const JumpPlace& current) {
  if (!CanGoForward()) return std::nullopt;
  m_places[size_t(m_present)] = current;
  return m_places[size_t(++m_present)];
}

}  // namespace vbl
