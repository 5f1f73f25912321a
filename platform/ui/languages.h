// The language dispatcher and the translations that follow it (DESIGN section 5). Languages are
// numbered 1 Portuguese, 2 Spanish, 3 English. Qt's own texts (standard buttons, the print and
// file dialogs, the edit fields' context menus) follow through Qt's translation of the language,
// and the library's texts written through Qt's translation functions (tr,
// QCoreApplication::translate) through its own catalogues; a window sets its texts again on the
// QEvent::LanguageChange Qt sends it when the translations change.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QTranslator;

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
    // Tells every follower (languageChanged); a number outside 1 to 3 stands for Portuguese.
    void setActiveLanguage(int language);

  signals:
    void languageChanged(int language);

  private:
    int active_ = Portuguese;
};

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
