/*
 * Checks the order of compare slots: upwards from the starting slot, then round to 0, without the
 * unlisted ones.
 */
#include "ui/views/comparepage.h"

#include <QtTest>
#include <set>

namespace vbl::ui {

class ComparePageTest final : public QObject {
  Q_OBJECT

 private slots:
  void compareSlotsStartAtTheWindowsOwnAndWrap() {
    const auto inList = [](std::set<int> listed) { return [listed](int slot) { return listed.count(slot) > 0; }; };
    QCOMPARE(ComparePage::SlotsFrom(2, 4, inList({0, 1, 2, 3})), std::vector<int>({2, 3, 0, 1}));
    // The walk is 2, 3, 0, 1; slots 2 and 1 are not listed.
    QCOMPARE(ComparePage::SlotsFrom(2, 4, inList({0, 3})), std::vector<int>({3, 0}));
    QCOMPARE(ComparePage::SlotsFrom(0, 3, inList({})), std::vector<int>());
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::ComparePageTest)
#include "comparepage_test.moc"
