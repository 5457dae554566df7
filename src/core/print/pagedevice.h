// PageDevice is what the line printer needs of a printer: its page geometry,
// the metrics of its current font, drawing of text and lines, and document
// control. The line printer lays pages out against this interface only, so
// the layout can run on a real printer or on a test double with exact
// character widths. Texts are 8-bit code page bytes; a device converts them
// for drawing as it needs.
#pragma once

#include <string>
#include <string_view>

namespace vbl {

// In a text handed to a device these two bytes switch italics on and off for
// what follows; they take no room and are not drawn. The line printer sends
// them only when asked to print bracketed words in italics.
constexpr char kItalicOn = '\x01';
constexpr char kItalicOff = '\x02';

enum class PrinterOrientation { kPortrait, kLandscape };

// All values in device pixels. A device without a usable printer reports
// zeros (no resolution, no sheet).
struct PageGeometry {
  int dpiX = 0;
  int dpiY = 0;
  int sheetWidth = 0;  // physical size of the sheet
  int sheetHeight = 0;
  int offsetX = 0;  // physical offset of the printable area from the sheet's corner
  int offsetY = 0;
  int printableWidth = 0;
  int printableHeight = 0;
};

// Metrics of the current font: the height of a line of text and the extra
// space the font asks for between lines.
struct FontMetrics {
  int height = 0;
  int externalLeading = 0;
};

// Horizontal drawing limits on the canvas: pixels from `left` up to, not
// including, `right` are drawn, everything else of the text is clipped.
struct TextClip {
  int left = 0;
  int right = 0;
};

class PageDevice {
 public:
  virtual ~PageDevice() = default;

  virtual PageGeometry Geometry() const = 0;

  // Width and height in pixels of `text` in the current font. May throw; the
  // line printer then takes the width as 0.
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;
  virtual FontMetrics Metrics() = 0;

  // Canvas coordinates: the origin is the printable area's top-left corner;
  // (x, y) is the top-left corner of the text. `clip`, when given, limits the
  // drawing horizontally. Drawing outside a document does nothing.
  virtual void DrawText(int x, int y, std::string_view text, const TextClip* clip) = 0;
  virtual void DrawLine(int x1, int y1, int x2, int y2, int penWidth) = 0;

  // Document control; each returns false when the printer failed.
  virtual bool BeginDocument() = 0;
  virtual bool NewPage() = 0;
  virtual bool EndDocument() = 0;
  virtual bool AbortDocument() = 0;
  virtual bool Printing() const = 0;
  // 1-based number of the sheet being printed; 0 outside a document.
  virtual int PageNumber() const = 0;
  // The file the document goes to (UTF-8), empty for a printer; and why the
  // last document step failed, where the device can tell (empty when not).
  virtual std::string OutputFile() const { return {}; }
  // True when the texts handed to the device are UTF-8: the line printer then
  // cuts a line only between characters, never inside one.
  virtual bool TextIsUtf8() const { return false; }
  // The texts drawn next run right to left (Hebrew, Arabic): a device lays
  // each out as a right-to-left paragraph, its start at the right.
  virtual void SetTextRightToLeft(bool /*rightToLeft*/) {}
  virtual std::string FailureReason() const { return {}; }

  // The document title shown by the print spooler.
  virtual std::string Title() const = 0;
  virtual void SetTitle(std::string_view title) = 0;
  virtual PrinterOrientation Orientation() const = 0;
  virtual void SetOrientation(PrinterOrientation orientation) = 0;
};

}  // namespace vbl
