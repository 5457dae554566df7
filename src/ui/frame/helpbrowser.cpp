/*
 * Serves pages, pictures and style sheets to the help view from one folder and turns away the
 * rest. A request enters at loadResource, which has HelpFile turn the URL into a checked path,
 * reads at most the limit for its kind, and passes a page through RefusalOf before decoding it.
 * The reason for a refusal travels back in `why` and, for a page, becomes the text of a substitute
 * page.
 */
#include "ui/frame/helpbrowser.h"

#include <QFile>
#include <QTextDocument>
#include <QUrl>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace vbl::ui {
namespace {

namespace fs = std::filesystem;

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The elements Qt turns into nested frames or blocks.
bool IsBlockElement(std::string_view tag) {
  static constexpr std::array<std::string_view, 7> kBlocks = {"table", "div", "ul", "ol", "dl", "blockquote", "pre"};
  return std::find(kBlocks.begin(), kBlocks.end(), tag) != kBlocks.end();
}

QString RefusedPage(const QString& why) {
  return QStringLiteral("<html><body><p><i>This help page cannot be shown: %1.</i></p></body></html>").arg(why.toHtmlEscaped());
}

}  // namespace

HelpBrowser::HelpBrowser(fs::path helpDir, QWidget* parent) : QTextBrowser(parent) {
  std::error_code ec;
  // On an error weakly_canonical returns an empty path, so the folder is then kept as given.
  m_helpDir = fs::weakly_canonical(helpDir, ec);
  if (ec) m_helpDir = std::move(helpDir);
}

// Scans the raw bytes for '<' without parsing the HTML, so a tag inside a comment counts too. A
// table adds to both counters: eight open tables pass, the ninth is refused.
QString HelpBrowser::RefusalOf(const QByteArray& html) {
  const std::string_view text(html.constData(), size_t(html.size()));
  int tables = 0;
  int blocks = 0;
  for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    size_t start = at + 1;
    const bool closing = start < text.size() && text[start] == '/';
    if (closing) ++start;
    size_t end = start;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    std::string name(text.substr(start, end - start));
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(c | 0x20); });
    if (!IsBlockElement(name)) continue;
    const int step = closing ? -1 : 1;
    // Stopping at zero keeps stray closing tags from building up a credit that would hide real
    // nesting further on.
    blocks = std::max(0, blocks + step);
    if (name == "table") tables = std::max(0, tables + step);
    if (tables > kMaxTableDepth) return QStringLiteral("it nests tables more than %1 deep").arg(kMaxTableDepth);
    if (blocks > kMaxBlockDepth) return QStringLiteral("it nests blocks more than %1 deep").arg(kMaxBlockDepth);
  }
  return {};
}

fs::path HelpBrowser::HelpFile(const QUrl& name, qint64 limit, QString& why) const {
  if (!name.isLocalFile() && !name.scheme().isEmpty()) {
    why = QStringLiteral("%1 is not a help file").arg(name.toString());
    return {};
  }
  QString local = name.isLocalFile() ? name.toLocalFile() : name.path();
  fs::path path = local.toStdString();
  if (path.is_relative()) path = m_helpDir / path;
  std::error_code ec;
  const fs::path file = fs::weakly_canonical(path, ec);
  // Compares whole path components, after links and ".." are resolved. With the folder /data/help,
  // /data/help/a.html passes, while /data/help2/a.html differs at help2 and is refused. The folder
  // itself leaves nothing in `rest` and is refused as well.
  const auto [outside, rest] = std::mismatch(m_helpDir.begin(), m_helpDir.end(), file.begin(), file.end());
  if (ec || outside != m_helpDir.end() || rest == file.end()) {
    why = QStringLiteral("%1 lies outside the help folder").arg(local);
    return {};
  }
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    why = QStringLiteral("%1 is not a file").arg(local);
    return {};
  }
  if (st.st_size > limit) {
    why = QStringLiteral("%1 is larger than %2 bytes").arg(local).arg(limit);
    return {};
  }
  return file;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  const bool page = type == QTextDocument::HtmlResource || type == QTextDocument::MarkdownResource;
  QString why;
  const fs::path file = HelpFile(name, page ? kMaxPageBytes : kMaxPictureBytes, why);
  QByteArray bytes;
  if (!file.empty()) {
    QFile in(QString::fromStdString(file.string()));
    // The read is capped as well, in case the file has grown since its size was checked.
    if (in.open(QIODevice::ReadOnly)) bytes = in.read(page ? kMaxPageBytes : kMaxPictureBytes);
    else why = QStringLiteral("%1 cannot be read").arg(name.toString());
  }
  // An empty picture, not an invalid variant: on that the document would
  // read the file itself.
  if (!page) return QVariant(bytes);
  if (why.isEmpty()) why = RefusalOf(bytes);
  if (!why.isEmpty()) return RefusedPage(why);
  return QString::fromUtf8(bytes);
}

}  // namespace vbl::ui
