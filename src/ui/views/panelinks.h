// PaneLinks shows the Bible references of a text pane (a library article, a
// commentary note, a user's note) as links, and, for a dictionary, its "See
// TOPIC" cross-references: underlined in the palette's link colour through
// the pane's extra selections, so the document itself never changes and a
// note is saved as the user wrote it. A read-only rich pane has as selections
// the links in its client area only, found anew as it scrolls or is resized,
// so a long article with thousands of links is shown (and laid out) no
// slower than without. A click on a link, or Ctrl+click
// in a pane the user edits, asks the window to go there; hovering a Bible
// reference shows the window's tooltip text for it.
//
// The window owns the object (a child of the pane) and calls Refresh after
// it loads a text; an editable pane is scanned again as it changes.
#pragma once

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/programdata.h"
#include "core/base/textcodec.h"

class QPlainTextEdit;
class QTextCursor;
class QTextEdit;
class QTextDocument;
class QWidget;

namespace vbl::ui {

// `text` as the code page bytes the reference scanners read (the links, and
// the reference at a caret), one byte per UTF-16 unit so that byte offsets
// are text offsets. A letter the code page lacks becomes a byte that no book
// name and no delimiter holds, so a word in any script stays one word.
std::string ReferenceBytes(const QString& text, const CodePage& codePage);

class PaneLinks final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PaneLinks)

 public:
  struct Link {
    int position = 0;  // in the document
    int length = 0;
    int firstVerse = -1;  // map-0 verses of a Bible reference, -1 for a topic
    int lastVerse = -1;
    int topic = -1;  // the topic of a "See" cross-reference, else -1
  };
  // The tooltip text of the verses `first` .. `last` (map 0).
  using VerseText = std::function<QString(int first, int last)>;

  PaneLinks(QTextEdit* pane, const ProgramData& data);
  PaneLinks(QPlainTextEdit* pane, const ProgramData& data);

  // Finds the links of the whole text anew; `topics`, a dictionary's topic
  // list (stored as `topicsEncoding` says) that must outlive the next
  // Refresh, adds its "See" links.
  void Refresh(const std::vector<std::string>* topics = nullptr,
               TextEncoding topicsEncoding = TextEncoding::kCodePage);
  void SetVerseText(VerseText text) { m_verseText = std::move(text); }

  const std::vector<Link>& Links() const { return m_links; }
  // The link under `point` (viewport coordinates), if any.
  std::optional<Link> LinkAt(const QPoint& point) const;
  // Follows `link`: emits VerseActivated or TopicActivated.
  void Follow(const Link& link);

 signals:
  void VerseActivated(int verse);
  void TopicActivated(int topic);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PaneLinks(QWidget* pane, QWidget* viewport, const ProgramData& data);
  template <typename Pane>
  void Watch(Pane* pane);
  QTextDocument* Document() const;
  QTextCursor CursorAt(const QPoint& point) const;
  int PositionAt(const QPoint& point) const;
  bool Editable() const;
  // A read-only rich pane: its selections are the links in view.
  bool InViewOnly() const;
  // Sets the extra selections: every link but the one at the caret in an
  // edited pane, the links in view in a read-only rich one, all of them in
  // any other.
  void ShowLinks();

  QTextEdit* m_richPane = nullptr;
  QPlainTextEdit* m_plainPane = nullptr;
  QWidget* m_viewport;
  const ProgramData& m_data;
  const std::vector<std::string>* m_topics = nullptr;
  TextEncoding m_topicsEncoding = TextEncoding::kCodePage;
  std::vector<Link> m_links;
  VerseText m_verseText;
  QCursor m_plainCursor;  // the viewport's own cursor, away from links
  QPoint m_pressedAt;
  bool m_pressed = false;
};

}  // namespace vbl::ui
