// The flat tool button of the library's windows (DESIGN section 5, look).
#include "platform/ui/flat_button.h"

#include <QToolButton>

namespace ui {

QToolButton* flatButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setAccessibleName(QString(caption).remove(u'&'));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: navy; }"));
    return b;
}

}  // namespace ui
