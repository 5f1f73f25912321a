// The language dispatcher and the application's translations (DESIGN section 5).
#include "platform/ui/languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

void LanguageDispatcher::setActiveLanguage(int language) {
    // Stored before the signal, so a slot that reads activeLanguage() sees the new number.
    active_ = language;
    emit languageChanged(language);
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
