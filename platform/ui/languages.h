// The language dispatcher and the per-form text tables that translated forms follow (DESIGN
// section 5). Languages are numbered 1 Portuguese, 2 Spanish, 3 English; a form attached to the
// dispatcher shows its table's texts in the active language at once and after every switch.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <vector>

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

// Applies the table to form in the dispatcher's active language, and again at every switch,
// for as long as both live.
void followLanguage(QWidget* form, LanguageDispatcher& dispatcher, TextTable table);

}  // namespace ui
