/*
 * Draws the program's icons and pictures with QPainter at run time rather than loading image
 * files. Each function starts from a fresh transparent pixmap from blank(), paints shapes on it in
 * back-to-front order so that later shapes cover earlier ones, and returns the pixmap, wrapped in
 * a QIcon for the icons. The fixed icons use pixel coordinates on 20, 24 or 28 pixel squares.
 * stopwatchPicture, medalPicture and trackPicture scale every coordinate and pen width by `size`,
 * so they keep their shape at any size. No state is shared between the functions.
 */
#include "platform/pictures.h"

#include "platform/controls.h"
#include "platform/formkit.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Filled with transparent because a new QPixmap's contents are undefined; without the fill, the
// area outside the drawn shapes would show garbage instead of the widget behind.
QPixmap blank(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon folderIcon()
{
    QPixmap pixmap = blank(24, 24);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
    p.setBrush(QColor(0xf0, 0xc0, 0x40));
    // The .5 coordinates put the 1-pixel antialiased outlines on pixel centres, so each edge
    // covers one whole pixel row rather than two half-tinted ones.
    p.drawRect(QRectF(2.5, 5.5, 8, 4));
    // The tab rectangle is drawn first, so the back panel, which starts 2 pixels lower, covers its
    // lower half.
    p.drawRect(QRectF(2.5, 7.5, 19, 13));
    p.setBrush(QColor(0xff, 0xdc, 0x70));
    // The front is a slanted quadrilateral drawn over the back, whose top edge at y 11.5 hides the
    // back's upper part and whose left corner at the bottom gives the open-folder look.
    QPainterPath front;
    front.moveTo(2.5, 20.5);
    front.lineTo(5.5, 11.5);
    front.lineTo(22.5, 11.5);
    front.lineTo(21.5, 20.5);
    front.closeSubpath();
    p.drawPath(front);
    return QIcon(pixmap);
}

QIcon smallPrinterIcon()
{
    QPixmap pixmap = blank(20, 20);
    QPainter p(&pixmap);
    // No antialiasing here, so the integer rectangles stay crisp at this small size.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(5, 1, 9, 7); // paper going in
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRect(1, 7, 17, 7); // body
    p.setBrush(Qt::white);
    p.drawRect(4, 12, 11, 6); // paper coming out
    // Two short lines stand for text on the output sheet.
    p.drawLine(6, 14, 13, 14);
    p.drawLine(6, 16, 11, 16);
    p.setPen(Qt::green);
    // A single green dot on the body, drawn with the pen alone.
    p.drawPoint(15, 9);
    return QIcon(pixmap);
}

QPixmap stopwatchPicture(int size)
{
    QPixmap pixmap = blank(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Every measure is a fraction of `size`: for size 48, the face is a 38.4 square at (4.8, 6.72)
    // and the outline pen is 2 pixels wide.
    const qreal s = size;
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), s / 24));
    p.setBrush(ui::colours::silver);
    p.drawRect(QRectF(s * 0.43, s * 0.02, s * 0.14, s * 0.12));
    p.setBrush(Qt::white);
    const QRectF face(s * 0.1, s * 0.14, s * 0.8, s * 0.8);
    p.drawEllipse(face);
    p.setPen(QPen(Qt::black, s / 32));
    // Twelve tick marks 30 degrees apart. Each one is drawn straight up from the face centre in a
    // translated and rotated frame, and save/restore resets that frame so the rotations do not add
    // up.
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(face.center());
        p.rotate(i * 30);
        // The ticks run from 0.36s to 0.31s from the centre, inside the face's radius of 0.4s.
        p.drawLine(QPointF(0, -s * 0.36), QPointF(0, -s * 0.31));
        p.restore();
    }
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), s / 20, Qt::SolidLine, Qt::RoundCap));
    // The single hand points up and to the right, offset (0.2s, −0.18s) from the centre.
    p.drawLine(face.center(), face.center() + QPointF(s * 0.2, -s * 0.18));
    return pixmap;
}

QPixmap medalPicture(int size)
{
    QPixmap pixmap = blank(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x40, 0xa0));
    // Two strips cross near x 0.5s and end at y 0.45s. The disc starts at 0.4s, so it is drawn
    // after them and hides their lower ends.
    QPainterPath ribbon;
    ribbon.moveTo(s * 0.25, 0);
    ribbon.lineTo(s * 0.45, 0);
    ribbon.lineTo(s * 0.6, s * 0.45);
    ribbon.lineTo(s * 0.4, s * 0.45);
    ribbon.closeSubpath();
    p.drawPath(ribbon);
    p.setBrush(QColor(0xc0, 0x20, 0x20));
    QPainterPath other;
    other.moveTo(s * 0.75, 0);
    other.lineTo(s * 0.55, 0);
    other.lineTo(s * 0.4, s * 0.45);
    other.lineTo(s * 0.6, s * 0.45);
    other.closeSubpath();
    p.drawPath(other);
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), s / 30));
    p.setBrush(QColor(0xf0, 0xc0, 0x30));
    p.drawEllipse(QRectF(s * 0.22, s * 0.4, s * 0.56, s * 0.56));
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), s / 20));
    QFont font = p.font();
    // The pixel size is 0.3s truncated to int, so a size of 64 gives 19.
    font.setPixelSize(int(s * 0.3));
    font.setBold(true);
    p.setFont(font);
    // The digit is centred in the same rectangle as the disc.
    p.drawText(QRectF(s * 0.22, s * 0.4, s * 0.56, s * 0.56), Qt::AlignCenter, u"1"_qs);
    return pixmap;
}

