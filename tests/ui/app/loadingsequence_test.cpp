// The loading sequence drops what it cannot use, names it, and goes on.
#include <QTest>

#include "ui/app/loadingsequence.h"
#include "ui/support/datadirfixture.h"

namespace vbl::ui {
namespace {

// Bare file names, without the directory, because the fixture's path is not known to the
// expectations.
QStringList DroppedFileNames(const ProgramData& data) {
  QStringList names;
  for (const VblError& e : data.droppedFiles) {
    names << QString::fromStdString(std::filesystem::path(e.File()).filename().string());
  }
  return names;
}

QStringList SlotTitles(const ProgramData& data) {
  QStringList titles;
  for (const auto& version : data.versions) titles << QString::fromStdString(version->Title());
  return titles;
}

}  // namespace

// Each test writes a small data directory, loads it and compares what was kept with what was
// dropped. A damaged file must never stop the load, so every test also checks what survived.
class LoadingSequenceTest final : public QObject {
  Q_OBJECT

 private slots:
  void goodDirectoryLoadsEverySlotInTitleOrder() {
    test::DataDirFixture fixture;
    // Added first but expected last, which shows that the slots follow the titles and not the
    // order in which the files were written.
    fixture.AddVersion("zeta.dat", "ZET", "Zeta Version", 0, 0, 9);
    fixture.AddAlphaAndBeta();
    const auto data = fixture.Load();
    QCOMPARE(SlotTitles(*data), QStringList({"Alpha Version", "Beta Version", "Zeta Version"}));
    QVERIFY(data->droppedFiles.empty());
    QCOMPARE(data->maps.Count(), 2);
    QCOMPARE(data->languages.ActiveName(), std::string("English"));
    for (const auto& version : data->versions) QVERIFY(version->IsLoaded());
  }

  // The first column selects the damage done in the test body, the second names the file that must
  // be reported for it.
  void badModulesAreDroppedAndNamed_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("droppedFile");
    QTest::newRow("truncated tables") << "truncated" << "beta.dat";
    QTest::newRow("shorter than a header") << "short" << "beta.dat";
    QTest::newRow("map that does not exist") << "no-map" << "beta.dat";
    QTest::newRow("malformed later map") << "bad-map1" << "verses1.map";
  }
  void badModulesAreDroppedAndNamed() {
    QFETCH(QString, damage);
    QFETCH(QString, droppedFile);
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    if (damage == "truncated") {
      // Long enough to keep the header, too short for the tables behind it.
      std::filesystem::resize_file(fixture.Path() / "beta.dat", 400);
    } else if (damage == "short") {
      fixture.Dir().Write("beta.dat", "bible");
    } else if (damage == "no-map") {
      // Rewrites beta.dat to ask for map 7, while the fixture has only maps 0 and 1.
      fixture.AddVersion("beta.dat", "BET", "Beta Version", 7, 0, 10);
    } else if (damage == "bad-map1") {
      fixture.Dir().Write("verses1.map", std::string("\1\1\1\1\1\3", 6));
    }
    const auto data = fixture.Load();
    // The list may name further files, so the check is for presence and not for equality.
    QVERIFY2(DroppedFileNames(*data).contains(droppedFile), qPrintable(DroppedFileNames(*data).join(", ")));
    // The expectation is the same for all rows. In the last one only the map is damaged, yet Beta
    // goes too, because it is the version that uses map 1.
    QCOMPARE(SlotTitles(*data), QStringList({"Alpha Version"}));
    QVERIFY(data->versions[0]->IsLoaded());
  }

  // 437 is a code page the program does not offer, so 1252 is used instead. This costs one report
  // that names the settings file, and both versions still load.
  void unknownCodePageFallsBackAndIsReported() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    fixture.Dir().Write("verbalum.ini", "[Options]\nCode page=437\n");
    const auto data = fixture.Load();
    QCOMPARE(data->codePage.Number(), 1252);
    QCOMPARE(data->droppedFiles.size(), size_t(1));
    QVERIFY(QString::fromStdString(data->droppedFiles[0].what()).contains("verbalum.ini"));
    QCOMPARE(data->versions.size(), size_t(2));
  }

  void loadFlagsComeFromSectionLoad() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    // The key is in lower case while the version is ALP, so the lookup ignores case. Beta has no
    // key at all and is loaded, so a missing key means yes.
    fixture.Dir().Write("verbalum.ini", "[Load]\nalp=0\n");
    const auto data = fixture.Load();
    QCOMPARE(SlotTitles(*data), QStringList({"Beta Version"}));
    // The catalogue still lists both versions; only the loaded slots shrink to one.
    QCOMPARE(data->catalogue.Versions().size(), size_t(2));
  }

  void languageNamedInTheSettingsIsActive() {
    test::DataDirFixture fixture;
    fixture.Dir().Write("verbalum.ini", "[Options]\nLanguage=espanol\n");
    const auto data = fixture.Load();
    QCOMPARE(data->languages.ActiveName(), std::string("Espanol"));
    // Book numbers start at 1 here, so 2 is Exodus.
    QCOMPARE(data->languages.FullBookName(2), std::string("Exodo"));
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::LoadingSequenceTest)
#include "loadingsequence_test.moc"
