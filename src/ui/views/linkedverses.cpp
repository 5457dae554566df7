/*
 * Builds the tooltip text in three steps: it finds the text window used last, converts the map-0
 * range to that window's version, then reads the verses one by one, a line for each.
 */
#include "ui/views/linkedverses.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <string>

#include "core/refs/readverse.h"
#include "ui/app/uitext.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/textwindowport.h"

namespace vbl::ui {

QString LinkedVersesText(const ProgramData& data, const MainWindow& frame, int first, int last) {
  const QList<QMdiSubWindow*> order = frame.MdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
  const TextWindowPort* window = nullptr;
  // Qt lists the most recently activated window last, so the walk runs backwards; windows being
  // destroyed are passed over.
  for (auto it = order.rbegin(); it != order.rend() && window == nullptr; ++it) {
    const auto* text = dynamic_cast<const TextWindowPort*>((*it)->widget());
    if (text != nullptr && !text->IsDestroying()) window = text;
  }
  // The cast turns a negative slot into a huge number, so this one test rejects it too.
  if (window == nullptr || size_t(window->VersionSlot()) >= data.versions.size()) return {};
  const BibleVersion& version = *data.versions[size_t(window->VersionSlot())];
  const int map = version.MapNumber();
  const int from = data.maps.ConvertVerse(0, map, first);
  // Keeps at least one verse when the converted end falls before the start.
  const int to = std::max(from, data.maps.ConvertVerse(0, map, last));
  const UiText ui(data);
  QString tip;
  // For 10 to 14 this shows 10, 11 and 12; as 14 >= 13, "..." follows.
  for (int verse = from; verse <= to && verse < from + kLinkedVersesShown; ++verse) {
    std::string text, reference = ui.ToBytes(ui.Reference(map, verse));
    try {
      ReadVerse(version, data.maps, data.languages, verse, text, reference);
    } catch (const std::exception&) {
      text = "---";  // a module that cannot be read shows nothing in a tooltip
    }
    if (!tip.isEmpty()) tip += QLatin1Char('\n');
    tip += ui.FromBytes(reference) + QLatin1Char(' ') + ui.FromBytes(text);
  }
  if (to >= from + kLinkedVersesShown) tip += QStringLiteral("\n...");
  return tip;
}

}  // namespace vbl::ui
