// A date field of the criteria panel (DESIGN section 5, controls).
#include "reports/pallet_production/campo_data.h"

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

}  // namespace pallet_production
