/*
 * Compares each verse's stored reference with the verse's own and keeps those that differ in two
 * sorted lists, one for each direction of look-up. Both look-ups are binary searches, so they
 * depend on the order in which FromBytes builds the lists.
 */
#include "core/maps/syncreferences.h"

#include <algorithm>
#include <tuple>

#include "core/base/error.h"
#include "core/maps/versemap.h"
#include "core/maps/verserefwalk.h"

namespace vbl {
namespace {

// The tuple refers to the fields of `r`, so it must not outlive it.
auto Key(const VerseRef& r) { return std::tie(r.book, r.chapter, r.verse); }

}  // namespace

void SyncReferences::CheckRecords(std::string_view bytes, int verseCount, const std::string& fileName) {
  if (bytes.size() != size_t(verseCount) * kVerseRecordSize) {
    throw VblError::Corruption(fileName, "length " + std::to_string(bytes.size()) + " is not 3 bytes for each of the " +
                                             std::to_string(verseCount) + " verses of its map");
  }
  // Dividing the byte position by the record size names the record: a zero at byte 7 is in record
  // 2, counted from 0.
  if (const size_t zero = bytes.find('\0'); zero != std::string_view::npos) {
    throw VblError::Corruption(fileName, "record " + std::to_string(zero / kVerseRecordSize) + " has a zero byte");
  }
}

SyncReferences SyncReferences::FromBytes(std::string_view bytes, const VerseMap& map,
                                         const std::string& fileName) {
  CheckRecords(bytes, map.VerseCount(), fileName);
  SyncReferences refs;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  VerseRefWalk own(map);
  for (int i = 0; i < map.VerseCount(); ++i, p += kVerseRecordSize) {
    const VerseRef ref{p[0], p[1], p[2]};
    // Verses are added in ascending order, which DifferingRefOf needs for its search.
    if (!(ref == own.At(i))) refs.m_differing.push_back({i, ref});
  }
  refs.m_byRef = refs.m_differing;
  // The stable sort keeps verses that share a reference in ascending order, so the search finds
  // the lowest.
  std::stable_sort(refs.m_byRef.begin(), refs.m_byRef.end(),
                   [](const Entry& a, const Entry& b) { return Key(a.ref) < Key(b.ref); });
  return refs;
}

std::optional<VerseRef> SyncReferences::DifferingRefOf(int verseNumber) const {
  const auto it = std::lower_bound(m_differing.begin(), m_differing.end(), verseNumber,
                                   [](const Entry& e, int n) { return e.verseNumber < n; });
  if (it == m_differing.end() || it->verseNumber != verseNumber) return std::nullopt;
  return it->ref;
}

// Verses that keep their own reference are not found here. If verse 1 keeps its own and verse 2
// carries the same one, the result is verse 2.
std::optional<int> SyncReferences::FirstDifferingVerseAt(const VerseRef& ref) const {
  const auto it = std::lower_bound(m_byRef.begin(), m_byRef.end(), ref,
                                   [](const Entry& e, const VerseRef& r) { return Key(e.ref) < Key(r); });
  if (it == m_byRef.end() || !(it->ref == ref)) return std::nullopt;
  return it->verseNumber;
}

}  // namespace vbl
