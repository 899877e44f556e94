/*
 * Paints small icons in memory with QPainter instead of loading image files. Each public routine
 * hands a painting lambda to draw, which supplies a transparent pixmap and a smoothed painter and
 * turns the result into a QIcon. Coordinates are pixels with y growing downwards, on a 24 by 24
 * canvas for toolbar and 40 by 16 for the others. Nothing is kept between calls.
 */
#include "graph/shell/toolbar_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace toolbar_pictures {

namespace {

QIcon draw(int w, int h, const std::function<void(QPainter&)>& paint)
{
    QPixmap pm(w, h);
    // A new QPixmap holds undefined pixels, so it has to be cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // The painter must let go of the pixmap before the icon takes it over.
    p.end();
    return QIcon(pm);
}

// Builds one full period from 40 straight pieces around the centre line y0, with phase in radians.
// The minus sign puts the crest on top, as y grows downwards: sine(4, 12, 17, 7) peaks at (8.25,
// 5) for i = 10 and bottoms at (16.75, 19) for i = 30.
QPainterPath sine(double x0, double y0, double w, double amp, double phase = 0)
{
    QPainterPath path;
    for (int i = 0; i <= 40; ++i) {
        const double x = x0 + w * i / 40.0;
        const double y = y0 - amp * std::sin(phase + i * 2 * M_PI / 40.0);
        if (i == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

} // namespace

QIcon toolbar(int n)
{
    return draw(24, 24, [n](QPainter& p) {
        const QPen dark(QColor(40, 40, 40), 1.5);
        switch (n) {
        case 1: // viewpoint: an eye looking at a cube corner
            p.setPen(dark);
            p.drawEllipse(QRectF(2, 8, 12, 8));
            p.setBrush(QColor(30, 60, 200));
            p.drawEllipse(QRectF(6, 10, 4, 4));
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(16, 18), QPointF(22, 18));
            p.drawLine(QPointF(16, 18), QPointF(16, 6));
            p.drawLine(QPointF(16, 18), QPointF(20, 14));
            break;
        case 2: // store: a drawer cabinet
            p.setPen(dark);
            p.setBrush(QColor(200, 170, 110));
            p.drawRect(QRectF(4, 3, 16, 18));
            p.drawLine(QPointF(4, 12), QPointF(20, 12));
            p.drawLine(QPointF(10, 7.5), QPointF(14, 7.5));
            p.drawLine(QPointF(10, 16.5), QPointF(14, 16.5));
            break;
        case 3: // plot: a curve on axes
            p.setPen(dark);
            p.drawLine(QPointF(3, 12), QPointF(21, 12));
            p.drawLine(QPointF(4, 3), QPointF(4, 21));
            p.setPen(QPen(QColor(200, 30, 30), 2));
            p.drawPath(sine(4, 12, 17, 7));
            break;
        case 4: // superimpose: several curves
            p.setPen(QPen(QColor(0, 0, 0), 1.5));
            p.drawPath(sine(2, 12, 20, 7));
            p.setPen(QPen(QColor(0, 0, 255), 1.5));
            // A phase of 1.2 moves the curve left by 1.2 / 2 pi of its 20 pixel period, about 3.8
            // pixels, so the three curves stay apart.
            p.drawPath(sine(2, 12, 20, 7, 1.2));
            p.setPen(QPen(QColor(255, 0, 0), 1.5));
            p.drawPath(sine(2, 12, 20, 7, 2.4));
            break;
        case 5: // single graph: one curve
            p.setPen(QPen(QColor(0, 0, 0), 2));
            p.drawPath(sine(2, 12, 20, 8));
            break;
        case 6: // print: a printer with a sheet
            p.setPen(dark);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7, 2, 10, 8));
            p.setBrush(QColor(150, 150, 150));
            p.drawRect(QRectF(3, 10, 18, 8));
            p.setBrush(Qt::white);
            // Painted last, so that this sheet covers the lower edge of the grey body.
            p.drawRect(QRectF(7, 15, 10, 7));
            break;
        case 7: // save: a disk
            p.setPen(dark);
            p.setBrush(QColor(40, 70, 160));
            p.drawRect(QRectF(3, 3, 18, 18));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7, 3, 10, 7));
            p.drawRect(QRectF(6, 14, 12, 7));
            break;
        case 8: { // surface set-up: a shaded patch
            QLinearGradient g(0, 4, 0, 20);
            g.setColorAt(0, QColor(255, 200, 60));
            g.setColorAt(1, QColor(200, 60, 30));
            p.setPen(dark);
            p.setBrush(g);
            QPainterPath path;
            path.moveTo(2, 16);
            path.cubicTo(8, 2, 14, 22, 22, 8);
            path.lineTo(22, 20);
            path.lineTo(2, 20);
            // Closing the path through the two lower corners gives the gradient an area to fill
            // under the curve.
            path.closeSubpath();
            p.drawPath(path);
            break;
        }
        // Takes 9 and also each number outside 1 to 8.
        default: { // help: a question mark in a circle
            p.setPen(dark);
            p.setBrush(QColor(255, 240, 150));
            p.drawEllipse(QRectF(2, 2, 20, 20));
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(16);
            p.setFont(f);
            p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        }
    });
}

QIcon thickness(int n)
{
    return draw(40, 16, [n](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        // The bar is n pixel rows high around the middle of the canvas: n = 1 fills row 8, n = 3
        // starts at 8 - 1 = 7 and fills rows 7 to 9, n = 4 fills rows 6 to 9.
        p.fillRect(QRect(0, 8 - n / 2, 40, n), Qt::black);
    });
}

QIcon style(int n)
{
    return draw(40, 16, [n](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(Qt::black, 1);
        const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
        // The mask keeps the index inside the four styles for any n: 4 gives index 3, while 5
        // wraps round to 0, the solid line.
        pen.setStyle(styles[(n - 1) & 3]);
        p.setPen(pen);
        p.drawLine(0, 8, 40, 8);
    });
}

QIcon stereo(int n)
{
    return draw(40, 16, [n](QPainter& p) {
        p.setPen(QPen(Qt::black, 1.5));
        if (n == 1) {
            p.drawRect(QRectF(14, 2, 12, 12));
        } else if (n == 2) {
            // Each square is centred in its own half of the canvas, at x = 10 and x = 30.
            p.drawRect(QRectF(4, 2, 12, 12));
            p.drawRect(QRectF(24, 2, 12, 12));
        } else {
            p.setPen(QPen(QColor(255, 0, 0), 2));
            p.drawRect(QRectF(11, 2, 12, 12));
            p.setPen(QPen(QColor(0, 200, 255), 2));
            // Drawn five pixels to the right and over the red square, so both outlines stay
            // visible; any n other than 1 or 2 gets this picture.
            p.drawRect(QRectF(16, 2, 12, 12));
        }
    });
}

} // namespace toolbar_pictures
