/*
 * Asks the active child window for text and puts it on the clipboard, which stays as it was when
 * the window has none to give. The child arrives as a plain QWidget and is cast dynamically, so a
 * null child and a window of another kind both end in a quiet return.
 */
#include "ui/copier/clipboardcommands.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include "ui/app/copiedverse.h"
#include "ui/frame/copiersource.h"
#include "ui/frame/mdichild.h"

namespace vbl::ui {

void CopySelection(QWidget* child) {
  const auto* document = dynamic_cast<const MdiChild*>(child);
  if (document == nullptr) return;
  if (const std::optional<QString> text = document->SelectedText()) QApplication::clipboard()->setText(*text);
}

std::optional<QString> VerseTextOf(const ProgramData& data, QWidget* child) {
  const auto* document = dynamic_cast<const MdiChild*>(child);
  const CopierSource* source = document != nullptr ? document->CopySource() : nullptr;
  // Reached both for a child that is no document window and for one whose CopySource gives none.
  if (source == nullptr) return std::nullopt;
  // Only a Bible or results window has a verse of a version to copy.
  const CopierSource::Kind kind = source->CopierKind();
  if (kind != CopierSource::Kind::kBible && kind != CopierSource::Kind::kResults) return std::nullopt;
  const std::optional<CopierSource::SlotVerse> item = source->CopierCurrentVerse();
  if (!item) return std::nullopt;
  return CopiedVerseText(data, item->slot, item->verse);
}

void CopyVerse(const ProgramData& data, QWidget* child) {
  if (const std::optional<QString> text = VerseTextOf(data, child)) QApplication::clipboard()->setText(*text);
}

}  // namespace vbl::ui
