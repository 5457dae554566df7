#include "ui/views/panelinks.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <algorithm>
#include <unordered_map>

#include "core/base/utf8.h"
#include "core/library/topiclinks.h"
#include "core/refs/referencelinks.h"
#include "ui/app/highcontrast.h"
#include "ui/app/readablecolour.h"

namespace vbl::ui {
namespace {

// A press and release further apart than this select text; they follow no link.
constexpr int kClickSlack = 4;

// What a letter (or mark, or digit) the code page lacks becomes: a byte that
// no delimiter list and no book name holds, so a word in any script stays one
// word and is never cut into pieces that could read as a book's name.
constexpr char kForeignLetter = '\x01';

bool IsLetterLike(QChar ch) {
  return ch.isSurrogate() || ch.isLetterOrNumber() || ch.isMark();
}

// The block's text as code page bytes, one byte per UTF-16 unit, so that byte
// offsets are document offsets.
std::string BlockBytes(const QString& text, const CodePage& codePage,
                       std::unordered_map<char16_t, char>& converted) {
  std::string bytes;
  bytes.reserve(size_t(text.size()));
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 0x80) {
      bytes += char(u);
      continue;
    }
    auto [at, fresh] = converted.try_emplace(u, IsLetterLike(ch) ? kForeignLetter : '?');
    if (fresh && !ch.isSurrogate()) {
      size_t replaced = 0;
      const std::string b = codePage.FromUtf8(QString(ch).toStdString(), '?', &replaced);
      if (b.size() == 1 && replaced == 0) at->second = b[0];
    }
    bytes += at->second;
  }
  return bytes;
}

// The UTF-8 of `text`, with the position in `text` of each of its bytes
// (and the text's length after the last) in `positions`. Only a text that
// could hold a "See" cross-reference is converted.
std::string Utf8WithPositions(const QString& text, std::vector<int>& positions) {
  std::string utf8;
  if (!text.contains(QStringLiteral("See "))) return utf8;
  utf8.reserve(size_t(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype at = i;
    char32_t c = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    const size_t before = utf8.size();
    AppendUtf8(utf8, c);
    positions.insert(positions.end(), utf8.size() - before, int(at));
  }
  positions.push_back(int(text.size()));
  return utf8;
}

}  // namespace

std::string ReferenceBytes(const QString& text, const CodePage& codePage) {
  std::unordered_map<char16_t, char> converted;
  return BlockBytes(text, codePage, converted);
}

PaneLinks::PaneLinks(QWidget* pane, QWidget* viewport, const ProgramData& data)
    : QObject(pane), m_viewport(viewport), m_data(data), m_plainCursor(viewport->cursor()) {
  m_viewport->installEventFilter(this);
  m_viewport->setMouseTracking(true);
}

PaneLinks::PaneLinks(QTextEdit* pane, const ProgramData& data) : PaneLinks(pane, pane->viewport(), data) {
  m_richPane = pane;
  Watch(pane);
}

PaneLinks::PaneLinks(QPlainTextEdit* pane, const ProgramData& data) : PaneLinks(pane, pane->viewport(), data) {
  m_plainPane = pane;
  Watch(pane);
}

// An edited pane shows the caret's reference as text and is scanned again
// as it changes; a read-only one is scanned when its window calls Refresh,
// and a read-only rich one shows the links in view as it scrolls.
template <typename Pane>
void PaneLinks::Watch(Pane* pane) {
  connect(pane->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (InViewOnly()) ShowLinks();
  });
  connect(pane, &Pane::cursorPositionChanged, this, [this] {
    if (Editable()) ShowLinks();
  });
  connect(pane->document(), &QTextDocument::contentsChanged, this, [this] {
    if (Editable()) Refresh(m_topics, m_topicsEncoding);
  });
}

QTextDocument* PaneLinks::Document() const {
  return m_richPane ? m_richPane->document() : m_plainPane->document();
}

bool PaneLinks::InViewOnly() const { return m_richPane && m_richPane->isReadOnly(); }

bool PaneLinks::Editable() const { return m_richPane ? !m_richPane->isReadOnly() : !m_plainPane->isReadOnly(); }

void PaneLinks::Refresh(const std::vector<std::string>* topics, TextEncoding topicsEncoding) {
  m_topics = topics;
  m_topicsEncoding = topicsEncoding;
  m_links.clear();
  if (m_data.maps.Has(0) && m_data.maps.Map(0).VerseCount() > 0) {
    const VerseMap& map0 = m_data.maps.Map(0);
    std::unordered_map<char16_t, char> converted;
    for (QTextBlock block = Document()->begin(); block.isValid(); block = block.next()) {
      const std::string bytes = BlockBytes(block.text(), m_data.codePage, converted);
      std::vector<Link> found;
      for (const ReferenceLink& r : FindReferenceLinks(bytes, map0, m_data.languages, m_data.codePage)) {
        found.push_back({block.position() + r.start, r.length, r.firstVerse, r.lastVerse, -1});
      }
      if (topics != nullptr && topicsEncoding == TextEncoding::kUtf8) {
        // A UTF-8 book's topics are found in the UTF-8 of the text; the
        // offsets come back as positions of the block.
        std::vector<int> positions;  // of each byte of utf8, and one past the end
        const std::string utf8 = Utf8WithPositions(block.text(), positions);
        for (const TopicLink& t : FindTopicLinks(utf8, *topics, m_data.codePage, TextEncoding::kUtf8)) {
          const int start = positions[size_t(t.start)];
          found.push_back({block.position() + start, positions[size_t(t.start + t.length)] - start, -1, -1, t.topic});
        }
        std::sort(found.begin(), found.end(), [](const Link& a, const Link& b) { return a.position < b.position; });
      } else if (topics != nullptr) {
        for (const TopicLink& t : FindTopicLinks(bytes, *topics, m_data.codePage)) {
          found.push_back({block.position() + t.start, t.length, -1, -1, t.topic});
        }
        std::sort(found.begin(), found.end(), [](const Link& a, const Link& b) { return a.position < b.position; });
      }
      m_links.insert(m_links.end(), found.begin(), found.end());
    }
  }
  ShowLinks();
}

