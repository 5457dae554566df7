// The help window over the HTML pages of help/.
#include <QTest>
#include <QTextBrowser>

#include "support/tempdir.h"
#include "ui/frame/helpwindow.h"

namespace vbl::ui {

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
    QTest::newRow("unknown topic") << "999" << "index.html" << "999";
  }
  void topicsOpenTheirPages() {
    QFETCH(QString, topic);
    QFETCH(QString, page);
    QFETCH(QString, text);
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

  void missingHelpSaysSo() {
    test::TempDir dir;
    HelpWindow help(dir / "help");
    help.ShowTopic(QStringLiteral("420"));
    QVERIFY(help.Browser()->toPlainText().contains("not installed"));
  }

  void bundledPagesExist() {
    const std::filesystem::path help = std::filesystem::path(VBL_HELP_DIR);
    for (const char* page : {"index.html", "410.html", "420.html"}) {
      QVERIFY2(std::filesystem::exists(help / page), page);
    }
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::HelpWindowTest)
#include "helpwindow_test.moc"
