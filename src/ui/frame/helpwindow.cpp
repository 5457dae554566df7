/*
 * Wraps a HelpBrowser in a window of its own and chooses what it loads: the topic's page, else the
 * contents page, else a built-in notice that no help is installed. The window can be reused, since
 * each call of ShowTopic sets the page and then brings the window forward.
 */
#include "ui/frame/helpwindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/frame/helpbrowser.h"

namespace vbl::ui {

HelpWindow::HelpWindow(std::filesystem::path helpDir, QWidget* parent)
    : QWidget(parent, Qt::Window), m_helpDir(std::move(helpDir)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Verbalumen Help"));
  resize(560, 480);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_browser = new HelpBrowser(m_helpDir, this);
  // Clicked links are loaded by the browser itself, and so pass through HelpBrowser::loadResource;
  // none is handed to the desktop's web browser.
  m_browser->setOpenLinks(true);
  m_browser->setOpenExternalLinks(false);
  m_browser->setSearchPaths({QString::fromStdString(m_helpDir.string())});
  layout->addWidget(m_browser);
}

void HelpWindow::ShowTopic(const QString& topic) {
  const QString page = topic.isEmpty() ? QStringLiteral("index.html") : topic + QStringLiteral(".html");
  const QString path = QString::fromStdString((m_helpDir / page.toStdString()).string());
  const QString contents = QString::fromStdString((m_helpDir / "index.html").string());
  if (QFileInfo::exists(path)) {
    m_browser->setSource(QUrl::fromLocalFile(path));
  } else if (QFileInfo::exists(contents)) {
    m_browser->setSource(QUrl::fromLocalFile(contents));
    // Must follow setSource, which replaces the document and would wipe the line out.
    if (!topic.isEmpty()) m_browser->insertHtml(QStringLiteral("<p><i>No help page for topic %1.</i></p>").arg(topic.toHtmlEscaped()));
  } else {
    m_browser->setHtml(QStringLiteral("<h3>Help is not installed</h3><p>There are no help pages in %1.</p>")
                           .arg(QString::fromStdString(m_helpDir.string()).toHtmlEscaped()));
  }
  show();
  raise();
  activateWindow();
}

QString HelpWindow::CurrentPage() const { return QFileInfo(m_browser->source().toLocalFile()).fileName(); }

}  // namespace vbl::ui
