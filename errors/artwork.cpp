// The error dialog's two pictures (DESIGN section 5, look).
#include "errors/artwork.h"

#include <QLinearGradient>
#include <QPainter>

namespace errors {

QPixmap errorBackground(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    const QColor navy(0, 0, 128);
    // A band at the left, left of the symbol and the message.
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, navy);
    band.setColorAt(1, QColor(40, 70, 160));
    p.fillRect(QRect(0, 0, 140, size.height()), band);
    p.setPen(QPen(Qt::white, 2));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 16, QFont::Bold));
    p.drawText(QRect(0, 0, 140, size.height()), Qt::AlignCenter, QStringLiteral("Morva"));
    // A frame, since the window has no border of its own.
    p.setPen(QPen(navy, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return pixmap;
}

QPixmap errorSymbol() {
    QPixmap pixmap(53, 57);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QRectF(2, 4, 49, 49));
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 19), QPointF(36, 38));
    p.drawLine(QPointF(36, 19), QPointF(17, 38));
    return pixmap;
}

}  // namespace errors
