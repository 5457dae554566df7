// LinePrinterLayout prints plain text line by line on a PageDevice: it lays
// the page out from margins given in inches, wraps or cuts lines that are too
// wide, aligns them, starts new pages, and prints a header and a footer made
// of table columns with replaceable tokens and border lines around the text
// area. It owns its device. Texts are 8-bit code page bytes.
//
// Geometry: the device's canvas starts at the printable area; margins are
// measured from the sheet's edges and kept at least at the printer's minimum
// (its physical offsets); the text area starts at (LeftPx, TopPx) of the
// canvas and is PrintWidth x PrintHeight pixels. Y counts from the top of the
// text area.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/print/pagedevice.h"

namespace vbl {

class VblError;

enum class LineSpacingMode { kHalfSpace, kSingleSpace, kSingleAndAHalf, kDoubleSpace };
enum class TextAlignment { kLeftJustify, kRightJustify, kCenter };
enum class PageBorderStyle { kTop, kBottom, kLeft, kRight };

// A set of PageBorderStyle.
class PageBorders final {
 public:
  constexpr PageBorders() = default;
  constexpr PageBorders(std::initializer_list<PageBorderStyle> styles) {
    for (PageBorderStyle s : styles) m_bits |= Bit(s);
  }
  constexpr bool Contains(PageBorderStyle s) const { return (m_bits & Bit(s)) != 0; }
  constexpr bool Empty() const { return m_bits == 0; }
  friend constexpr bool operator==(PageBorders, PageBorders) = default;

 private:
  static constexpr uint8_t Bit(PageBorderStyle s) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(s));
  }
  uint8_t m_bits = 0;
};

class LinePrinterLayout {
 public:
  using Event = std::function<void()>;
  // Status text of a running document; nullopt keeps the last one.
  using ProgressShow = std::function<void(std::optional<std::string_view> status)>;

  // Sets the defaults: single spacing, tabs of 8, word wrap, left alignment,
  // no borders, portrait, no progress, empty header, footer, table format and
  // title, and each margin at the printer's minimum.
  explicit LinePrinterLayout(std::unique_ptr<PageDevice> device);
  virtual ~LinePrinterLayout();
  LinePrinterLayout(const LinePrinterLayout&) = delete;
  LinePrinterLayout& operator=(const LinePrinterLayout&) = delete;

  PageDevice& Device() { return *m_device; }
  const PageDevice& Device() const { return *m_device; }

  // --- Settings ---------------------------------------------------------
  // Margins in inches from the sheet's edges. The setters throw VblError
  // (kInvalidArgument) while printing (the old value stays); otherwise they clamp the value
  // between the printer's minimum and the sheet's size less the opposite
  // minimum.
  float MarginTop() const { return m_marginTop; }
  float MarginBottom() const { return m_marginBottom; }
  float MarginLeft() const { return m_marginLeft; }
  float MarginRight() const { return m_marginRight; }
  void SetMarginTop(float inches);
  void SetMarginBottom(float inches);
  void SetMarginLeft(float inches);
  void SetMarginRight(float inches);
  // Applies the stored margins again (for a newly chosen printer); does
  // nothing while printing.
  void RefreshMargins();

