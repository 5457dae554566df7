#include "ui/frame/toolbarglyphs.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <cmath>
#include <map>
#include <utility>

namespace vbl::ui {
namespace {

constexpr int kSize = 18;

void Page(QPainter& p, QRectF r, const QColor& fill) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 4, r.top());
  path.lineTo(r.right(), r.top() + 4);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setBrush(fill);
  p.drawPath(path);
  p.setPen(QPen(Qt::gray, 1));
  for (qreal y = r.top() + 4; y < r.bottom() - 1; y += 3) p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 3, y));
  p.setPen(QPen(Qt::black, 1));
}

void Letter(QPainter& p, const QString& text, const QColor& colour, QRectF r = QRectF(0, 0, kSize, kSize)) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(text.size() > 1 ? 8 : 12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, text);
  p.setPen(QPen(Qt::black, 1));
}

void Book(QPainter& p, const QColor& cover) {
  p.setBrush(cover);
  p.drawRect(QRectF(3.5, 2.5, 11, 13));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(5.5, 12.5, 9, 3));
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.setPen(QPen(QColor(0, 0, 160), 2));
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  p.drawLine(to, to - 4 * d + 3 * n);
  p.drawLine(to, to - 4 * d - 3 * n);
  p.setPen(QPen(Qt::black, 1));
}

// Paints glyph `button` in the 18 x 18 logical square of `p`.
void PaintGlyph(QPainter& p, int button) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  const QColor paper(255, 255, 240);
  switch (button) {
    case 0:  // copy selection: two pages
      Page(p, QRectF(1.5, 1.5, 10, 12), paper);
      Page(p, QRectF(6.5, 4.5, 10, 12), paper);
      break;
    case 1:  // copy verse
      Page(p, QRectF(1.5, 1.5, 10, 12), paper);
      Page(p, QRectF(6.5, 4.5, 10, 12), QColor(220, 235, 255));
      Letter(p, QStringLiteral("v"), QColor(0, 0, 160), QRectF(6, 5, 11, 12));
      break;
    case 2:  // paste: clipboard
      p.setBrush(QColor(190, 140, 80));
      p.drawRect(QRectF(2.5, 2.5, 11, 14));
      Page(p, QRectF(7.5, 6.5, 9, 10), paper);
      break;
    case 3:  // delete verse: a red cross
      Page(p, QRectF(2.5, 1.5, 11, 14), paper);
      p.setPen(QPen(QColor(200, 0, 0), 2.5));
      p.drawLine(QPointF(6, 7), QPointF(16, 17));
      p.drawLine(QPointF(16, 7), QPointF(6, 17));
      break;
    case 4:  // compare mode: lines of two colours
      p.setPen(QPen(QColor(0, 0, 160), 2));
      for (int y = 3; y < 16; y += 6) p.drawLine(2, y, 16, y);
      p.setPen(QPen(QColor(160, 0, 0), 2));
      for (int y = 6; y < 16; y += 6) p.drawLine(2, y, 16, y);
      break;
    case 5:  // synchronised: two linked rings
      p.setPen(QPen(QColor(0, 110, 0), 2));
      p.drawEllipse(QRectF(2, 5, 8, 8));
      p.drawEllipse(QRectF(8, 5, 8, 8));
      break;
    case 6:  // bind notes: a note with a ring
      Page(p, QRectF(1.5, 1.5, 11, 14), QColor(255, 250, 170));
      p.setPen(QPen(QColor(0, 110, 0), 2));
      p.drawEllipse(QRectF(9, 9, 7, 7));
      break;
    case 7:  // new note set
      Page(p, QRectF(3.5, 1.5, 11, 15), QColor(255, 250, 170));
      Letter(p, QStringLiteral("+"), QColor(0, 120, 0));
      break;
    case 8:  // open note set: a folder
      p.setBrush(QColor(240, 200, 80));
      p.drawRect(QRectF(1.5, 5.5, 15, 10));
      p.drawRect(QRectF(1.5, 3.5, 6, 2));
      break;
    case 9:  // save notes: a disk
    case 10:
      p.setBrush(QColor(60, 60, 150));
      p.drawRect(QRectF(2.5, 2.5, 13, 13));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(5.5, 2.5, 7, 5));
      if (button == 10) Letter(p, QStringLiteral("..."), Qt::white, QRectF(2, 9, 14, 7));
      break;
    case 11:  // bind to Bible
      Book(p, QColor(120, 40, 40));
      p.setPen(QPen(QColor(0, 110, 0), 2));
      p.drawEllipse(QRectF(9, 1, 7, 7));
      break;
    case 12:  // smart mode
      Letter(p, QStringLiteral("S"), QColor(120, 0, 120));
      break;
    case 13:  // show context
      Book(p, QColor(120, 40, 40));
      Arrow(p, QPointF(1, 9), QPointF(9, 9));
      break;
    case 14:  // finder: a lens
      p.setPen(QPen(Qt::black, 2));
      p.drawEllipse(QRectF(2, 2, 9, 9));
      p.drawLine(QPointF(10, 10), QPointF(16, 16));
      break;
    case 15:  // search in results: a lens over a list
      p.setPen(QPen(Qt::gray, 1));
      for (int y = 3; y < 17; y += 3) p.drawLine(1, y, 10, y);
      p.setPen(QPen(Qt::black, 2));
      p.drawEllipse(QRectF(6, 5, 8, 8));
      p.drawLine(QPointF(13, 12), QPointF(17, 16));
      break;
    case 16:  // browser: book, chapter, verse columns
      for (int x = 0; x < 3; ++x) {
        p.setBrush(x == 1 ? QColor(200, 220, 255) : QColor(Qt::white));
        p.drawRect(QRectF(1.5 + x * 5.5, 2.5, 4.5, 13));
      }
      break;
    case 17:  // copier: a printer
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(1.5, 7.5, 15, 6));
      Page(p, QRectF(4.5, 1.5, 9, 6), Qt::white);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 12.5, 9, 4));
      break;
    case 18:  // options: a gear-like wheel
      p.setPen(QPen(QColor(80, 80, 80), 3));
      for (int a = 0; a < 180; a += 45) {
        p.save();
        p.translate(9, 9);
        p.rotate(a);
        p.drawLine(-8, 0, 8, 0);
        p.restore();
      }
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(QColor(200, 200, 200));
      p.drawEllipse(QRectF(4, 4, 10, 10));
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(7, 7, 4, 4));
      break;
    case 20:  // exit: a door with an arrow
      p.setBrush(QColor(150, 100, 60));
      p.drawRect(QRectF(2.5, 1.5, 8, 15));
      Arrow(p, QPointF(8, 9), QPointF(17, 9));
      break;
    case 19:  // help
      p.setBrush(QColor(255, 255, 160));
      p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
      Letter(p, QStringLiteral("?"), QColor(0, 0, 160));
      break;
    case 21:  // parallel columns: three columns of lines
      for (double x : {1.5, 6.5, 11.5}) {
        Page(p, QRectF(x, 2.5, 5, 13), paper);
        for (double y : {5.5, 8.5, 11.5}) p.drawLine(QPointF(x + 1, y), QPointF(x + 4, y));
      }
      break;
    case 22:  // back
      Arrow(p, QPointF(16, 9), QPointF(2, 9));
      break;
    case 23:  // forward
      Arrow(p, QPointF(2, 9), QPointF(16, 9));
      break;
    case 24: {  // read aloud: a loudspeaker and its sound
      QPainterPath speaker;
      speaker.moveTo(2, 7);
      speaker.lineTo(5, 7);
      speaker.lineTo(9, 3);
      speaker.lineTo(9, 15);
      speaker.lineTo(5, 11);
      speaker.lineTo(2, 11);
      speaker.closeSubpath();
      p.setBrush(QColor(90, 90, 90));
      p.drawPath(speaker);
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(7, 5, 6, 8), -60 * 16, 120 * 16);
      p.drawArc(QRectF(6, 2, 10, 14), -60 * 16, 120 * 16);
      break;
    }
    default:  // exit: a door with an arrow
      p.setBrush(QColor(150, 100, 60));
      p.drawRect(QRectF(2.5, 1.5, 8, 15));
      Arrow(p, QPointF(8, 9), QPointF(17, 9));
      break;
  }
}

