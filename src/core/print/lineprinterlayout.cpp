/*
 * Lays lines and table rows out on the pages of a PageDevice, keeping a vertical position in
 * pixels from the top of the text area. BeginDoc() opens the document, and StartPage() prepares
 * each page: header, footer, the position back at 0, then the borders. WriteLine() cuts a line
 * into pieces that fit, WriteFitted() draws a piece, and NewLine() moves down and turns the page
 * when it is full. Margins, title and orientation are refused while a document is open.
 * CountPages() sends lines down the same path with a device that draws nothing.
 */
#include "core/print/lineprinterlayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <utility>

#include "core/base/error.h"
#include "core/base/textscript.h"

namespace vbl {
namespace {

constexpr char kCurrentlyPrinting[] = "Currently Printing";

// Inches to pixels, rounded to the nearest pixel (ties to even).
int Px(double inches, int dpi) { return static_cast<int>(std::nearbyint(inches * dpi)); }

// A device that reports no resolution gives 0 inches instead of a division by zero.
float Inches(int pixels, int dpi) {
  return dpi > 0 ? static_cast<float>(static_cast<double>(pixels) / dpi) : 0.0f;
}

// The low bound is tested last and so wins when it lies above the high one, a case in which
// std::clamp would be undefined.
float Clamp(float value, float low, float high) {
  if (value > high) value = high;
  if (value < low) value = low;
  return value;
}

bool IsItalicSwitch(char c) { return c == kItalicOn || c == kItalicOff; }

// Blanks and control characters separate words; with italics marked, the
// italic switches are part of the word they stand in.
bool IsSeparator(char c, bool italicsMarked = false) {
  // The cast matters where char is signed: bytes of 128 and up would be negative, fall below 33
  // and split words at accented letters.
  return static_cast<unsigned char>(c) < 33 && !(italicsMarked && IsItalicSwitch(c));
}

std::string ExpandTabs(std::string_view text, unsigned tabSize) {
  if (text.find('\t') == std::string_view::npos) return std::string(text);
  // At least 1, or the modulo below would divide by zero.
  const size_t size = std::max(tabSize, 1u);
  std::string out;
  out.reserve(text.size() + size);
  for (char c : text) {
    if (c == '\t') {
      // Fills up to the next tab stop, counted in bytes: with a size of 8 a tab after "abc" gives
      // 5 blanks, and one that stands on a stop gives a full 8.
      out.append(size - out.size() % size, ' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// "[" and "]" become the device's italic switches; an unclosed "[" is
// closed at the end, a "]" without a "[" is dropped.
std::string MarkItalics(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 1);
  bool italic = false;
  for (char c : text) {
    // Italics are a switch here and not nested: in "[a[b]c" the second "[" is dropped and the
    // first "]" ends the italics, so "c" is upright.
    if (c == '[' && !italic) {
      out += kItalicOn;
      italic = true;
    } else if (c == ']') {
      if (italic) out += kItalicOff;
      italic = false;
    } else if (c != '[' && !IsItalicSwitch(c)) {
      // Switch codes that stand in the text itself are left out, so the switches in the result all
      // come from brackets and stay paired.
      out += c;
    }
  }
  if (italic) out += kItalicOff;
  return out;
}

// Whether italics are on at the end of `text`.
bool EndsInItalics(std::string_view text) {
  // The last switch decides, and a text without one counts as upright. A wrapped piece therefore
  // has to begin with its own switch when it continues italics.
  const size_t last = text.find_last_of(std::string_view("\x01\x02", 2));
  return last != std::string_view::npos && text[last] == kItalicOn;
}

// A device that measures with another one and prints nothing: it only
// counts the pages a document would take.
class PageCountingDevice final : public PageDevice {
 public:
  explicit PageCountingDevice(PageDevice& measure) : m_measure(measure) {}
  PageGeometry Geometry() const override { return m_measure.Geometry(); }
  int TextWidth(std::string_view text) override { return m_measure.TextWidth(text); }
  int TextHeight(std::string_view text) override { return m_measure.TextHeight(text); }
  FontMetrics Metrics() override { return m_measure.Metrics(); }
  void DrawText(int, int, std::string_view, const TextClip*) override {}
  void DrawLine(int, int, int, int, int) override {}
  bool BeginDocument() override {
    // The document's first page comes without a NewPage() call, so the count starts at 1, which
    // also makes Printing() true.
    m_pages = 1;
    return true;
  }
  bool NewPage() override {
    ++m_pages;
    return true;
  }
  bool EndDocument() override { return true; }
  bool AbortDocument() override { return true; }
  bool Printing() const override { return m_pages > 0; }
  int PageNumber() const override { return m_pages; }
  std::string Title() const override { return m_measure.Title(); }
  void SetTitle(std::string_view) override {}
  PrinterOrientation Orientation() const override { return m_measure.Orientation(); }
  void SetOrientation(PrinterOrientation) override {}

 private:
  // Borrowed, not owned: the measured device has to outlive this one.
  PageDevice& m_measure;
  int m_pages = 0;
};

// Splits at every "|": an empty text gives one empty item, a trailing "|" a
// last empty item.
std::vector<std::string_view> SplitBars(std::string_view text) {
  // The items are views into `text`, which must outlive them.
  std::vector<std::string_view> items;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) {
      items.push_back(text.substr(start));
      return items;
    }
    items.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
}

// One column of a table format as ParseColumn() reads it. The width stays in inches until
// WriteTableLineAt() converts it with the device's resolution.
struct Column {
  TextAlignment alignment = TextAlignment::kLeftJustify;
  float inches = 0;
};

// Reads a width with "." as its decimal mark whatever the locale. Blanks around the number are
// allowed; an empty text is an error.
float ParseInches(std::string_view text) {
  const auto invalid = [&] {
    return VblError::InvalidArgument("'" + std::string(text) + "' is not a valid floating point value");
  };
  std::string_view number = text;
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
  // from_chars takes no plus sign, so one is removed by hand; the next test refuses a second one,
  // as in "++2".
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  if (number.empty() || number.front() == '+') throw invalid();
  float value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The test of `end` refuses a rest such as the "in" of "2in", and isfinite refuses "inf" and
  // "nan", which from_chars accepts.
  if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
    throw invalid();
  }
  return value;
}

// Takes an optional alignment sign off the front and reads the rest as the width. "^6.500" is a
// centred column of 6.5 inches, ">" alone is right-justified at the default width, and an empty
// format is left-justified at the default width.
Column ParseColumn(std::string_view format, float defaultWidth) {
  Column column;
  if (!format.empty()) {
    switch (format.front()) {
      case '<': column.alignment = TextAlignment::kLeftJustify; format.remove_prefix(1); break;
      case '>': column.alignment = TextAlignment::kRightJustify; format.remove_prefix(1); break;
      case '^': column.alignment = TextAlignment::kCenter; format.remove_prefix(1); break;
      default: break;
    }
  }
  column.inches = format.empty() ? defaultWidth : ParseInches(format);
  return column;
}

// Replaces every occurrence of `token`, unless its value holds the token
// itself.
void ReplaceToken(std::string& text, std::string_view token, const std::function<std::string()>& value) {
  // Returns before `value` is called, so the clock or the device is asked only for a token that is
  // there.
  if (text.find(token) == std::string::npos) return;
  const std::string replacement = value();
  if (replacement.find(token) != std::string::npos) return;
  std::string out;
  size_t start = 0;
  // The search runs on in the old text, so a replacement is not itself searched.
  for (size_t at; (at = text.find(token, start)) != std::string::npos; start = at + token.size()) {
    out.append(text, start, at - start);
    out += replacement;
  }
  out.append(text, start);
  text = std::move(out);
}

std::string FormatNow(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[64];
  const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
  // strftime returns 0 when the result does not fit the buffer, which gives an empty string here.
  return std::string(buffer, n);
}

void Fire(const LinePrinterLayout::Event& event) {
  // Calling an empty std::function would throw, so an event that is not set is passed over.
  if (event) event();
}

}  // namespace

// The strips along the edges of the sheet that the device can't print on, with the size of the
// sheet, all in inches.
struct LinePrinterLayout::Minimums {
  float top = 0;
  float bottom = 0;
  float left = 0;
  float right = 0;
  float sheetWidth = 0;
  float sheetHeight = 0;
};

LinePrinterLayout::LinePrinterLayout(std::unique_ptr<PageDevice> device)
    : m_device(std::move(device)),
      m_dateText([] { return FormatNow("%x"); }),
      m_timeText([] { return FormatNow("%X"); }) {
  // A printer that fails while the defaults are applied leaves the component
  // usable; printing then reports the failure.
  try {
    SetLineSpacing(LineSpacingMode::kSingleSpace);
    m_device->SetOrientation(PrinterOrientation::kPortrait);
    m_device->SetTitle("");
    const Minimums minimums = MinimumMargins();
    // The margins start at their minimums, so the text area first covers the whole printable area.
    SetMarginTop(minimums.top);
    SetMarginBottom(minimums.bottom);
    SetMarginLeft(minimums.left);
    SetMarginRight(minimums.right);
  } catch (const std::exception&) {
  }
}

LinePrinterLayout::~LinePrinterLayout() = default;

LinePrinterLayout::Minimums LinePrinterLayout::MinimumMargins() const {
  const PageGeometry g = m_device->Geometry();
  Minimums m;
  m.sheetWidth = Inches(g.sheetWidth, g.dpiX);
  m.sheetHeight = Inches(g.sheetHeight, g.dpiY);
  m.top = Inches(g.offsetY, g.dpiY);
  m.left = Inches(g.offsetX, g.dpiX);
  // The device gives offsets for the top and left only, so the other two are what remains: an 11
  // inch sheet with 10.5 printable inches and an offset of 0.25 leaves 0.25 at the bottom.
  m.bottom = m.sheetHeight - Inches(g.printableHeight, g.dpiY) - m.top;
  m.right = m.sheetWidth - Inches(g.printableWidth, g.dpiX) - m.left;
  return m;
}

LinePrinterLayout::Area LinePrinterLayout::TextArea() const {
  const PageGeometry g = m_device->Geometry();
  const Minimums m = MinimumMargins();
  Area a;
  a.topPx = Px(static_cast<double>(m_marginTop) - m.top, g.dpiY);
  a.bottomPx = Px(static_cast<double>(m_marginBottom) - m.bottom, g.dpiY);
  a.leftPx = Px(static_cast<double>(m_marginLeft) - m.left, g.dpiX);
  a.rightPx = Px(static_cast<double>(m_marginRight) - m.right, g.dpiX);
  a.printWidth = Px(Inches(g.printableWidth, g.dpiX), g.dpiX) - a.leftPx - a.rightPx;
  a.printHeight = Px(Inches(g.printableHeight, g.dpiY), g.dpiY) - a.topPx - a.bottomPx;
  return a;
}

// A value out of range is pulled in silently, not refused: 0 becomes the smallest margin the
// device can print. The other three setters work the same way.
void LinePrinterLayout::SetMarginTop(float inches) {
  if (Printing()) throw VblError::InvalidArgument("Unable to change top margin while printing");
  const Minimums m = MinimumMargins();
  m_marginTop = Clamp(inches, m.top, m.sheetHeight - m.bottom);
}

void LinePrinterLayout::SetMarginBottom(float inches) {
  if (Printing()) throw VblError::InvalidArgument("Unable to change bottom margin while printing");
  const Minimums m = MinimumMargins();
  m_marginBottom = Clamp(inches, m.bottom, m.sheetHeight - m.top);
}

void LinePrinterLayout::SetMarginLeft(float inches) {
  if (Printing()) throw VblError::InvalidArgument("Unable to change left margin while printing");
  const Minimums m = MinimumMargins();
  m_marginLeft = Clamp(inches, m.left, m.sheetWidth - m.right);
}

void LinePrinterLayout::SetMarginRight(float inches) {
  if (Printing()) throw VblError::InvalidArgument("Unable to change right margin while printing");
  const Minimums m = MinimumMargins();
  m_marginRight = Clamp(inches, m.right, m.sheetWidth - m.left);
}

// Puts the stored margins through their setters again, so that they fit the device's present
// geometry. A margin that gets pulled in here loses its earlier value for good. While printing it
// does nothing, because the setters would throw.
void LinePrinterLayout::RefreshMargins() {
  if (Printing()) return;
  SetMarginTop(m_marginTop);
  SetMarginBottom(m_marginBottom);
  SetMarginLeft(m_marginLeft);
  SetMarginRight(m_marginRight);
}

// Derives the line height from the font: from the document's metrics while printing, else from the
// measured height of an "M". It has to run again after a font change, as FontChanged() does.
// Halves are cut to whole pixels: a base of 25 gives 12 for half spacing and 37 for one and a
// half.
void LinePrinterLayout::SetLineSpacing(LineSpacingMode spacing) {
  m_lineSpacing = spacing;
  int base = 0;
  if (Printing()) {
    base = m_metrics.height + m_metrics.externalLeading;
  } else {
    try {
      base = m_device->TextHeight("M");
    } catch (const std::exception&) {
      // A device that can't measure yet gives a line height of 0; BeginDoc() sets the spacing
      // again from the metrics.
      base = 0;
    }
  }
  switch (spacing) {
    case LineSpacingMode::kHalfSpace: m_lineHeight = base / 2; break;
    case LineSpacingMode::kSingleSpace: m_lineHeight = base; break;
    case LineSpacingMode::kSingleAndAHalf: m_lineHeight = base / 2 + base; break;
    case LineSpacingMode::kDoubleSpace: m_lineHeight = 2 * base; break;
  }
}

PrinterOrientation LinePrinterLayout::Orientation() const { return m_device->Orientation(); }

void LinePrinterLayout::SetOrientation(PrinterOrientation orientation) {
  if (Printing()) throw VblError::InvalidArgument("Unable to change orientation while printing");
  // The margins are not adapted to the turned sheet here; RefreshMargins() does that.
  m_device->SetOrientation(orientation);
}

std::string LinePrinterLayout::Title() const {
  try {
    return m_device->Title();
  } catch (const std::exception&) {
    // A device error becomes this text, so a {$TITLE} in a header does not stop the page.
    return "<Unknown>";
  }
}

void LinePrinterLayout::SetTitle(std::string_view title) {
  if (Printing()) throw VblError::InvalidArgument("Unable to change title while printing");
  m_device->SetTitle(title);
}

void LinePrinterLayout::SetDefaultColWidth(float inches) {
  if (inches < 0) {
    // Set before the throw, so after a refused value the default is 0 and not the earlier width.
    m_defaultColWidth = 0;
    throw VblError::InvalidArgument("DefaultColWidth must be greater than or equal to 0");
  }
  m_defaultColWidth = inches;
}

void LinePrinterLayout::SetProgress(ProgressShow show, Event close) {
  m_progressShow = std::move(show);
  m_progressClose = std::move(close);
}

void LinePrinterLayout::FontChanged() {
  // The metrics come first, because SetLineSpacing() works from them while printing.
  if (Printing()) m_metrics = m_device->Metrics();
  SetLineSpacing(m_lineSpacing);
}

// Shows a status while a document is open, and otherwise closes the display. That is why EndDoc()
// and AbortDoc() announce themselves before they call the device and come back without a status
// afterwards, when the document is no longer open.
void LinePrinterLayout::Progress(std::optional<std::string_view> status) {
  if (m_showProgress && Printing()) {
    if (m_progressShow) m_progressShow(status);
  } else {
    Fire(m_progressClose);
  }
}

// Prefers the device's own reason to the text of a caught exception; with neither, the message
// stands alone. The error is returned for the caller to throw.
VblError LinePrinterLayout::DeviceFailure(const char* message, const std::string& caught) const {
  std::string reason = m_device->FailureReason();
  if (reason.empty()) reason = caught;
  return VblError::Io(m_device->OutputFile(), reason.empty() ? message : message + (" " + reason));
}

// A device may fail by returning false or by throwing; both end in the same kind of VblError,
// thrown before the first page is set up. The begin event has already fired by then.
void LinePrinterLayout::BeginDoc() {
  Fire(m_onBeginDoc);
  bool begun = false;
  std::string caught;
  try {
    begun = m_device->BeginDocument();
    // Needed before SetLineSpacing() below, which reads m_metrics once the document is open.
    if (begun) m_metrics = m_device->Metrics();
  } catch (const std::exception& e) {
    begun = false;
    caught = e.what();
  }
  if (!begun) throw DeviceFailure("Unable to begin printing.", caught);
  // The line height now comes from the document's font metrics.
  SetLineSpacing(m_lineSpacing);
  Progress("Preparing to Print");
  // The document opens with its first page, so only the event and the setup are wanted; calling
  // NewPage() would leave an empty page in front.
  Fire(m_onNewPage);
  StartPage();
}

// The progress call without a status comes before the throw, so it happens on failure too, while
// the end event fires only after success.
void LinePrinterLayout::EndDoc() {
  Progress("Finished Printing");
  bool ended = false;
  std::string caught;
  try {
    ended = m_device->EndDocument();
  } catch (const std::exception& e) {
    ended = false;
    caught = e.what();
  }
  Progress(std::nullopt);
  if (!ended) throw DeviceFailure("Unable to finish printing.", caught);
  Fire(m_onEndDoc);
}

// Goes through the same steps as EndDoc(): the abort event fires only when the device did abort.
void LinePrinterLayout::AbortDoc() {
  Progress("Aborting Printing");
  bool aborted = false;
  std::string caught;
  try {
    aborted = m_device->AbortDocument();
  } catch (const std::exception& e) {
    aborted = false;
    caught = e.what();
  }
  Progress(std::nullopt);
  if (!aborted) throw DeviceFailure("Unable to abort printing.", caught);
  Fire(m_onAbortDoc);
}

// The event fires before the device turns the page, so a handler still finds the old page current.
// StartPage() sets m_x and m_y back to 0, so a caller must not rely on values it set before.
void LinePrinterLayout::NewPage() {
  Fire(m_onNewPage);
  bool paged = false;
  std::string caught;
  try {
    paged = m_device->NewPage();
  } catch (const std::exception& e) {
    paged = false;
    caught = e.what();
  }
  if (!paged) throw DeviceFailure("Unable to print a new page.", caught);
  StartPage();
}

void LinePrinterLayout::NewLine() {
  Fire(m_onNewLine);
  m_y += m_lineHeight;
  // The comparison is strict, so a line that would end exactly at the bottom no longer fits. With
  // a height of 1000 and lines of 100, m_y = 800 still takes a line, but 900 turns the page, which
  // makes nine lines.
  if (m_y + m_lineHeight < TextArea().printHeight) {
    ++m_lineCount;
  } else {
    NewPage();
  }
}

void LinePrinterLayout::StartPage() {
  Progress(kCurrentlyPrinting);
  const Area area = TextArea();
  // Header and footer sit in the middle of the top and bottom margins.
  if (!m_header.empty()) {
    // m_y counts from the top of the text area, so it is negative here. With topPx = 300 and a
    // line height of 100 it is 100 - 300 = -200, which is 100 pixels below the top of the
    // printable area.
    m_y = (area.topPx - m_lineHeight) / 2 - area.topPx;
    WriteTableLineAt(m_header, false);
  }
  if (!m_footer.empty()) {
    // Below the text area: with a height of 3000, bottomPx = 300 and a line height of 100, the
    // footer stands at 3100.
    m_y = area.printHeight + (area.bottomPx - m_lineHeight) / 2;
    WriteTableLineAt(m_footer, false);
  }
  // Reset only now, because writing the header and footer moved both.
  m_x = 0;
  m_y = 0;
  m_lineCount = 0;
  Fire(m_onNewLine);
  DrawBorders(area);
}

// Draws each chosen border outside the text area, at the distance m_borderOffset. A line the
// device fails to draw is left out and the page goes on.
void LinePrinterLayout::DrawBorders(const Area& a) {
  if (m_pageBorders.Empty()) return;
  const PageGeometry g = m_device->Geometry();
  // The whole-number division comes first, so the pen grows in steps: 2 from 300 dpi, 4 from 600,
  // and 0 below 300.
  const int vertical = g.dpiY / 300 * 2;  // pen of the top and bottom lines
  const int horizontal = g.dpiX / 300 * 2;
  const int b = Px(m_borderOffset, g.dpiY);
  const int d = Px(m_borderOffset, g.dpiX);
  const int right = a.leftPx + a.printWidth;
  const int bottom = a.topPx + a.printHeight;
  const auto line = [&](int x1, int y1, int x2, int y2, int pen) {
    try {
      m_device->DrawLine(x1, y1, x2, y2, pen);
    } catch (const std::exception&) {
    }
  };
  if (m_pageBorders.Contains(PageBorderStyle::kTop)) {
    line(a.leftPx - b, a.topPx - b, right + b, a.topPx - b, vertical);
  }
  if (m_pageBorders.Contains(PageBorderStyle::kBottom)) {
    line(a.leftPx - b, bottom + b, right + b, bottom + b, vertical);
  }
  if (m_pageBorders.Contains(PageBorderStyle::kLeft)) {
    line(a.leftPx - d, a.topPx - d, a.leftPx - d, bottom + d, horizontal);
  }
  if (m_pageBorders.Contains(PageBorderStyle::kRight)) {
    line(right + d, a.topPx - d, right + d, bottom + d, horizontal);
  }
}

// Gives 0 when the device can't measure, so the text counts as fitting and is sent to the device
// unwrapped.
int LinePrinterLayout::MeasureWidth(std::string_view text) {
  try {
    return m_device->TextWidth(text);
  } catch (const std::exception&) {
    return 0;
  }
}

// Returns how many bytes of `text` fit into `width`. For a text that is not empty this is at least
// 1, so that WriteLine() always moves on; callers must therefore expect a piece that is wider than
// the width and clip it.
size_t LinePrinterLayout::LongestFittingPrefix(std::string_view text, int width) {
  if (text.empty() || MeasureWidth(text) <= width) return text.size();
  // Bisection over the prefix length; an exact fit or a repeated middle ends
  // it.
  size_t low = 1;
  // `high` is always a length that is too wide, as the whole text is. With 10 characters of 10
  // pixels and a width of 45 the middle goes 5, 3, 4 and then 4 again, which ends the search with
  // 4.
  size_t high = text.size();
  size_t mid = 0;
  size_t last = 0;
  for (;;) {
    mid = (low + high) / 2;
    if (mid == last) break;
    last = mid;
    const int w = MeasureWidth(text.substr(0, mid));
    if (w > width) {
      high = mid;
    } else if (w < width) {
      low = mid;
    } else {
      break;
    }
    if (high <= low) break;
  }
  size_t fit = std::max<size_t>(mid, 1);
  if (m_device->TextIsUtf8()) {
    // Back to the start of the character the cut fell in; a first character
    // wider than the area is still printed whole (and clipped).
    const auto continues = [&](size_t at) { return at < text.size() && (uint8_t(text[at]) & 0xC0) == 0x80; };
    while (fit > 0 && continues(fit)) --fit;
    if (fit == 0) {
      fit = 1;
      while (continues(fit)) ++fit;
    }
  }
  return fit;
}

// Prints one line of any length. Tabs and brackets are converted before measuring, since both
// change the width. A line that fits, an empty one included, is drawn as it is. A longer one is
// cut at the width and its rest dropped when word wrap is off; otherwise it is split into pieces.
void LinePrinterLayout::WriteLine(std::string_view text) {
  // Every piece of a wrapped line keeps the line's direction.
  m_lineRightToLeft = m_rightToLeft || (m_directionFromText && m_device->TextIsUtf8() &&
                                        RunsRightToLeft(ScriptOfText(text)));
  std::string line = ExpandTabs(text, m_tabSize);
  if (m_italicBrackets) line = MarkItalics(line);
  const Area area = TextArea();
  const int width = MeasureWidth(line);
  if (width <= area.printWidth) {
    WriteFitted(line, area);
    return;
  }
  if (!m_wordWrap) {
    WriteFitted(std::string_view(line).substr(0, LongestFittingPrefix(line, area.printWidth)), area);
    return;
  }
  // A piece that ends inside italics is closed, and the rest opens them again.
  std::string restText = std::move(line);
  // `rest` looks into restText, so whenever the string is replaced the view has to be set again,
  // as the end of the loop does.
  std::string_view rest = restText;
  while (!rest.empty()) {
    size_t piece = LongestFittingPrefix(rest, area.printWidth);
    // A piece of switches alone would never move on: it takes the next character.
    while (piece < rest.size() && IsItalicSwitch(rest[piece - 1]) &&
           rest.substr(0, piece).find_first_not_of(std::string_view("\x01\x02", 2)) ==
               std::string_view::npos) {
      ++piece;
    }
    size_t consumed = piece;
    if (piece < rest.size()) {
      // In "in the beginning", when 6 bytes fit, the cut falls on a blank: "in the" is drawn and
      // the blank is skipped. When 9 fit, the cut falls inside "beginning", so the loop below goes
      // back and draws "in the " with its blank, leaving the word whole for the next piece.
      if (IsSeparator(rest[piece], m_italicBrackets)) {
        consumed = piece + 1;  // the separator at the break is not printed
      } else {
        // Break after the last separator that fits; a word wider than the
        // area stays broken at the width.
        for (size_t i = piece; i-- > 0;) {
          if (IsSeparator(rest[i], m_italicBrackets)) {
            piece = consumed = i + 1;
            break;
          }
        }
      }
    }
    // Without italics nothing has to be inserted, so the view just slides along the string and no
    // piece is copied.
    if (!m_italicBrackets) {
      WriteFitted(rest.substr(0, piece), area);
      rest.remove_prefix(consumed);
      continue;
    }
    std::string drawn(rest.substr(0, piece));
    const bool open = EndsInItalics(drawn);
    if (open) drawn += kItalicOff;
    WriteFitted(drawn, area);
    std::string next(rest.substr(consumed));
    // Nothing is put in front of an empty rest; a lone switch would keep the loop going and print
    // an additional line.
    if (open && !next.empty()) next.insert(next.begin(), kItalicOn);
    restText = std::move(next);
    rest = restText;
  }
}

// Prints the lines to a PageCountingDevice and returns the number of the page they end on. The
// device, the events taken out here and the progress flag are put back by `restore`, also when
// printing throws.
int LinePrinterLayout::CountPages(const std::vector<std::string_view>& lines) {
  if (Printing()) throw VblError::InvalidArgument("Unable to count pages while printing.");
  // The real device measures; events and progress stay quiet.
  std::unique_ptr<PageDevice> real = std::move(m_device);
  // The counting device refers to the real one, which `real` keeps alive until restore() puts it
  // back.
  m_device = std::make_unique<PageCountingDevice>(*real);
  Event onBeginDoc = std::exchange(m_onBeginDoc, nullptr), onEndDoc = std::exchange(m_onEndDoc, nullptr),
        onNewLine = std::exchange(m_onNewLine, nullptr), onNewPage = std::exchange(m_onNewPage, nullptr);
  const bool showProgress = std::exchange(m_showProgress, false);
  const auto restore = [&] {
    m_device = std::move(real);
    m_onBeginDoc = std::move(onBeginDoc);
    m_onEndDoc = std::move(onEndDoc);
    m_onNewLine = std::move(onNewLine);
    m_onNewPage = std::move(onNewPage);
    m_showProgress = showProgress;
  };
  int pages = 0;
  try {
    BeginDoc();
    for (std::string_view line : lines) WriteLine(line);
    pages = m_device->PageNumber();
    EndDoc();
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return pages;
}

// Prints a piece that fits the text area (or a single character wider than
// it, which is clipped to the area) and advances.
void LinePrinterLayout::WriteFitted(std::string_view text, const Area& area) {
  const int width = MeasureWidth(text);
  const bool tooWide = width > area.printWidth;
  // In a right-to-left text the line's start, where left justification
  // puts it, is the right edge.
  TextAlignment alignment = m_alignment;
  // Centred text is the same in both directions; left and right change places.
  if (m_lineRightToLeft && alignment != TextAlignment::kCenter) {
    alignment = alignment == TextAlignment::kLeftJustify ? TextAlignment::kRightJustify : TextAlignment::kLeftJustify;
  }
  int x = 0;
  if (!tooWide && alignment == TextAlignment::kRightJustify) x = area.printWidth - width;
  if (!tooWide && alignment == TextAlignment::kCenter) x = (area.printWidth - width) / 2;
  // A page that has no line yet takes the line even when it is too low for
  // it; otherwise each line would print on a page of its own after an empty
  // one.
  if (m_y > 0 && m_y + m_lineHeight >= area.printHeight) NewPage();
  m_x = x;  // after the page break, which starts X at 0
  // In device coordinates, like the position given to DrawText(), and not relative to the text
  // area.
  const TextClip clip{area.leftPx, area.leftPx + area.printWidth};
  try {
    m_device->SetTextRightToLeft(m_lineRightToLeft);
    m_device->DrawText(area.leftPx + m_x, area.topPx + m_y, text, tooWide ? &clip : nullptr);
    m_device->SetTextRightToLeft(false);
  } catch (const std::exception&) {
  }
  // Runs after a failed draw too, so the line keeps its place on the page as an empty one.
  NewLine();
}

void LinePrinterLayout::WriteTableLine(std::string_view text) { WriteTableLineAt(text, true); }

// Draws one row of cells at m_y. The format sets the number of columns: cells beyond it are
// dropped, and a column without a cell stays blank but keeps its width.
void LinePrinterLayout::WriteTableLineAt(std::string_view text, bool advance) {
  // Every column format is read before anything is drawn, so a bad format
  // prints nothing.
  std::vector<Column> columns;
  for (std::string_view format : SplitBars(m_tableFormat)) {
    columns.push_back(ParseColumn(format, m_defaultColWidth));
  }
  const std::vector<std::string_view> cells = SplitBars(text);
  const PageGeometry g = m_device->Geometry();
  const Area area = TextArea();
  // Here m_x is a device coordinate, unlike in WriteFitted(), where it counts from the left edge
  // of the text area.
  m_x = area.leftPx;
  for (size_t i = 0; i < columns.size(); ++i) {
    // A negative width counts as 0, so a column never moves the next one back to the left.
    const int w = std::max(Px(columns[i].inches, g.dpiX), 0);
    std::string cell = i < cells.size() ? std::string(cells[i]) : std::string();
    // Done before the cut below, so that the value is measured and not the token's name.
    if (cell.find("{$") != std::string::npos) cell = ReplaceTokens(std::move(cell));
    cell.resize(LongestFittingPrefix(cell, w));
    if (!cell.empty()) {
      const int cellWidth = MeasureWidth(cell);
      // A first character wider than the column is clipped to the column.
      const bool tooWide = cellWidth > w;
      int offset = 0;
      if (!tooWide && columns[i].alignment == TextAlignment::kRightJustify) offset = w - cellWidth;
      // A cell of 200 pixels in a column of 600 starts 200 pixels in.
      if (!tooWide && columns[i].alignment == TextAlignment::kCenter) offset = (w - cellWidth) / 2;
      const TextClip clip{m_x, m_x + w};
      try {
        m_device->DrawText(offset + m_x, area.topPx + m_y, cell, tooWide ? &clip : nullptr);
      } catch (const std::exception&) {
      }
    }
    // Moves on by the column's width and not by the text's, which keeps the columns of different
    // rows in line.
    m_x += w;
  }
  // Header and footer lie outside the text area and never advance.
  if (advance && m_y >= 0 && m_y < area.printHeight) NewLine();
}

// The tokens are replaced one after another, so a value is still searched for the tokens that come
// later. {$TITLE} is last, so a token inside a title is printed as it stands. The closing brace
// keeps {$PAGE} from matching within {$PAGES}.
std::string LinePrinterLayout::ReplaceTokens(std::string cell) {
  ReplaceToken(cell, "{$LINE}", [&] { return std::to_string(m_lineCount); });
  ReplaceToken(cell, "{$PAGES}", [&] { return std::to_string(m_pageCount); });
  ReplaceToken(cell, "{$PAGE}", [&] { return std::to_string(m_device->PageNumber()); });
  ReplaceToken(cell, "{$DATE}", m_dateText);
  ReplaceToken(cell, "{$TIME}", m_timeText);
  ReplaceToken(cell, "{$TITLE}", [&] { return Title(); });
  return cell;
}

}  // namespace vbl
