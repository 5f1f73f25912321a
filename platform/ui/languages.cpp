// The language dispatcher and the application of text tables to forms (DESIGN section 5).
#include "platform/ui/languages.h"

#include <QVariant>
#include <QWidget>

namespace ui {
namespace {

void apply(QWidget* form, const TextTable& table, int language) {
    for (const auto& text : table) {
        QObject* target =
            text.objectName.isEmpty() ? form : form->findChild<QObject*>(text.objectName);
        if (target) target->setProperty(text.property.constData(), text.in(language));
    }
}

}  // namespace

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
    apply(form, table, dispatcher.activeLanguage());
    QObject::connect(
        &dispatcher, &LanguageDispatcher::languageChanged, form,
        [form, table = std::move(table)](int language) { apply(form, table, language); });
}

}  // namespace ui