// A glyph drawn at the resolution it is shown at, the first time it is asked
// for, so that it stays sharp on a high-density screen and a start pays only
// for the glyphs it shows at the one resolution it needs. The disabled and
// selected looks come from the style, as for an icon made of pixmaps.
class GlyphIconEngine final : public QIconEngine {
 public:
  explicit GlyphIconEngine(int button) : m_button(button) {}

  QIconEngine* clone() const override { return new GlyphIconEngine(m_button); }

  QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    return size.boundedTo(QSize(kSize, kSize));
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/, qreal scale) override {
    const QSize logical = actualSize(size, mode, QIcon::Off);
    const QSize pixels = (QSizeF(logical) * scale).toSize();
    if (pixels.isEmpty()) return {};
    const bool plain = mode == QIcon::Normal || mode == QIcon::Active;
    auto& cached = m_pixmaps[{plain ? QIcon::Normal : mode, std::make_pair(pixels.width(), pixels.height())}];
    if (!cached.isNull()) return cached;
    if (plain) {
      QPixmap pixmap(pixels);
      pixmap.fill(Qt::transparent);
      QPainter p(&pixmap);
      p.scale(qreal(pixels.width()) / kSize, qreal(pixels.height()) / kSize);
      PaintGlyph(p, m_button);
      p.end();
      pixmap.setDevicePixelRatio(scale);
      cached = pixmap;
    } else {
      QStyleOption option;
      option.palette = QGuiApplication::palette();
      cached = QApplication::style()->generatedIconPixmap(mode, scaledPixmap(size, QIcon::Normal, QIcon::Off, scale),
                                                          &option);
    }
    return cached;
  }

 private:
  int m_button;
  // By look (Normal stands for Active too) and size in device pixels.
  std::map<std::pair<QIcon::Mode, std::pair<int, int>>, QPixmap> m_pixmaps;
};

}  // namespace

QIcon ToolbarGlyph(int button) { return QIcon(new GlyphIconEngine(button)); }

}  // namespace vbl::ui
