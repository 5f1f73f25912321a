// The localizer of the controls' built-in texts (DESIGN section 5), loaded from a translation
// file. The file is text in UTF-8: each "[language]" line opens a language, in file order, and
// each "built-in text=translation" line under it gives one translation. While inactive, or for a
// text the selected language does not translate, the built-in text stays.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace ui {

class Localizer {
  public:
    // Reads the file; throws std::runtime_error naming the file when it cannot be read.
    void load(const QString& path);
    // The languages of the file, in file order.
    QStringList languages() const;
    // Selects a language by index from 0; an index past the last language selects the last one.
    void selectLanguage(int index);
    void setActive(bool active) { active_ = active; }
    bool active() const { return active_; }
    QString text(const QString& builtIn) const;

  private:
    struct Language {
        QString name;
        QHash<QString, QString> texts;
    };
    std::vector<Language> languages_;
    int selected_ = -1;
    bool active_ = false;
};

}  // namespace ui
