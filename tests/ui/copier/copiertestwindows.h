// Stand-in document windows for the Copier's tests: a window of each source
// kind that implements CopierSource over fixed data, as the results, notes
// and library windows do, and gives its pane's selection as they do.
#pragma once

#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <map>

#include "core/library/librarybook.h"
#include "ui/frame/copiersource.h"
#include "ui/frame/mdichild.h"

namespace vbl::test {

class SourceWindow final : public QWidget, public ui::CopierSource, public ui::MdiChild {
 public:
  SourceWindow(Kind kind, QString caption) : m_kind(kind), m_caption(std::move(caption)) {
    pane = new QTextEdit(this);
    (new QVBoxLayout(this))->addWidget(pane);
    setWindowTitle(m_caption);
  }

  Kind CopierKind() const override { return m_kind; }
  QString CopierCaption() const override { return m_caption; }
  int CopierVersionSlot() const override { return slot; }
  std::vector<int> CopierVerses() const override { return verses; }
  std::string CopierNote(int verse) const override {
    const auto it = notes.find(verse);
    return it == notes.end() ? std::string(1, '\0') : it->second;
  }
  LibraryBook* CopierBook() const override { return book; }
  void OnActivated() override {}
  void OnDeactivated() override {}
  // Nothing to copy from once the pane is gone.
  std::optional<QString> SelectedText() const override {
    if (pane == nullptr) return std::nullopt;
    return pane->textCursor().selection().toPlainText();
  }
  QAbstractScrollArea* TextPane() const override { return pane; }
  const CopierSource* CopySource() const override { return this; }
  std::optional<SlotVerse> CopierCurrentVerse() const override {
    if (!current) return std::nullopt;
    return SlotVerse{slot, *current};
  }

  int slot = 0;
  std::vector<int> verses;
  std::map<int, std::string> notes;  // stored bytes, zero included
  LibraryBook* book = nullptr;
  QTextEdit* pane;
  std::optional<int> current;

 private:
  Kind m_kind;
  QString m_caption;
};

}  // namespace vbl::test
