// The description label of a code criterion and its accessible name (DESIGN section 4).
#include "reports/pallet_production/description_label.h"

#include <QAccessibleWidget>

namespace pallet_production {

namespace {

class DescriptionAccessible : public QAccessibleWidget {
  public:
    explicit DescriptionAccessible(DescriptionLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        return static_cast<const DescriptionLabel*>(widget())->accessibleText();
    }
};

QAccessibleInterface* descriptionAccessible(const QString& key, QObject* object) {
    if (key != QLatin1String(DescriptionLabel::staticMetaObject.className())) return nullptr;
    return new DescriptionAccessible(static_cast<DescriptionLabel*>(object));
}

// The factory is this code's: it leaves the accessibility framework when the code is unloaded
// (the library can be unloaded before the host's application ends).
class FactoryRegistration {
  public:
    FactoryRegistration() { QAccessible::installFactory(descriptionAccessible); }
    ~FactoryRegistration() { QAccessible::removeFactory(descriptionAccessible); }
    FactoryRegistration(const FactoryRegistration&) = delete;
    FactoryRegistration& operator=(const FactoryRegistration&) = delete;
};

}  // namespace

DescriptionLabel::DescriptionLabel(QWidget* parent) : QLabel(parent) {
    static const FactoryRegistration registration;
}

QString DescriptionLabel::accessibleText() const {
    const QString name = tr("Descrição de %1").arg(criterio_);
    return text().isEmpty() ? name : name + QStringLiteral(": ") + text();
}

}  // namespace pallet_production
