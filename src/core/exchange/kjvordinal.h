// The verse numbers other Bible programs store, in the KJV versification
// that map 0 holds, counted with a place for every introduction:
//
//   SWORD's verse index (its raw commentaries, BibleTime's personal
//   commentary) counts each testament apart: 0 the module's heading, 1 the
//   testament's, then for every book its introduction, and for every chapter
//   its introduction and its verses. Gen 1:1 and Matt 1:1 are both 4.
//   JSword's ordinal (AndBible's kjvOrdinalStart) counts the whole Bible in
//   one run the same way, with one introduction before the New Testament:
//   Gen 1:1 is 4 and Matt 1:1 follows the last place of the Old Testament
//   by 3.
#pragma once

#include <optional>

#include "core/maps/versemap.h"

namespace vbl {

constexpr int kFirstNewTestamentBook = 40;

// The SWORD index of `verse` of `kjv` within its testament.
int SwordTestamentIndex(const VerseMap& kjv, int verse);
// The verse of `kjv` at SWORD index `index` of the Old (`newTestament`
// false) or New Testament; nothing for an introduction or past its end.
std::optional<int> VerseAtSwordIndex(const VerseMap& kjv, bool newTestament, int index);

// The JSword ordinal of `verse`, and the verse at an ordinal.
int JSwordOrdinal(const VerseMap& kjv, int verse);
std::optional<int> VerseAtJSwordOrdinal(const VerseMap& kjv, int ordinal);

}  // namespace vbl
