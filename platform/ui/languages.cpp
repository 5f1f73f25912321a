// The language dispatcher and the application of text tables to forms (DESIGN section 5).
#include "platform/ui/languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QVariant>
#include <QWidget>

namespace ui {

void applyTexts(QWidget* form, const TextTable& table, int language) {
    if (!form) return;
    for (const auto& text : table) {
        QObject* target =
            text.objectName.isEmpty() ? form : form->findChild<QObject*>(text.objectName);
        if (target) target->setProperty(text.property.constData(), text.in(language));
    }
}

void LanguageDispatcher::setActiveLanguage(int language) {
    active_ = language;
    emit languageChanged(language);
}

const QString& TranslatedText::in(int language) const {
    switch (language) {
        case LanguageDispatcher::Spanish:
            return spanish;
        case LanguageDispatcher::English:
            return english;
        default:
            return portuguese;
    }
}

void followLanguage(QWidget* form, LanguageDispatcher& dispatcher, TextTable table) {
    applyTexts(form, table, dispatcher.activeLanguage());
    QObject::connect(
        &dispatcher, &LanguageDispatcher::languageChanged, form,
        [form, table = std::move(table)](int language) { applyTexts(form, table, language); });
}

QtTranslation::QtTranslation() = default;

QtTranslation::~QtTranslation() {
    if (installed_ && QCoreApplication::instance())
        QCoreApplication::removeTranslator(installed_.get());
}

QString QtTranslation::catalogue(int language) {
    switch (language) {
        case LanguageDispatcher::Spanish:
            return QStringLiteral("qtbase_es");
        case LanguageDispatcher::English:
            return QString();
        default:
            return QStringLiteral("qtbase_pt_BR");
    }
}

void QtTranslation::setLanguage(int language) {
    auto next = std::make_unique<QTranslator>();
    const QString name = catalogue(language);
    const bool found =
        !name.isEmpty() && next->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!QCoreApplication::instance()) return;
    if (installed_) QCoreApplication::removeTranslator(installed_.get());
    installed_ = found ? std::move(next) : nullptr;
    if (installed_) QCoreApplication::installTranslator(installed_.get());
}

}  // namespace ui