  LineSpacingMode LineSpacing() const { return m_lineSpacing; }
  void SetLineSpacing(LineSpacingMode spacing);
  unsigned TabSize() const { return m_tabSize; }
  // Tab stops every `size` characters; 0 counts as 1.
  void SetTabSize(unsigned size) { m_tabSize = size; }
  bool WordWrap() const { return m_wordWrap; }
  void SetWordWrap(bool wrap) { m_wordWrap = wrap; }
  const std::vector<std::string>& Lines() const { return m_lines; }
  void SetLines(std::vector<std::string> lines) { m_lines = std::move(lines); }
  TextAlignment Alignment() const { return m_alignment; }
  void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }
  // The lines run right to left (a Hebrew or Arabic text): each starts at the
  // right edge, left justification means the right edge and right
  // justification the left one, and the device lays them out right to left.
  // Header and footer keep their columns as they are.
  bool RightToLeft() const { return m_rightToLeft; }
  void SetRightToLeft(bool rightToLeft) { m_rightToLeft = rightToLeft; }
  // Each line runs in the direction of its first letter, as a bidirectional
  // layout takes a paragraph's (a note, an article: texts no version's
  // direction governs); only for a device whose texts are UTF-8. A line
  // that runs right to left is printed as RightToLeft prints it.
  bool DirectionFromText() const { return m_directionFromText; }
  void SetDirectionFromText(bool fromText) { m_directionFromText = fromText; }
  const std::string& Header() const { return m_header; }
  void SetHeader(std::string header) { m_header = std::move(header); }
  const std::string& Footer() const { return m_footer; }
  void SetFooter(std::string footer) { m_footer = std::move(footer); }
  PageBorders Borders() const { return m_pageBorders; }
  void SetPageBorders(PageBorders borders) { m_pageBorders = borders; }
  bool ShowProgress() const { return m_showProgress; }
  void SetShowProgress(bool show) { m_showProgress = show; }
  PrinterOrientation Orientation() const;
  // Throws VblError (kInvalidArgument) while printing.
  void SetOrientation(PrinterOrientation orientation);
  // "<Unknown>" when the device has no usable printer.
  std::string Title() const;
  // Throws VblError (kInvalidArgument) while printing.
  void SetTitle(std::string_view title);
  // Column layout of header and footer: formats separated by "|", each an
  // optional alignment mark ("<" left, ">" right, "^" centre) and a width in
  // inches; a format without a width takes DefaultColWidth.
  const std::string& TableFormat() const { return m_tableFormat; }
  void SetTableFormat(std::string format) { m_tableFormat = std::move(format); }
  // When set, WriteLine prints words in "[ ]" in italics without their
  // brackets (an unclosed "[" runs to the end of the line).
  bool ItalicBrackets() const { return m_italicBrackets; }
  void SetItalicBrackets(bool italic) { m_italicBrackets = italic; }
  // The text of the {$PAGES} token (the document's page count); see
  // CountPages.
  void SetPageCount(int pages) { m_pageCount = pages; }
  bool LinesAsTable() const { return m_linesAsTable; }
  void SetLinesAsTable(bool asTable) { m_linesAsTable = asTable; }
  float DefaultColWidth() const { return m_defaultColWidth; }
  // A negative width sets 0 and throws VblError (kInvalidArgument).
  void SetDefaultColWidth(float inches);
  float BorderOffset() const { return m_borderOffset; }
  void SetBorderOffset(float inches) { m_borderOffset = inches; }

  void SetOnBeginDoc(Event e) { m_onBeginDoc = std::move(e); }
  void SetOnEndDoc(Event e) { m_onEndDoc = std::move(e); }
  void SetOnAbortDoc(Event e) { m_onAbortDoc = std::move(e); }
  void SetOnNewLine(Event e) { m_onNewLine = std::move(e); }
  void SetOnNewPage(Event e) { m_onNewPage = std::move(e); }
  // Progress while ShowProgress is set and a document is open goes to
  // `show`; otherwise `close` is told that no progress is to be shown.
  void SetProgress(ProgressShow show, Event close);
  // Texts of the {$DATE} and {$TIME} tokens; by default the C library's
  // date and time of the current locale.
  void SetDateText(std::function<std::string()> date) { m_dateText = std::move(date); }
  void SetTimeText(std::function<std::string()> time) { m_timeText = std::move(time); }

  // The device's font changed: takes its metrics anew while printing and
  // recomputes the line height.
  void FontChanged();

  // --- Printing ---------------------------------------------------------
  // Each throws VblError (kIo) when the printer fails: the file is the
  // device's output file (empty for a printer), the reason says which step
  // failed and, where the device knows it, why ("Unable to begin printing.
  // Permission denied").
  void BeginDoc();
  // Prints one line (tabs expanded, wrapped or cut to the text area) and
  // advances, starting a new page when the line filled the last position.
  void WriteLine(std::string_view text);
  void EndDoc();
  void AbortDoc();
  bool Printing() const { return m_device->Printing(); }
  void NewPage();
  void NewLine();
  // How many pages printing `lines` line by line with WriteLine would take
  // with the current settings and font; nothing is printed and no event or
  // progress fires. Throws VblError (kInvalidArgument) while printing.
  int CountPages(const std::vector<std::string_view>& lines);
  // Prints `text` as table cells separated by "|" in the columns of
  // TableFormat; advances when the line lies inside the text area. Throws
  // VblError (kInvalidArgument) for a column width that is no number.
  void WriteTableLine(std::string_view text);

  // --- Working state, for the progress display and the tests ------------
  int LineCount() const { return m_lineCount; }
  int X() const { return m_x; }
  int Y() const { return m_y; }
  int LineHeight() const { return m_lineHeight; }

  // Margins from the printable area and the text area, in pixels.
  struct Area {
    int leftPx = 0;
    int topPx = 0;
    int rightPx = 0;
    int bottomPx = 0;
    int printWidth = 0;
    int printHeight = 0;
  };
  Area TextArea() const;

 private:
  struct Minimums;
  Minimums MinimumMargins() const;
  void StartPage();
  void WriteTableLineAt(std::string_view text, bool advance);
  void WriteFitted(std::string_view text, const Area& area);
  void DrawBorders(const Area& area);
  void Progress(std::optional<std::string_view> status);
  // The error for a document step the device failed: an I/O error naming the
  // device's output file, `message` followed by why it failed (the device's
  // own reason, else `caught`, what it threw).
  VblError DeviceFailure(const char* message, const std::string& caught) const;
  int MeasureWidth(std::string_view text);
  size_t LongestFittingPrefix(std::string_view text, int width);
  std::string ReplaceTokens(std::string cell);

  std::unique_ptr<PageDevice> m_device;

  float m_marginTop = 0;
  float m_marginBottom = 0;
  float m_marginLeft = 0;
  float m_marginRight = 0;
  LineSpacingMode m_lineSpacing = LineSpacingMode::kSingleSpace;
  unsigned m_tabSize = 8;
  bool m_wordWrap = true;
  std::vector<std::string> m_lines;
  TextAlignment m_alignment = TextAlignment::kLeftJustify;
  bool m_rightToLeft = false;
  bool m_directionFromText = false;
  bool m_lineRightToLeft = false;  // the line being written runs right to left
  std::string m_header;
  std::string m_footer;
  PageBorders m_pageBorders;
  bool m_showProgress = false;
  std::string m_tableFormat;
  bool m_linesAsTable = false;
  bool m_italicBrackets = false;
  int m_pageCount = 0;
  float m_defaultColWidth = 0;
  float m_borderOffset = 0;

  Event m_onBeginDoc;
  Event m_onEndDoc;
  Event m_onAbortDoc;
  Event m_onNewLine;
  Event m_onNewPage;
  ProgressShow m_progressShow;
  Event m_progressClose;
  std::function<std::string()> m_dateText;
  std::function<std::string()> m_timeText;

  // Font metrics taken when the document began (or the font changed in it).
  FontMetrics m_metrics;
  int m_lineCount = 0;  // lines advanced on the current page
  int m_x = 0;
  int m_y = 0;
  int m_lineHeight = 0;
};

}  // namespace vbl
