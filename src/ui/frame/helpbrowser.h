// HelpBrowser is the help window's page view: a QTextBrowser that loads only
// the help pages' own resources. A page, picture or style sheet must be a
// regular file inside the help folder (no absolute path or ".." leading out,
// no device, no link to elsewhere) and no larger than its kind needs; a page
// must not nest tables or blocks beyond reason, since Qt lays nested frames
// out recursively and 5,000 of them overflow the stack. Anything else is not
// loaded: a refused page shows a line saying why instead, a refused picture
// is empty.
#pragma once

#include <QTextBrowser>
#include <filesystem>

namespace vbl::ui {

class HelpBrowser final : public QTextBrowser {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(HelpBrowser)

 public:
  static constexpr qint64 kMaxPageBytes = 512 * 1024;
  static constexpr qint64 kMaxPictureBytes = 4 * 1024 * 1024;
  // Tables inside tables, and block elements (tables, lists, divisions,
  // quotations) inside one another.
  static constexpr int kMaxTableDepth = 8;
  static constexpr int kMaxBlockDepth = 64;

  explicit HelpBrowser(std::filesystem::path helpDir, QWidget* parent = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;

  // Why `html` is not shown (nesting), or empty when it may be.
  static QString RefusalOf(const QByteArray& html);

 private:
  // The file `name` stands for when it lies inside the help folder as a
  // regular file of at most `limit` bytes; empty otherwise, with `why` said.
  std::filesystem::path HelpFile(const QUrl& name, qint64 limit, QString& why) const;

  std::filesystem::path m_helpDir;  // canonical
};

}  // namespace vbl::ui
