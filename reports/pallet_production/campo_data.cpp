// A date field of the criteria panel (DESIGN section 5, controls).
#include "reports/pallet_production/campo_data.h"

#include "platform/ui/exit_rules.h"
#include "platform/ui/handlers.h"
#include "platform/ui/messages.h"

namespace pallet_production {

namespace {
const QString kFormato = QStringLiteral("dd/MM/yyyy");
}

QDate dataDigitada(const QString& text) {
    return QDate::fromString(text.trimmed(), kFormato);
}

CampoData::CampoData(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setText(QString());
    // A disabled field belongs to a criterion that is off: its text is ignored, so not checked.
    ui::setExitRule(this, [this] {
        if (!isEnabled() || holdsDateOrNothing()) return;
        ui::messages().warning(this, invalidDateWarning());
        throw ui::SilentAbort();
    });
}

QDate CampoData::date() const {
    return dataDigitada(text());
}

void CampoData::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(kFormato) : QString());
}

bool CampoData::isEmpty() const {
    QString digits = text();
    digits.remove(u'/');
    return digits.trimmed().isEmpty();
}

QString CampoData::invalidDateWarning() const {
    return QStringLiteral("Data inválida: %1").arg(displayText());
}

}  // namespace pallet_production
