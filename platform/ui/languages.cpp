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
    if (!QCoreApplication::instance()) return;
    for (QTranslator* translator : {installed_.get(), own_.get()})
        if (translator) QCoreApplication::removeTranslator(translator);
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

QString QtTranslation::ownCatalogue(int language) {
    switch (language) {
        case LanguageDispatcher::Spanish:
            return QStringLiteral(":/translations/palletreport_es.qm");
        case LanguageDispatcher::English:
            return QStringLiteral(":/translations/palletreport_en.qm");
        default:
            return QString();
    }
}

namespace {

// Replaces the translator in `slot` with one loaded from file (in folder, or a resource path
// when folder is empty); an empty name or a file that does not load leaves the slot empty.
void replaceTranslator(std::unique_ptr<QTranslator>& slot, const QString& name,
                       const QString& folder) {
    auto next = std::make_unique<QTranslator>();
    const bool found = !name.isEmpty() && next->load(name, folder);
    if (slot) QCoreApplication::removeTranslator(slot.get());
    slot = found ? std::move(next) : nullptr;
    if (slot) QCoreApplication::installTranslator(slot.get());
}

}  // namespace

void QtTranslation::setLanguage(int language) {
    if (!QCoreApplication::instance()) return;
    replaceTranslator(installed_, catalogue(language),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    replaceTranslator(own_, ownCatalogue(language), QString());
}

}  // namespace ui
