// The language dispatcher and the per-form text tables that translated forms follow (DESIGN
// section 5). Languages are numbered 1 Portuguese, 2 Spanish, 3 English; a form attached to the
// dispatcher shows its table's texts in the active language at once and after every switch.
// Qt's own texts (standard buttons, the print and file dialogs, the edit fields' context menus)
// follow through Qt's translation of the language, and the library's texts written through Qt's
// translation functions (tr, QCoreApplication::translate) through its own catalogues.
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

// The translations of the application, installed on it: Qt's own texts (Brazilian Portuguese
// for 1, Spanish for 2, none for English: Qt's texts are English) and the library's texts, whose
// source is Portuguese (the embedded catalogues palletreport_es and palletreport_en for 2 and 3,
// none for 1). One language at a time: a new language replaces the translations installed
// before; destruction removes them.
class QtTranslation {
  public:
    QtTranslation();
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // Installs the translations for the language number (outside 1 to 3: Portuguese). Without
    // Qt's translation files for it, Qt's texts stay English.
    void setLanguage(int language);
    // Qt's catalogue for a language number, as "qtbase_es"; empty for English.
    static QString catalogue(int language);
    // The library's catalogue for a language number, as ":/translations/palletreport_es.qm";
    // empty for Portuguese, the source language.
    static QString ownCatalogue(int language);

  private:
    std::unique_ptr<QTranslator> installed_;
    std::unique_ptr<QTranslator> own_;
};

}  // namespace ui
