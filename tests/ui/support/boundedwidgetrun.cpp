/*
 * Switches updates off inside the function that RunBounded runs, ahead of the work, so the setting
 * reaches only the child's copies of the widgets.
 */
#include "ui/support/boundedwidgetrun.h"

#include <QApplication>
#include <QWidget>

namespace vbl::test {

BoundedResult RunBoundedWithoutPainting(const std::function<std::string()>& work, uint64_t addressBudget,
                                        unsigned seconds) {
  return RunBounded(
      [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) widget->setUpdatesEnabled(false);
        return work();
      },
      addressBudget, seconds);
}

}  // namespace vbl::test
