/*
 * Cuts oversized text in one walk with running budgets and marks where something was lost.
 * BoundDocument works in place: per paragraph it folds surplus runs, cuts the bytes, then charges
 * what remains to the document's byte budget. BoundNoteText leaves its input alone and builds a
 * bounded copy line by line.
 */
#include "core/rtf/textbounds.h"

#include <algorithm>

namespace vbl {
namespace {

RtfRun CutMarkRun() {
  RtfRun mark;
  mark.format.bold = true;
  mark.text = std::string(kCutMark);
  return mark;
}

// Folds the runs past `cap` (at least 1) into the last one kept.
void JoinSurplusRuns(RtfParagraph& paragraph, size_t cap) {
  if (paragraph.runs.size() <= cap) return;
  // The joined text takes the format of the last kept run: with cap 2, runs A, B, C become A and
  // BC in B's format.
  std::string& text = paragraph.runs[cap - 1].text;
  for (size_t i = cap; i < paragraph.runs.size(); ++i) text += paragraph.runs[i].text;
  paragraph.runs.resize(cap);
}

// Keeps the first `budget` text bytes of `paragraph`; true when it had more.
bool CutParagraph(RtfParagraph& paragraph, size_t budget) {
  size_t kept = 0;
  for (size_t i = 0; i < paragraph.runs.size(); ++i) {
    std::string& text = paragraph.runs[i].text;
    if (kept + text.size() <= budget) {
      kept += text.size();
      continue;
    }
    text.resize(budget - kept);
    // A run that starts right at the budget goes too, rather than staying empty: with budget 5,
    // "abcde", "f" leaves one run, while "abc", "defg" leaves "abc", "de".
    paragraph.runs.resize(text.empty() ? i : i + 1);
    return true;
  }
  return false;
}

size_t TextSize(const RtfParagraph& paragraph) {
  size_t size = 0;
  for (const RtfRun& run : paragraph.runs) size += run.text.size();
  return size;
}

bool IsBreak(char c) { return c == ' ' || c == '\t' || c == '-' || c == '\r' || c == '\n'; }

}  // namespace

bool BoundDocument(RtfDocument& document) {
  bool cut = false;
  size_t left = kMaxDocumentBytes;
  size_t runsLeft = kMaxRunsPerDocument;
  for (size_t i = 0; i < document.paragraphs.size(); ++i) {
    RtfParagraph& paragraph = document.paragraphs[i];
    // The cap stays 1 once the run budget is spent, since JoinSurplusRuns indexes cap - 1.
    JoinSurplusRuns(paragraph, std::max<size_t>(1, std::min(kMaxRunsPerParagraph, runsLeft)));
    runsLeft -= std::min(runsLeft, paragraph.runs.size());
    bool mark = CutParagraph(paragraph, std::min(left, kMaxParagraphBytes));
    left -= TextSize(paragraph);
    // A budget used up exactly does not end the walk, as only empty paragraphs may follow; the
    // next one with text is cut to nothing and gets the mark.
    const bool last = (mark && left == 0) || i + 1 == kMaxParagraphs;
    if (last && i + 1 < document.paragraphs.size()) {
      document.paragraphs.resize(i + 1);
      mark = true;
    }
    if (mark) {
      // `paragraph` is still valid: resize only dropped what followed it.
      paragraph.runs.push_back(CutMarkRun());
      cut = true;
    }
    if (last) break;
  }
  return cut;
}

std::optional<std::string> BoundNoteText(std::string_view text) {
  bool cut = false;
  std::string bounded;
  size_t lineStart = 0;
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    const bool last = lineEnd == std::string_view::npos;
    if (last) lineEnd = text.size();
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    if (line.size() > kMaxParagraphBytes) {
      bounded += line.substr(0, kMaxParagraphBytes);
      bounded += kCutMark;
      // The cut took the carriage return off the line's end; putting it back keeps the CR LF pair
      // whole.
      if (line.ends_with('\r')) bounded += '\r';
      cut = true;
    } else {
      bounded += line;
    }
    if (bounded.size() > kMaxNoteBytes) {
      bounded.resize(kMaxNoteBytes);
      bounded += kCutMark;
      return bounded;
    }
    if (last) break;
    bounded += '\n';
    lineStart = lineEnd + 1;
  }
  if (!cut) return std::nullopt;
  return bounded;
}

bool HasLongUnbrokenStretch(std::string_view text) {
  size_t run = 0;
  for (char c : text) {
    run = IsBreak(c) ? 0 : run + 1;
    if (run > kMaxUnbrokenStretch) return true;
  }
  return false;
}

}  // namespace vbl
