// The language dispatcher and the per-form text tables that translated forms follow (DESIGN
// section 5). Languages are numbered 1 Portuguese, 2 Spanish, 3 English; a form attached to the
// dispatcher shows its table's texts in the active language at once and after every switch.
// Qt's own texts (standard buttons, the print and file dialogs, the edit fields' context menus)
// follow through Qt's translation of the language.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QTranslator;
class QWidget;

namespace ui {

class LanguageDispatcher : public QObject {
    Q_OBJECT
  public:
    enum Language {
        Portuguese = 1,
        Spanish = 2,
        English = 3,
    };

    int activeLanguage() const { return active_; }
    // Switches every attached form; a number outside 1 to 3 shows the Portuguese texts.
    void setActiveLanguage(int language);

  signals:
    void languageChanged(int language);

  private:
    int active_ = Portuguese;
};

// One translated text: the object (by objectName, empty for the form itself), the property
// that shows it, and its text in each language.
struct TranslatedText {
    QString objectName;
    QByteArray property;
    QString portuguese;
    QString spanish;
    QString english;

    const QString& in(int language) const;
};

using TextTable = std::vector<TranslatedText>;

// Applies the table to form in one language, once.
void applyTexts(QWidget* form, const TextTable& table, int language);

// Applies the table to form in the dispatcher's active language, and again at every switch,
// for as long as both live.
void followLanguage(QWidget* form, LanguageDispatcher& dispatcher, TextTable table);

// Qt's translation of its own texts, installed on the application: Brazilian Portuguese for 1,
// Spanish for 2, none for English (Qt's texts are English). One at a time: a new language
// replaces the translation installed before; destruction removes it.
class QtTranslation {
  public:
    QtTranslation();
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // Installs Qt's translation for the language number (outside 1 to 3: Portuguese). Without
    // Qt's translation files for it, Qt's texts stay English.
    void setLanguage(int language);
    // Qt's catalogue for a language number, as "qtbase_es"; empty for English.
    static QString catalogue(int language);

  private:
    std::unique_ptr<QTranslator> installed_;
};

}  // namespace ui
