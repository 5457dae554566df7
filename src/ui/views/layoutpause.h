// LayoutPause holds a document's layout back while the document is rebuilt
// or restyled as a whole. A QTextDocumentLayout lays out every edit block
// at once, to its end, when the block closes; a document that has no page
// size is not laid out at all. While a LayoutPause lives, the document has
// none; when the outermost pause ends, the page size comes back, and with it
// the layout starts afresh as for a new document: lazily, the first part at
// once and the rest in steps from the event loop, or at once as far as a
// caller asks (a block's bounding rectangle, a hit test, a paint).
//
// Pauses nest: only the outermost one gives the page size back. The
// document must outlive the pause.
#pragma once

#include <QSizeF>

class QTextDocument;

namespace vbl::ui {

class LayoutPause final {
 public:
  explicit LayoutPause(QTextDocument* document);
  ~LayoutPause();
  LayoutPause(const LayoutPause&) = delete;
  LayoutPause& operator=(const LayoutPause&) = delete;

 private:
  QTextDocument* m_document;
  QSizeF m_pageSize;  // the page size to give back; null inside an outer pause
};

}  // namespace vbl::ui
