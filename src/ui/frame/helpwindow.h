// HelpWindow shows the program's help: HTML pages in the help/ folder of the
// data directory. "index.html" is the contents; a topic named by a context
// string ("410", "420") is the page "<topic>.html". Links between the pages
// are followed inside the window. One window serves the whole run.
#pragma once

#include <QWidget>
#include <filesystem>

class QTextBrowser;

namespace vbl::ui {

class HelpWindow final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(HelpWindow)

 public:
  // `helpDir` holds the pages; it need not exist (the window then says so).
  explicit HelpWindow(std::filesystem::path helpDir, QWidget* parent = nullptr);

  // Shows the window at `topic`, or at the contents when `topic` is empty.
  // A topic without a page shows the contents with a line naming it.
  void ShowTopic(const QString& topic);
  // The page shown, without directory ("index.html").
  QString CurrentPage() const;
  QTextBrowser* Browser() const { return m_browser; }

 private:
  std::filesystem::path m_helpDir;
  QTextBrowser* m_browser;
};

}  // namespace vbl::ui
