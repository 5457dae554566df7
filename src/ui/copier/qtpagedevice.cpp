#include "ui/copier/qtpagedevice.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPen>

namespace vbl::ui {

QtPageDevice::QtPageDevice(const CodePage& codePage)
    : m_codePage(codePage), m_printer(QPrinter::HighResolution) {
  // The painter works on the whole sheet; the printable area's offset is
  // added to every coordinate, so the canvas starts where the printer can
  // print whatever margins a print dialog sets.
  m_printer.setFullPage(true);
}

QtPageDevice::~QtPageDevice() {
  // The painter has to finish while its printer still exists; the member order, printer before
  // painter, keeps that true as well.
  if (m_painter.isActive()) m_painter.end();
}

namespace {

// The runs of `text` between italic switches, each with whether it is italic.
template <typename Visit>
void ForEachStyledRun(std::string_view text, Visit visit) {
  bool italic = false;
  size_t start = 0;
  // The loop goes one step past the end so that the last run is visited too. "ab", on, "cd", off,
  // "e" gives "ab" plain, "cd" italic, "e" plain. Empty runs are skipped, and the switches set a
  // state rather than nest, so a repeated "on" changes nothing.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != kItalicOn && text[i] != kItalicOff) continue;
    if (i > start) visit(text.substr(start, i - start), italic);
    if (i < text.size()) italic = text[i] == kItalicOn;
    start = i + 1;
  }
}

// Why `path` cannot be written, as opening it says; Qt's PDF engine only says
// that it failed. An existing file is opened to append, so nothing of it is
// lost, and a file made by the probe is removed again.
std::string WhyNotWritable(const QString& path) {
  QFile file(path);
  const bool existed = file.exists();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return file.errorString().toStdString();
  file.close();
  if (!existed) file.remove();
  return "the PDF writer could not open the file";
}

bool HasItalicSwitch(std::string_view text) {
  return text.find_first_of(std::string_view("\x01\x02", 2)) != std::string_view::npos;
}

}  // namespace

QFont QtPageDevice::StyledFont(bool italic) const {
  QFont font = m_font;
  if (italic) font.setItalic(true);
  return font;
}

QString QtPageDevice::Decode(std::string_view text) const {
  return QString::fromStdString(TextCodec(m_encoding, m_codePage).ToUtf8(text));
}

void QtPageDevice::SetFont(const QFont& font) {
  m_font = font;
  // Binding the font to the printer resolves its point size at the printer's resolution. Outside a
  // document only m_font changes, and BeginDocument hands it to the painter.
  if (m_painter.isActive()) m_painter.setFont(QFont(m_font, &m_printer));
}

QMargins QtPageDevice::MinimumMargins() const {
  QPageLayout layout = m_printer.pageLayout();
  layout.setUnits(QPageLayout::Point);
  const QMarginsF points = layout.minimumMargins();
  // A point is 1/72 inch: at 600 dots per inch a margin of 18 points becomes 18 * 600 / 72 = 150
  // pixels.
  const double perPoint = m_printer.resolution() / 72.0;
  return QMargins(qRound(points.left() * perPoint), qRound(points.top() * perPoint),
                  qRound(points.right() * perPoint), qRound(points.bottom() * perPoint));
}

PageGeometry QtPageDevice::Geometry() const {
  PageGeometry g;
  // Without a valid printer the caller gets a default-constructed geometry.
  if (!m_printer.isValid()) return g;
  const QRect sheet = m_printer.paperRect(QPrinter::DevicePixel).toRect();
  const QMargins minimum = MinimumMargins();
  g.dpiX = m_printer.logicalDpiX();
  g.dpiY = m_printer.logicalDpiY();
  g.sheetWidth = sheet.width();
  g.sheetHeight = sheet.height();
  g.offsetX = minimum.left();
  g.offsetY = minimum.top();
  g.printableWidth = sheet.width() - minimum.left() - minimum.right();
  g.printableHeight = sheet.height() - minimum.top() - minimum.bottom();
  return g;
}

int QtPageDevice::TextWidth(std::string_view text) {
  if (!HasItalicSwitch(text)) return QFontMetrics(m_font, &m_printer).horizontalAdvance(Decode(text));
  int width = 0;
  ForEachStyledRun(text, [&](std::string_view run, bool italic) {
    // Each run is measured in its own font, as italic letters may have other widths; the switch
    // bytes add nothing.
    width += QFontMetrics(StyledFont(italic), &m_printer).horizontalAdvance(Decode(run));
  });
  return width;
}

int QtPageDevice::TextHeight(std::string_view) { return QFontMetrics(m_font, &m_printer).height(); }

FontMetrics QtPageDevice::Metrics() {
  const QFontMetrics metrics(m_font, &m_printer);
  return {metrics.height(), metrics.leading()};
}

