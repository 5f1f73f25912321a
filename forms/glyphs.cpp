// Glyphs of the report forms' toolbars (DESIGN section 5, look).
#include "forms/glyphs.h"

#include <QPainter>
#include <QPixmap>

namespace forms {

QIcon printerGlyph() {
    const QColor navy(0, 0, 128);
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(navy, 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));  // the sheet going in
    p.setBrush(navy);
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);  // the body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 19, 16, 10));  // the printed sheet coming out
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
    return QIcon::fromTheme(QStringLiteral("document-print"), QIcon(pixmap));
}

}  // namespace forms
