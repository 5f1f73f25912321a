// Reading the translation file of the controls' built-in texts and applying it to the widgets
// through a translator on the application (DESIGN section 5).
#include "platform/ui/localizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTranslator>
#include <algorithm>
#include <stdexcept>

namespace ui {

// Qt asks every installed translator, latest first, for each built-in text a widget shows; this
// one answers with the localizer's entries and passes on the rest.
class Localizer::Translator final : public QTranslator {
  public:
    // Holds the localizer by reference, not a copy, so answers follow each later load and
    // selectLanguage. The localizer owns this object and cannot be copied, so the reference stays
    // valid.
    explicit Translator(const Localizer& localizer) : localizer_(localizer) {}

    // Ignores the context and disambiguation, so one entry serves every widget showing that
    // English text. A null string tells Qt to ask the next translator.
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        return localizer_.entry(QString::fromUtf8(sourceText));
    }
    // QTranslator reports itself empty unless a catalogue was loaded into it, and Qt sends no
    // LanguageChange on installing an empty one.
    bool isEmpty() const override { return false; }

  private:
    const Localizer& localizer_;
};

Localizer::Localizer() : translator_(std::make_unique<Translator>(*this)) {}

Localizer::~Localizer() {
    // Taken off the application while the localizer's members still exist.
    setActive(false);
}

void Localizer::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error(
            QCoreApplication::translate("ui::Localizer",
                                        "Não foi possível ler o arquivo de tradução \"%1\": %2")
                .arg(path, file.errorString())
                .toStdString());
    }
    // Cleared only once the file is open, so a failed load keeps the previous languages and
    // selection.
    languages_.clear();
    selected_ = -1;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages_.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const auto equals = line.indexOf(u'=');
        // Skips lines without '=', with nothing before it, or ahead of the first "[language]". The
        // first '=' splits: "a=b=c" maps "a" to "b=c".
        if (equals <= 0 || languages_.empty()) continue;
        languages_.back().texts.insert(line.left(equals), line.mid(equals + 1));
    }
}

QStringList Localizer::languages() const {
    QStringList names;
    for (const auto& language : languages_) names << language.name;
    return names;
}

void Localizer::selectLanguage(int index) {
    // With three languages, 7 becomes 2; with none loaded the result is -1, which entry() treats
    // as no selection.
    selected_ = std::min(index, static_cast<int>(languages_.size()) - 1);
}

void Localizer::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!QCoreApplication::instance()) return;
    if (active_) {
        QCoreApplication::installTranslator(translator_.get());
    } else {
        QCoreApplication::removeTranslator(translator_.get());
    }
}

void Localizer::keepInFront() {
    if (!active_ || !QCoreApplication::instance()) return;
    // Qt asks the latest installed translator first, so reinstalling moves this one to the front.
    QCoreApplication::removeTranslator(translator_.get());
    QCoreApplication::installTranslator(translator_.get());
}

QString Localizer::entry(const QString& builtIn) const {
    if (!active_ || selected_ < 0) return QString();
    return languages_[selected_].texts.value(builtIn);
}

QString Localizer::text(const QString& builtIn) const {
    const QString translated = entry(builtIn);
    return translated.isEmpty() ? builtIn : translated;
}

}  // namespace ui
