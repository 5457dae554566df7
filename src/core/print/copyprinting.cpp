#include "core/print/copyprinting.h"

#include <algorithm>
#include <charconv>

namespace vbl {
namespace {

// A "|" would split the heading into table cells.
std::string OneCell(std::string text) {
  std::replace(text.begin(), text.end(), '|', '/');
  return text;
}

}  // namespace

std::vector<std::string_view> CopyLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

bool PrintCopyText(LinePrinterLayout& printer, std::string_view text, const CopyPageSetup& setup,
                   const std::function<bool()>& cancelled) {
  const std::vector<std::string_view> lines = CopyLines(text);
  // Heading and footer are one centred cell as wide as the text area.
  const PageGeometry geometry = printer.Device().Geometry();
  const double inches = geometry.dpiX > 0 ? double(printer.TextArea().printWidth) / geometry.dpiX : 0.0;
  // to_chars, not printf: the column format is read without the locale.
  char width[32];
  const auto written = std::to_chars(width, width + sizeof width, inches, std::chars_format::fixed, 3);
  printer.SetTableFormat("^" + std::string(width, written.ptr));
  // The document's title (a PDF's title, a print job's name) says what it holds.
  if (!setup.heading.empty()) printer.SetTitle(setup.heading);
  printer.SetHeader(OneCell(setup.heading));
  printer.SetFooter(OneCell(setup.footer));
  printer.SetItalicBrackets(setup.italicBrackets);
  printer.SetRightToLeft(setup.rightToLeft);
  printer.SetDirectionFromText(setup.directionFromText);
  printer.SetPageCount(setup.footer.find("{$PAGES}") != std::string::npos ? printer.CountPages(lines) : 0);

  printer.BeginDoc();
  try {
    for (std::string_view line : lines) {
      if (cancelled && cancelled()) {
        printer.AbortDoc();
        return false;
      }
      printer.WriteLine(line);
    }
    printer.EndDoc();
  } catch (...) {
    if (printer.Printing()) printer.AbortDoc();
    throw;
  }
  return true;
}

}  // namespace vbl
