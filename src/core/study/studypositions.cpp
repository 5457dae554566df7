/*
 * Carries each position through one mapping: WithPositions copies the study and rewrites every
 * offset, and the public functions supply a mapping that converts the bytes before a position and
 * measures the result. If a page writes é in one byte, position 2 after it becomes 1.
 */
#include "core/study/studypositions.h"

#include <algorithm>
#include <functional>

namespace vbl {
namespace {

VerseStudy WithPositions(const VerseStudy& study, const std::function<uint16_t(uint16_t)>& at) {
  VerseStudy out = study;
  for (StudyWord& word : out.words) {
    word.start = at(word.start);
    word.end = at(word.end);
  }
  for (auto* notes : {&out.footnotes, &out.crossReferences}) {
    for (StudyNote& note : *notes) note.at = at(note.at);
  }
  for (StudySpan& span : out.wordsOfChrist) {
    span.start = at(span.start);
    span.end = at(span.end);
  }
  return out;
}

// Pins to 65535 instead of wrapping, since a bare cast would turn 65536 into 0.
uint16_t Clamped(size_t position) { return uint16_t(std::min<size_t>(position, 0xffff)); }

}  // namespace

VerseStudy StudyPositionsInCodePage(const VerseStudy& study, std::string_view utf8, const CodePage& page) {
  return WithPositions(study, [&](uint16_t p) { return Clamped(page.FromUtf8(utf8.substr(0, p)).size()); });
}

VerseStudy StudyPositionsInUtf8(const VerseStudy& study, std::string_view stored, const TextCodec& codec) {
  if (codec.Encoding() == TextEncoding::kUtf8) return study;
  return WithPositions(study, [&](uint16_t p) {
    return Clamped(codec.ToUtf8(stored.substr(0, std::min<size_t>(p, stored.size()))).size());
  });
}

}  // namespace vbl
