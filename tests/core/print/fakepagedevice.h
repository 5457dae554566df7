// FakePageDevice is a printer with exact metrics for layout tests: every
// character is `charWidth` pixels wide, "M" is `textHeight` high, and every
// drawing and document call is recorded with the page it landed on. Each
// document call can be made to fail.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/print/pagedevice.h"

namespace vbl::test {

struct DrawnText {
  int page;
  int x;
  int y;
  std::string text;
  std::optional<TextClip> clip;
  bool rightToLeft = false;  // laid out as a right-to-left paragraph
};

struct DrawnLine {
  int page;
  int x1, y1, x2, y2;
  int pen;
};

class FakePageDevice final : public PageDevice {
 public:
  // Letter paper at 100 dpi: a printable area of 800 x 1000 pixels 25 pixels
  // from the left edge and 30 from the top, so the minimum margins are 0.25
  // (left), 0.25 (right), 0.3 (top) and 0.7 (bottom) inches.
  PageGeometry geometry{100, 100, 850, 1100, 25, 30, 800, 1000};
  int charWidth = 10;
  bool utf8 = false;  // texts are UTF-8
  int textHeight = 12;
  FontMetrics metrics{12, 2};
  bool failBegin = false;
  bool failNewPage = false;
  bool failEnd = false;
  bool failAbort = false;
  bool failTitle = false;
  // What the device says of itself when a step fails; a nonempty
  // `beginThrows` makes BeginDocument throw it instead of failing quietly.
  std::string outputFile;
  std::string failureReason;
  std::string beginThrows;

  std::vector<DrawnText> texts;
  std::vector<DrawnLine> lines;
  int pagesStarted = 0;
  std::string title = "(unset)";
  PrinterOrientation orientation = PrinterOrientation::kLandscape;
  bool printing = false;
  bool rightToLeft = false;
  bool ended = false;
  bool aborted = false;

  PageGeometry Geometry() const override { return geometry; }
  // The italic switches take no room.
  // With `utf8`, a character's continuation bytes take no room either.
  int TextWidth(std::string_view text) override {
    int width = 0;
    for (char c : text) {
      const bool continuation = utf8 && (uint8_t(c) & 0xC0) == 0x80;
      width += c == kItalicOn || c == kItalicOff || continuation ? 0 : charWidth;
    }
    return width;
  }
  bool TextIsUtf8() const override { return utf8; }
  void SetTextRightToLeft(bool rtl) override { rightToLeft = rtl; }
  int TextHeight(std::string_view) override { return textHeight; }
  FontMetrics Metrics() override { return metrics; }
  void DrawText(int x, int y, std::string_view text, const TextClip* clip) override {
    if (!printing) return;
    texts.push_back({pagesStarted, x, y, std::string(text),
                     clip ? std::optional<TextClip>(*clip) : std::nullopt, rightToLeft});
  }
  void DrawLine(int x1, int y1, int x2, int y2, int pen) override {
    if (printing) lines.push_back({pagesStarted, x1, y1, x2, y2, pen});
  }
  bool BeginDocument() override {
    if (!beginThrows.empty()) throw std::runtime_error(beginThrows);
    if (failBegin) return false;
    printing = true;
    pagesStarted = 1;
    return true;
  }
  bool NewPage() override {
    if (failNewPage || !printing) return false;
    ++pagesStarted;
    return true;
  }
  bool EndDocument() override {
    printing = false;
    ended = !failEnd;
    return !failEnd;
  }
  bool AbortDocument() override {
    printing = false;
    aborted = !failAbort;
    return !failAbort;
  }
  bool Printing() const override { return printing; }
  int PageNumber() const override { return printing ? pagesStarted : 0; }
  std::string OutputFile() const override { return outputFile; }
  std::string FailureReason() const override { return failureReason; }
  std::string Title() const override {
    if (failTitle) throw std::runtime_error("no printer");
    return title;
  }
  void SetTitle(std::string_view t) override { title = t; }
  PrinterOrientation Orientation() const override { return orientation; }
  void SetOrientation(PrinterOrientation o) override { orientation = o; }

  // The texts drawn on `page`, in order.
  std::vector<std::string> TextsOn(int page) const {
    std::vector<std::string> out;
    for (const DrawnText& t : texts) {
      if (t.page == page) out.push_back(t.text);
    }
    return out;
  }
};

}  // namespace vbl::test
