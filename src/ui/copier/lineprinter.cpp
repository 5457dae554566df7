/*
 * Joins the page layout to a QtPageDevice and a progress window. The constructor gives the layout
 * callbacks for progress, date and time, which use this object's state at the moment they run.
 * Text crosses between stored bytes and Qt strings through Codec(), so a change of encoding also
 * affects the date and the titles shown.
 */
#include "ui/copier/lineprinter.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include "ui/copier/qtpagedevice.h"
#include "ui/copier/printprogressdialog.h"

namespace vbl::ui {

LinePrinter::LinePrinter(const CodePage& codePage, QObject* parent)
    : QObject(parent),
      LinePrinterLayout(std::make_unique<QtPageDevice>(codePage)),
      // The layout owns the device it was given above.
      m_qtDevice(static_cast<QtPageDevice&>(Device())),
      m_codePage(codePage) {
  SetFont(QFont(QStringLiteral("Courier New"), 10));
  SetProgress([this](std::optional<std::string_view> status) { ShowProgressDialog(status); },
              [this] { m_progressDialog.reset(); });
  SetDateText([this] {
    return Codec().FromUtf8(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString());
  });
  SetTimeText([this] {
    return Codec().FromUtf8(QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat).toStdString());
  });
}

LinePrinter::~LinePrinter() = default;

void LinePrinter::SetTextEncoding(TextEncoding encoding) {
  m_encoding = encoding;
  // The device decodes with its own copy of the encoding, so both must change together.
  m_qtDevice.SetTextEncoding(encoding);
}

QPrinter& LinePrinter::Printer() { return m_qtDevice.Printer(); }

QFont LinePrinter::Font() const { return m_qtDevice.Font(); }

void LinePrinter::SetFont(const QFont& font) {
  // The device gets the font first, so that FontChanged finds the new one in place.
  m_qtDevice.SetFont(font);
  FontChanged();
}

void LinePrinter::ShowProgressDialog(std::optional<std::string_view> status) {
  // The finishing callback destroys the window, so the next document's first status makes a new
  // one.
  if (!m_progressDialog) m_progressDialog = std::make_unique<PrintProgressDialog>();
  std::optional<QString> text;
  if (status) text = QString::fromStdString(Codec().ToUtf8(*status));
  m_progressDialog->ShowProgress(text, QString::fromStdString(Codec().ToUtf8(Title())),
                                 m_qtDevice.PageNumber());
}

}  // namespace vbl::ui
