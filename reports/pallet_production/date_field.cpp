// A date field of the criteria panel (DESIGN section 5, controls).
#include "reports/pallet_production/date_field.h"

#include <QCoreApplication>

#include "platform/ui/exit_rules.h"
#include "platform/ui/handlers.h"
#include "platform/ui/messages.h"

namespace pallet_production {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

QDate typedDate(const QString& text) {
    return QDate::fromString(text.trimmed(), kFormat);
}

DateField::DateField(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setText(QString());
    // A disabled field belongs to a criterion that is off: its text is ignored, so not checked.
    ui::setExitRule(this, [this] {
        if (!isEnabled() || holdsDateOrNothing()) return;
        ui::messages().warning(this, invalidDateWarning());
        throw ui::SilentAbort();
    });
}

QDate DateField::date() const {
    return typedDate(text());
}

void DateField::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(kFormat) : QString());
}

bool DateField::isEmpty() const {
    QString digits = text();
    digits.remove(u'/');
    return digits.trimmed().isEmpty();
}

QString DateField::invalidDateWarning() const {
    return QCoreApplication::translate("pallet_production::DateField", "Data inválida: %1")
        .arg(displayText());
}

}  // namespace pallet_production
