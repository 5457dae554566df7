#include "ui/app/uitext.h"

#include <map>

namespace vbl::ui {
namespace {

// The English texts of the messages the forms show before any language file
// is active.
const std::map<int, const char*>& EnglishMessages() {
  static const std::map<int, const char*> messages = {
      {0, "&File"}, {1, "&Edit"}, {2, "&Bible"}, {3, "&Notes"}, {4, "&Library"},
      {5, "&Tools"}, {6, "&Window"}, {7, "&Help"}, {8, "E&xit"}, {9, "&Copy selection"},
      {10, "Copy ve&rse"}, {11, "&Paste"}, {12, "&Delete verse"}, {13, "&New set"},
      {14, "&Open..."}, {15, "&Save"}, {16, "Sa&ve as..."}, {17, "&Browser"},
      {18, "&Finder"}, {19, "&Language"}, {20, "&Options"}, {21, "&Tile"},
      {22, "&Cascade"}, {23, "&Arrange Icons"}, {24, "A&rrange application"},
      {25, "Close &window"}, {26, "&About Verbalumen"},
      {27, "Click here or press a key to start"}, {28, "Versions:"}, {29, "Loaded:"},
      {30, "Library:"}, {31, "Note set [*.nts]"}, {32, "Verse:"},
      {38, "Loading"}, {39, "All versions loaded"}, {43, "Wait please..."},
      {46, "Switch &version"}, {47, "Comp&are mode"}, {48, "Se&t bookmark for "},
      {49, "Go to boo&kmark"}, {50, "&Synchronized"}, {51, "&Go to book"},
      {52, "Find in &dictionary"}, {53, "Bind &notes"}, {54, "Synchronized"},
      {55, "Not synchronized"}, {60, "New note set"}, {63, "&Next note"},
      {64, "P&revious note"}, {65, "N&ote for "}, {66, "Ne&xt verse"},
      {67, "Pr&evious verse"}, {68, "&Bind to Bible"}, {69, "&Moving mode"},
      {70, "Normal"}, {71, "Smart"}, {81, "Finder"}, {82, "Browser"},
      {109, "Co&ntext of "}, {110, "&Search these results"}, {111, "OK"},
      {113, "&Results"}, {116, "Options"}, {143, "Save"}, {144, "Open"},
      {145, "Applying the language..."}, {146, "Load versions"}, {150, "&Copier"},
      {151, "Copy selection"}, {152, "Copy verse"}, {153, "Paste"}, {154, "Delete verse"},
      {155, "Compare mode"}, {156, "Synchronized"}, {157, "Bind notes"},
      {158, "Open note set"}, {159, "Save notes"}, {160, "Save notes as..."},
      {161, "Bind to Bible"}, {162, "Smart mode"}, {163, "Show context"},
      {164, "Copier"}, {165, "Help"}, {166, "Search in results"}, {167, "Exit program"},
      {182, "&Help index"}, {183, "&Keyboard shortcuts"}, {184, "&Menus and commands"},
  };
  return messages;
}

}  // namespace

QString UiText::Message(int n) const {
  const auto& messages = EnglishMessages();
  const auto it = messages.find(n);
  if (it == messages.end()) return QStringLiteral("#%1").arg(n);
  return QString::fromUtf8(it->second);
}

QString UiText::BookName(int book) const { return QStringLiteral("Book %1").arg(book); }

QString UiText::Reference(int mapNumber, int verseNumber) const {
  const VerseRef ref = m_data.maps.Map(mapNumber).VerseRefAt(verseNumber);
  return QStringLiteral("%1 %2:%3").arg(BookName(ref.book)).arg(ref.chapter).arg(ref.verse);
}

QString UiText::FromBytes(std::string_view bytes) const {
  return QString::fromStdString(m_data.codePage.ToUtf8(bytes));
}

}  // namespace vbl::ui