void QtPageDevice::DrawText(int x, int y, std::string_view text, const TextClip* clip) {
  if (!m_painter.isActive()) return;
  const QFontMetrics metrics(m_font, &m_printer);
  const QPoint at = m_origin + QPoint(x, y + metrics.ascent());
  // A right-to-left text is one paragraph of that direction: its runs of
  // either direction are ordered from the right, and styled runs follow one
  // another leftwards from the text's right end.
  m_painter.setLayoutDirection(m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  const auto draw = [&] {
    if (!HasItalicSwitch(text)) {
      m_painter.drawText(at, Decode(text));
      return;
    }
    QPoint runAt = at;
    if (m_rightToLeft) runAt.rx() += TextWidth(text);
    ForEachStyledRun(text, [&](std::string_view run, bool italic) {
      const QFont font = StyledFont(italic);
      m_painter.setFont(QFont(font, &m_printer));
      const QString decoded = Decode(run);
      const int advance = QFontMetrics(font, &m_printer).horizontalAdvance(decoded);
      if (m_rightToLeft) runAt.rx() -= advance;
      m_painter.drawText(runAt, decoded);
      if (!m_rightToLeft) runAt.rx() += advance;
    });
    m_painter.setFont(QFont(m_font, &m_printer));
  };
  if (clip == nullptr) {
    draw();
    return;
  }
  m_painter.save();
  m_painter.setClipRect(QRect(m_origin.x() + clip->left, m_origin.y() + y, clip->right - clip->left,
                              metrics.height()));
  draw();
  m_painter.restore();
}

void QtPageDevice::DrawLine(int x1, int y1, int x2, int y2, int penWidth) {
  if (!m_painter.isActive()) return;
  m_painter.save();
  m_painter.setPen(QPen(Qt::black, penWidth));
  m_painter.drawLine(m_origin + QPoint(x1, y1), m_origin + QPoint(x2, y2));
  m_painter.restore();
}

bool QtPageDevice::BeginDocument() {
  m_failureReason.clear();
  if (m_painter.isActive()) return false;
  // A PDF printer without a file would fail and stay unusable afterwards:
  // refuse before asking it.
  if (m_printer.outputFormat() == QPrinter::PdfFormat && m_printer.outputFileName().isEmpty()) {
    return false;
  }
  // A print dialog may have set margins of its own; the line printer keeps
  // its own.
  m_printer.setFullPage(true);
  if (!m_painter.begin(&m_printer)) {
    if (m_printer.outputFormat() == QPrinter::PdfFormat) m_failureReason = WhyNotWritable(m_printer.outputFileName());
    return false;
  }
  const QMargins minimum = MinimumMargins();
  m_origin = QPoint(minimum.left(), minimum.top());
  m_painter.setFont(QFont(m_font, &m_printer));
  m_painter.setPen(Qt::black);
  m_pageNumber = 1;
  return true;
}

bool QtPageDevice::NewPage() {
  // The page number advances only once the printer has accepted the new page.
  if (!m_painter.isActive() || !m_printer.newPage()) return false;
  ++m_pageNumber;
  return true;
}

bool QtPageDevice::EndDocument() {
  if (!m_painter.isActive()) return false;
  m_pageNumber = 0;
  return m_painter.end();
}

bool QtPageDevice::AbortDocument() {
  if (!m_painter.isActive()) return false;
  m_pageNumber = 0;
  // The abort is requested while the painter is still active, because ending the painter would
  // complete the job.
  const bool aborted = m_printer.abort();
  m_painter.end();
  if (aborted) return true;
  if (m_printer.outputFormat() == QPrinter::PdfFormat) {
    // Removal comes after the painter has ended, since that is what finishes and closes the file.
    QFile::remove(m_printer.outputFileName());
    return true;
  }
  return false;
}

std::string QtPageDevice::OutputFile() const {
  if (m_printer.outputFormat() != QPrinter::PdfFormat) return {};
  return m_printer.outputFileName().toStdString();
}

bool QtPageDevice::Printing() const { return m_painter.isActive(); }

std::string QtPageDevice::Title() const {
  if (!m_printer.isValid()) return "<Unknown>";
  return TextCodec(m_encoding, m_codePage).FromUtf8(m_printer.docName().toStdString());
}

void QtPageDevice::SetTitle(std::string_view title) { m_printer.setDocName(Decode(title)); }

PrinterOrientation QtPageDevice::Orientation() const {
  return m_printer.pageLayout().orientation() == QPageLayout::Landscape ? PrinterOrientation::kLandscape
                                                                        : PrinterOrientation::kPortrait;
}

void QtPageDevice::SetOrientation(PrinterOrientation orientation) {
  m_printer.setPageOrientation(orientation == PrinterOrientation::kLandscape ? QPageLayout::Landscape
                                                                                : QPageLayout::Portrait);
}

}  // namespace vbl::ui
