// The localizer of the controls' built-in texts (DESIGN section 5), loaded from a translation
// file. The file is text in UTF-8: each "[language]" line opens a language, in file order, and
// each "built-in text=translation" line under it gives one translation. A built-in text is the
// English text as Qt writes it in its widgets, mnemonic included ("Cancel", "&Copy", "Select
// All"). While active, the selected language's entries replace those texts in every widget of the
// application; for a text without an entry, and while inactive, the built-in text stays.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace ui {

class Localizer {
  public:
    Localizer();
    ~Localizer();
    Localizer(const Localizer&) = delete;
    Localizer& operator=(const Localizer&) = delete;

    // Reads the file; throws std::runtime_error naming the file when it cannot be read.
    void load(const QString& path);
    // The languages of the file, in file order.
    QStringList languages() const;
    // Selects a language by index from 0; an index past the last language selects the last one.
    void selectLanguage(int index);
    // Activating puts the entries before the widgets' built-in texts, and before any translation
    // of Qt's installed earlier.
    void setActive(bool active);
    bool active() const { return active_; }
    // Puts the entries back before a translation of Qt's installed after the activation.
    void keepInFront();
    QString text(const QString& builtIn) const;

  private:
    class Translator;
    struct Language {
        QString name;
        QHash<QString, QString> texts;
    };
    // The selected language's translation of a built-in text; empty when it has none.
    QString entry(const QString& builtIn) const;

    std::vector<Language> languages_;
    int selected_ = -1;
    bool active_ = false;
    std::unique_ptr<Translator> translator_;
};

}  // namespace ui
