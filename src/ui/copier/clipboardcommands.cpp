#include "ui/copier/clipboardcommands.h"

#include <QApplication>
#include <QClipboard>
#include <algorithm>

#include "core/refs/formatreference.h"
#include "ui/app/uitext.h"
#include "ui/copier/windowsources.h"
#include "ui/frame/mdichild.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

struct SlotVerse {
  int slot = 0;
  int verse = 0;
};

std::optional<SlotVerse> VerseOf(const ProgramData& data, QWidget* child) {
  if (auto* window = qobject_cast<TextWindow*>(child)) {
    const TextWindow::CaretVerse caret = window->CurrentVerse();
    return SlotVerse{caret.slot, caret.verse};
  }
  const std::shared_ptr<CopierSource> source = CopierSourceOf(data, child);
  if (source == nullptr || source->CopierKind() != CopierSource::Kind::kResults) return std::nullopt;
  const std::optional<int> verse = source->CopierCurrentVerse();
  if (!verse) return std::nullopt;
  return SlotVerse{source->CopierVersionSlot(), *verse};
}

}  // namespace

void CopySelection(QWidget* child) {
  const auto* document = dynamic_cast<const MdiChild*>(child);
  if (document == nullptr) return;
  if (const std::optional<QString> text = document->SelectedText()) QApplication::clipboard()->setText(*text);
}

std::optional<QString> VerseTextOf(const ProgramData& data, QWidget* child) {
  const std::optional<SlotVerse> item = VerseOf(data, child);
  if (!item || item->slot < 0 || size_t(item->slot) >= data.versions.size()) return std::nullopt;
  const BibleVersion& version = *data.versions[size_t(item->slot)];
  if (!data.maps.Has(version.MapNumber())) return std::nullopt;
  std::string text = version.ReadVerseText(item->verse);
  std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
  const std::string reference =
      FormatReference(item->verse, data.maps.Map(version.MapNumber()), data.languages, false);
  const TextCodec codec(version.Encoding(), data.codePage);
  return QString::fromStdString(codec.ToUtf8(text) + "\r\n" + data.codePage.ToUtf8(reference));
}

void CopyVerse(const ProgramData& data, QWidget* child) {
  if (const std::optional<QString> text = VerseTextOf(data, child)) QApplication::clipboard()->setText(*text);
}

}  // namespace vbl::ui
