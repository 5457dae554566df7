/*
 * Paints the picture in layers from back to front: sky, glow, rays, pages with their lines of
 * text, spine and, if wanted, the name. Later layers cover earlier ones, so the order matters.
 * Most positions are fractions of the size, while pen widths and small offsets are fixed.
 */
#include "ui/app/programpicture.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vbl::ui {

QPixmap ProgramPicture(QSize size, bool withName) {
  // Drawn at the screen's resolution: sharp at any scale factor.
  const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
  // At ratio 2 a 413 x 286 picture gets 826 x 572 pixels, yet the painter still works in 413 x 286
  // units.
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  const qreal w = size.width();
  const qreal h = size.height();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(18, 28, 72));
  sky.setColorAt(1, QColor(70, 40, 90));
  // Also gives each pixel a first value, as a new pixmap's content is undefined.
  p.fillRect(QRectF(0, 0, w, h), sky);

  // The glow of the light above the book.
  const QPointF centre(w / 2, h * 0.52);
  // The gradient has the ellipse's radius and ends fully transparent, so no rim shows.
  QRadialGradient glow(centre, h * 0.55);
  glow.setColorAt(0, QColor(255, 230, 150, 230));
  glow.setColorAt(0.5, QColor(255, 190, 90, 90));
  glow.setColorAt(1, QColor(255, 190, 90, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(centre, h * 0.55, h * 0.55);

  // Rays.
  p.setPen(QPen(QColor(255, 235, 170, 120), 1.5));
  // At width 400 the outermost rays start 30 from the centre and end 120 from it; the middle one
  // is vertical.
  for (int i = -5; i <= 5; ++i) {
    const qreal dx = i * w * 0.06;
    p.drawLine(QPointF(centre.x() + dx * 0.25, centre.y()), QPointF(centre.x() + dx, h * 0.08));
  }

  // An open book: two pages curving up from the spine.
  const qreal bookWidth = std::min(w * 0.5, h * 1.1);
  const qreal top = h * 0.55;
  const qreal bottom = h * 0.86;
  const qreal left = centre.x() - bookWidth / 2;
  const qreal right = centre.x() + bookWidth / 2;
  for (int side = -1; side <= 1; side += 2) {
    const qreal edge = side < 0 ? left : right;
    QPainterPath page;
    page.moveTo(centre.x(), top + 6);
    // The control point lies above both ends (y grows downwards), which arches the page.
    page.quadTo((centre.x() + edge) / 2, top - 10, edge, top);
    page.lineTo(edge, bottom - 8);
    page.quadTo((centre.x() + edge) / 2, bottom - 18, centre.x(), bottom);
    page.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 40), 1.5));
    p.setBrush(QColor(250, 244, 225));
    p.drawPath(page);
    p.setPen(QPen(QColor(170, 150, 120), 1));
    for (int line = 1; line <= 5; ++line) {
      const qreal t = line / 6.0;
      // y0 is the line's height at the spine and y1 at the outer edge, as the page is shorter
      // there. At height 200 the third line runs from 144 to 137.
      const qreal y0 = top + 6 + (bottom - top - 6) * t;
      const qreal y1 = top + (bottom - 8 - top) * t;
      QPainterPath text;
      text.moveTo(centre.x() + side * 6, y0);
      text.quadTo((centre.x() + edge) / 2, y0 - 12, edge - side * 6, y1);
      p.drawPath(text);
    }
  }
  // Drawn after both pages, to cover the seam between them.
  p.setPen(QPen(QColor(120, 80, 40), 2));
  p.drawLine(QPointF(centre.x(), top + 6), QPointF(centre.x(), bottom));

  if (withName) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(int(h * 0.16));
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(255, 240, 200));
    p.drawText(QRectF(0, h * 0.04, w, h * 0.24), Qt::AlignCenter, QStringLiteral("Verbalumen"));
  }
  return pixmap;
}

}  // namespace vbl::ui
