/*
 * Shows the help pages in one browser that fills the window. The constructor sets the browser up
 * once; each ShowTopic call then picks what to show by the files present at that moment: the
 * topic's page, else the contents page, else a built-in message. HelpBrowser still applies its own
 * checks when it loads the chosen page.
 */
#include "ui/frame/helpwindow.h"

#include <QFileInfo>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/app/accessibletext.h"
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
  m_browser->setOpenLinks(true);
  m_browser->setOpenExternalLinks(false);
  // Names without a full path, as in links between pages, are looked up in the help folder.
  m_browser->setSearchPaths({QString::fromStdString(m_helpDir.string())});
  layout->addWidget(m_browser);
  // A screen reader names the pane by the page it shows.
  connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = m_browser->documentTitle();
    SetAccessibleText(m_browser, title.isEmpty() ? windowTitle() : title);
  });
  // No page has been loaded yet, so the pane takes the window's title until sourceChanged first
  // fires.
  SetAccessibleText(m_browser, windowTitle());
  // Escape closes it, as it closes the dialogs.
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

// Topic "410" gives 410.html in the help folder and an empty topic gives index.html, so an empty
// topic never reaches the line that names a missing page.
void HelpWindow::ShowTopic(const QString& topic) {
  const QString page = topic.isEmpty() ? QStringLiteral("index.html") : topic + QStringLiteral(".html");
  const QString path = QString::fromStdString((m_helpDir / page.toStdString()).string());
  const QString contents = QString::fromStdString((m_helpDir / "index.html").string());
  if (QFileInfo::exists(path)) {
    m_browser->setSource(QUrl::fromLocalFile(path));
  } else if (QFileInfo::exists(contents)) {
    m_browser->setSource(QUrl::fromLocalFile(contents));
    // The topic goes into markup, so it is escaped first; the line is inserted into the loaded
    // document only and the file stays as it is.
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