QPixmap trackPicture(int size)
{
    QPixmap pixmap = blank(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb0, 0x40, 0x30));
    // There are three nested rounded rectangles. Each corner radius is half its rectangle's
    // height, so the ends are fully round: 0.6s tall with radius 0.3s here, 0.28s with 0.14s, and
    // 0.44s with 0.22s.
    p.drawRoundedRect(QRectF(s * 0.02, s * 0.2, s * 0.96, s * 0.6), s * 0.3, s * 0.3);
    p.setBrush(QColor(0x40, 0x90, 0x40));
    p.drawRoundedRect(QRectF(s * 0.22, s * 0.36, s * 0.56, s * 0.28), s * 0.14, s * 0.14);
    p.setPen(QPen(Qt::white, s / 48));
    p.setBrush(Qt::NoBrush);
    // An unfilled white outline drawn halfway between the outer and inner shapes.
    p.drawRoundedRect(QRectF(s * 0.12, s * 0.28, s * 0.76, s * 0.44), s * 0.22, s * 0.22);
    return pixmap;
}

QIcon printerIcon()
{
    QPixmap pixmap = blank(24, 24);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // The paper going in is drawn first and then the body, whose top at y 9 covers the sheet's
    // lower edge. The paper coming out goes last, so it overlaps the body.
    painter.drawRect(6, 2, 11, 8);
    painter.setBrush(ui::colours::silver);
    painter.drawRect(2, 9, 19, 9);
    painter.setBrush(Qt::white);
    painter.drawRect(6, 15, 11, 7);
    return QIcon(pixmap);
}

QIcon textFileIcon()
{
    QPixmap pixmap = blank(24, 24);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // The page outline has the top-right corner cut from (15,1) to (20,6).
    painter.drawPolygon(
        QPolygon({QPoint(4, 1), QPoint(15, 1), QPoint(20, 6), QPoint(20, 22), QPoint(4, 22)}));
    painter.setPen(QPen(Qt::blue, 1));
    // Lines are drawn at y 8, 11, 14 and 17; the next step, 20, passes the limit of 19.
    for (int y = 8; y <= 19; y += 3)
        painter.drawLine(7, y, 17, y);
    return QIcon(pixmap);
}

// A toolbar picture: a sheet of paper with a mark on it.
QIcon sheetIcon(const QString &mark, const QColor &colour)
{
    QPixmap pixmap = blank(24, 24);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(
        QPolygon({QPoint(4, 1), QPoint(15, 1), QPoint(20, 6), QPoint(20, 22), QPoint(4, 22)}));
    // These two lines draw the fold of the cut corner inside the page outline.
    painter.drawLine(15, 1, 15, 6);
    painter.drawLine(15, 6, 20, 6);
    QFont font = ui::pointFont("Arial", 8, true);
    painter.setFont(font);
    // Text is drawn with the pen, so `colour` is set as the pen and not as the brush.
    painter.setPen(colour);
    // The mark is centred in the page area below the fold.
    painter.drawText(QRect(4, 7, 16, 15), Qt::AlignCenter, mark);
    return QIcon(pixmap);
}

QIcon diskIcon()
{
    QPixmap pixmap = blank(24, 24);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(ui::colours::navy);
    // Body, label window and shutter are drawn in that order, so each later part lies on top of
    // the body.
    painter.drawRect(2, 2, 19, 19);
    painter.setBrush(Qt::white);
    painter.drawRect(6, 3, 11, 7);
    painter.setBrush(ui::colours::silver);
    painter.drawRect(7, 14, 9, 7);
    return QIcon(pixmap);
}

QIcon eraseIcon()
{
    QPixmap pixmap = blank(24, 24);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0xff, 0x80, 0x80));
    // A pentagon tilted 45 degrees. The line from (8,10) to (16,18) runs parallel to its
    // upper-right edge and divides it into two parts.
    painter.drawPolygon(
        QPolygon({QPoint(3, 15), QPoint(13, 5), QPoint(21, 13), QPoint(13, 21), QPoint(9, 21)}));
    painter.drawLine(8, 10, 16, 18);
    return QIcon(pixmap);
}

QIcon helpPicture()
{
    // This picture is 28 pixels square, larger than the 24-pixel icons. It is a question mark
    // centred in a filled circle with a 2-pixel margin.
    QPixmap picture = blank(28, 28);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x00, 0x00, 0xa0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 24, 24);
    painter.setPen(Qt::yellow);
    painter.setFont(ui::pixelFont("Arial", 19, true));
    painter.drawText(QRect(2, 2, 24, 24), Qt::AlignCenter, u"?"_qs);
    return QIcon(picture);
}

QIcon deletePicture()
{
    QPixmap picture = blank(24, 24);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two round-capped 4-pixel lines from corner to corner form the cross.
    painter.setPen(QPen(ui::colours::red, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(5, 5, 19, 19);
    painter.drawLine(19, 5, 5, 19);
    return QIcon(picture);
}
