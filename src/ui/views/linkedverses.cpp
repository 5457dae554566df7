/*
 * Turns the verses behind a reference link into tooltip text. LinkedVersesText finds the text
 * window to follow and reads the verses in its version, and LinkedVersesTip has
 * AddedWordsInItalics turn the result into rich text.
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
  // Activation order puts the latest window last, so the search runs backwards. Windows of other
  // kinds, and those being destroyed, are passed over.
  for (auto it = order.rbegin(); it != order.rend() && window == nullptr; ++it) {
    const auto* text = dynamic_cast<const TextWindowPort*>((*it)->widget());
    if (text != nullptr && !text->IsDestroying()) window = text;
  }
  // The cast turns a negative slot into a huge number, so this one test refuses it too.
  if (window == nullptr || size_t(window->VersionSlot()) >= data.versions.size()) return {};
  const BibleVersion& version = *data.versions[size_t(window->VersionSlot())];
  const int map = version.MapNumber();
  const int from = data.maps.ConvertVerse(0, map, first);
  // Keeps at least one verse when the converted end falls before the start.
  const int to = std::max(from, data.maps.ConvertVerse(0, map, last));
  const UiText ui(data);
  QString tip;
  for (int verse = from; verse <= to && verse < from + kLinkedVersesShown; ++verse) {
    // The reference is made before the read, so a verse that fails to load still has its line.
    std::string text, reference = ui.ToBytes(ui.Reference(map, verse));
    try {
      ReadVerse(version, data.maps, data.languages, verse, text, reference);
    } catch (const std::exception&) {
      text = "---";  // a module that cannot be read shows nothing in a tooltip
    }
    if (!tip.isEmpty()) tip += QLatin1Char('\n');
    tip += ui.FromBytes(reference) + QLatin1Char(' ') + ui.FromBytes(text);
  }
  // For verses 100 to 110 the loop shows 100, 101 and 102, and 110 >= 103 adds the dots; 100 to
  // 102 adds none.
  if (to >= from + kLinkedVersesShown) tip += QStringLiteral("\n...");
  return tip;
}

QString LinkedVersesTip(const ProgramData& data, const MainWindow& frame, int first, int last) {
  const QString plain = LinkedVersesText(data, frame, first, last);
  // The <qt> tag makes the tooltip read the text as rich text.
  return plain.isEmpty() ? plain : QStringLiteral("<qt>") + AddedWordsInItalics(plain) + QStringLiteral("</qt>");
}

QString AddedWordsInItalics(const QString& plain) {
  QString html;
  html.reserve(plain.size() + 32);
  // One flag, not a depth: a second opening bracket inside italics starts nothing new.
  bool italic = false;
  for (const QChar c : plain) {
    // Brackets never show, also those that open or close nothing.
    if (c == QLatin1Char('[')) {
      if (!italic) html += QStringLiteral("<i>");
      italic = true;
    } else if (c == QLatin1Char(']')) {
      if (italic) html += QStringLiteral("</i>");
      italic = false;
    } else if (c == QLatin1Char('\n')) {
      html += QStringLiteral("<br>");
    } else if (c == QLatin1Char('<')) {
      html += QStringLiteral("&lt;");
    } else if (c == QLatin1Char('>')) {
      html += QStringLiteral("&gt;");
    } else if (c == QLatin1Char('&')) {
      html += QStringLiteral("&amp;");
    } else {
      html += c;
    }
  }
  // Closes italics left open by a bracket without its partner.
  if (italic) html += QStringLiteral("</i>");
  return html;
}

}  // namespace vbl::ui
