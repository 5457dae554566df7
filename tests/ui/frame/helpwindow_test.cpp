// The help window over the HTML pages of help/.
#include <QTest>
#include <QTextBrowser>

#include <string>

#include "support/tempdir.h"
#include "ui/frame/helpwindow.h"
#include "ui/support/boundedwidgetrun.h"

namespace vbl::ui {

// Shows topics in a HelpWindow over small folders of pages written for each test, and checks the
// page chosen, the text displayed and the resources the browser agrees to load. Ordinary topics
// run in the test process. Pages built to exhaust the stack, memory or time run in a bounded child
// process that sends its findings back as text. The last test leaves the made-up pages and looks
// at the real help folder.
class HelpWindowTest final : public QObject {
  Q_OBJECT

 private slots:
  void topicsOpenTheirPages_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::newRow("contents") << "" << "index.html" << "Contents page";
    QTest::newRow("keys") << "420" << "420.html" << "Keys page";
    QTest::newRow("menus") << "410" << "410.html" << "Menus page";
    // The index page written below does not contain 999, so the window itself has to mention the
    // topic it could not find.
    QTest::newRow("unknown topic") << "999" << "index.html" << "999";
  }
  void topicsOpenTheirPages() {
    QFETCH(QString, topic);
    QFETCH(QString, page);
    QFETCH(QString, text);
    // Declared before the HelpWindow, so the folder outlives the window that reads from it.
    test::TempDir dir;
    std::filesystem::create_directory(dir / "help");
    dir.Write("help/index.html", "<html><body><h1>Contents page</h1><a href=\"420.html\">keys</a></body></html>");
    dir.Write("help/420.html", "<html><body><h1>Keys page</h1></body></html>");
    dir.Write("help/410.html", "<html><body><h1>Menus page</h1></body></html>");
    HelpWindow help(dir / "help");
    help.ShowTopic(topic);
    QCOMPARE(help.CurrentPage(), page);
    QVERIFY(help.Browser()->toPlainText().contains(text));
    QVERIFY(help.isVisible());
  }

  // Hostile help pages: each is refused with a line saying why, or its
  // resource is not loaded, and the window comes up (no stack overflow, no
  // read of a device, nothing from outside the help folder).
  void hostilePagesAreRefusedOrLoadNothing_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("shown");
    QString nested;
    // The tables are never closed, so each one lies inside the one before. The page is refused
    // once it passes 8 levels.
    for (int i = 0; i < 5000; ++i) nested += QStringLiteral("<table><tr><td>");
    QTest::newRow("5,000 nested tables") << nested.toUtf8() << "nests tables more than 8 deep";
    QString blocks;
    for (int i = 0; i < 5000; ++i) blocks += QStringLiteral("<div>");
    QTest::newRow("5,000 nested divisions") << blocks.toUtf8() << "nests blocks more than 64 deep";
    // 1 << 20 is 1,048,576 bytes, twice the limit of 524,288 named in the message.
    QTest::newRow("a page of a megabyte") << QByteArray(1 << 20, 'x') << "larger than 524288 bytes";
    // This page is displayed, as its text shows; only the picture is left out.
    QTest::newRow("a picture from a device") << QByteArray("<p>dev</p><img src=\"/dev/zero\">") << "dev";
    QTest::newRow("a picture from outside") << QByteArray("<p>out</p><img src=\"../secret.png\">") << "out";
  }
  void hostilePagesAreRefusedOrLoadNothing() {
    QFETCH(QByteArray, page);
    QFETCH(QString, shown);
    test::TempDir dir;
    std::filesystem::create_directory(dir / "help");
    dir.Write("help/index.html", "<html><body>Contents</body></html>");
    dir.Write("help/410.html", page.toStdString());
    // The file really exists beside the help folder, so an empty result means it was refused and
    // not merely missing.
    dir.Write("secret.png", "not for the help window");
    // In a child under a memory and time limit: a page that overflowed the
    // stack or read a device would end the child, not the run.
    const test::BoundedResult result = test::RunBoundedWithoutPainting([&] {
      HelpWindow help(dir / "help");
      help.ShowTopic(QStringLiteral("410"));
      // Problems are gathered as text because the checks run in the child, and the parent can
      // judge only what is reported back.
      std::string problems;
      if (!help.Browser()->toPlainText().contains(shown)) {
        problems += "shows " + help.Browser()->toPlainText().left(200).toStdString() + "\n";
      }
      // An absolute path, a relative path that climbs out and a file URL are tried for every page,
      // whatever the page itself refers to.
      for (const char* resource : {"/dev/zero", "../secret.png", "file:///dev/zero"}) {
        const QUrl url(QString::fromLatin1(resource));
        if (!help.Browser()->loadResource(QTextDocument::ImageResource, url).toByteArray().isEmpty()) {
          problems += std::string("loads ") + resource + "\n";
        }
      }
      // A browser that refused everything would pass the loop above, so a page inside the folder
      // must still load.
      if (!help.Browser()->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("index.html"))).toString().contains("Contents")) {
        problems += "does not load its own index\n";
      }
      return problems;
    });
    // A child that was cut short may have reported nothing, so an empty report counts only after
    // this check.
    QVERIFY2(result.finished, result.report.c_str());
    QCOMPARE(QString::fromStdString(result.report), QString());
  }

  void missingHelpSaysSo() {
    test::TempDir dir;
    // The help folder is never created here, and the window must say so instead of staying blank.
    HelpWindow help(dir / "help");
    help.ShowTopic(QStringLiteral("420"));
    QVERIFY(help.Browser()->toPlainText().contains("not installed"));
  }

  void bundledPagesExist() {
    const std::filesystem::path help = std::filesystem::path(VBL_HELP_DIR);
    for (const char* page : {"index.html", "410.html", "420.html"}) {
      // The page name is the failure message, so a missing file is named in the output.
      QVERIFY2(std::filesystem::exists(help / page), page);
    }
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::HelpWindowTest)
#include "helpwindow_test.moc"
