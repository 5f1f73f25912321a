// Reading the translation file of the controls' built-in texts (DESIGN section 5).
#include "platform/ui/localizer.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <stdexcept>

namespace ui {

void Localizer::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo de tradução \"%1\": %2")
                .arg(path, file.errorString())
                .toStdString());
    }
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
    selected_ = std::min(index, static_cast<int>(languages_.size()) - 1);
}

QString Localizer::text(const QString& builtIn) const {
    if (!active_ || selected_ < 0) return builtIn;
    return languages_[selected_].texts.value(builtIn, builtIn);
}

}  // namespace ui