void PaneLinks::ShowLinks() {
  const bool editable = Editable();
  auto first = m_links.begin();
  auto last = m_links.end();
  // A read-only rich pane shows as links those in its client area, found
  // anew as it scrolls or changes size: thousands of extra selections would
  // make every paint walk them all, and setting them would lay the whole
  // text out to find where each one is.
  if (InViewOnly()) {
    int from = 0;
    int to = -1;  // nothing shows without a layout (a pane never shown)
    if (!Document()->pageSize().isNull()) {
      const QRect area = m_viewport->rect();
      from = CursorAt(area.topLeft()).position();
      to = CursorAt(area.bottomRight()).position();
    }
    // Links lie apart, in document order: their ends are in order too.
    first = std::partition_point(m_links.begin(), m_links.end(),
                                 [from](const Link& link) { return link.position + link.length <= from; });
    last = std::partition_point(first, m_links.end(), [to](const Link& link) { return link.position <= to; });
  }
  QList<QTextEdit::ExtraSelection> selections;
  const QWidget* pane = m_richPane ? static_cast<QWidget*>(m_richPane) : m_plainPane;
  QTextCharFormat format;
  const QPalette& palette = pane->palette();
  format.setForeground(ReadableOn(palette.color(QPalette::Link), palette.color(QPalette::Base), MinimumContrast(palette)));
  format.setFontUnderline(true);
  // The reference the user is typing in is shown as plain text.
  const int caret = editable ? (m_richPane ? m_richPane->textCursor() : m_plainPane->textCursor()).position() : -1;
  for (auto link = first; link != last; ++link) {
    if (caret >= link->position && caret <= link->position + link->length) continue;
    QTextCursor cursor(Document());
    cursor.setPosition(link->position);
    cursor.setPosition(link->position + link->length, QTextCursor::KeepAnchor);
    selections.append({cursor, format});
  }
  if (m_richPane) {
    m_richPane->setExtraSelections(selections);
  } else {
    m_plainPane->setExtraSelections(selections);
  }
}

QTextCursor PaneLinks::CursorAt(const QPoint& point) const {
  return m_richPane ? m_richPane->cursorForPosition(point) : m_plainPane->cursorForPosition(point);
}

int PaneLinks::PositionAt(const QPoint& point) const {
  const QTextCursor cursor = CursorAt(point);
  const QRect rect = m_richPane ? m_richPane->cursorRect(cursor) : m_plainPane->cursorRect(cursor);
  // Past the end of a line the nearest position is the line's end: no text there.
  const int slack = m_viewport->fontMetrics().averageCharWidth();
  if (point.x() > rect.x() + slack || point.x() < rect.x() - slack || point.y() < rect.top() ||
      point.y() > rect.bottom()) {
    return -1;
  }
  return cursor.position();
}

std::optional<PaneLinks::Link> PaneLinks::LinkAt(const QPoint& point) const {
  if (m_links.empty()) return std::nullopt;
  const int position = PositionAt(point);
  if (position < 0) return std::nullopt;
  const auto after = std::upper_bound(m_links.begin(), m_links.end(), position,
                                      [](int p, const Link& link) { return p < link.position; });
  if (after == m_links.begin()) return std::nullopt;
  const Link& link = *std::prev(after);
  if (position > link.position + link.length) return std::nullopt;
  return link;
}

void PaneLinks::Follow(const Link& link) {
  if (link.topic >= 0) {
    emit TopicActivated(link.topic);
  } else {
    emit VerseActivated(link.firstVerse);
  }
}

bool PaneLinks::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_viewport) return QObject::eventFilter(watched, event);
  // An edited pane follows a link on Ctrl+click; a plain click places the caret.
  const auto follows = [this](Qt::KeyboardModifiers modifiers) {
    return !Editable() || (modifiers & Qt::ControlModifier);
  };
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      m_pressed = mouse->button() == Qt::LeftButton;
      m_pressedAt = mouse->position().toPoint();
      break;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      if (m_pressed && mouse->button() == Qt::LeftButton && (at - m_pressedAt).manhattanLength() <= kClickSlack &&
          follows(mouse->modifiers())) {
        m_pressed = false;
        if (const auto link = LinkAt(at)) Follow(*link);
      }
      m_pressed = false;
      break;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const bool overLink = follows(mouse->modifiers()) && LinkAt(mouse->position().toPoint()).has_value();
      m_viewport->setCursor(overLink ? QCursor(Qt::PointingHandCursor) : m_plainCursor);
      break;
    }
    case QEvent::Resize:
      if (InViewOnly()) ShowLinks();
      break;
    case QEvent::ToolTip: {
      const auto* help = static_cast<QHelpEvent*>(event);
      const auto link = LinkAt(help->pos());
      if (link && link->topic < 0 && m_verseText) {
        QToolTip::showText(help->globalPos(), m_verseText(link->firstVerse, link->lastVerse), m_viewport);
      } else {
        QToolTip::hideText();
      }
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vbl::ui
