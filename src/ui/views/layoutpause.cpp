#include "ui/views/layoutpause.h"

#include <QTextDocument>

namespace vbl::ui {

namespace {

// The layout skips every change while the page size is null (0 x 0).
const QSizeF kNoPage(0, 0);

}  // namespace

LayoutPause::LayoutPause(QTextDocument* document) : m_document(document), m_pageSize(document->pageSize()) {
  if (!m_pageSize.isNull()) m_document->setPageSize(kNoPage);
}

LayoutPause::~LayoutPause() {
  // A pane resized meanwhile has set a page size of its own; that one holds.
  if (!m_pageSize.isNull() && m_document->pageSize() == kNoPage) m_document->setPageSize(m_pageSize);
}

}  // namespace vbl::ui
