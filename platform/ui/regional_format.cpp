// The library's date and number texts (DESIGN sections 4 and 5).
#include "platform/ui/regional_format.h"

#include <QLocale>
#include <QRegularExpression>
#include <optional>

namespace ui {
namespace {

// The Qt pattern of the library's short date format; the regional one until it is set.
std::optional<QString>& shortDatePattern() {
    static std::optional<QString> pattern;
    return pattern;
}

bool isUnconfigured(const QLocale& locale) {
    return locale.language() == QLocale::C;
}

}  // namespace

bool chooseRegionalLocale(const QString& name) {
    if (name.isEmpty()) {
        const QLocale system = QLocale::system();
        QLocale::setDefault(isUnconfigured(system) ? QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                   : system);
        return true;
    }
    if (name == u"C" || name == u"POSIX") {
        QLocale::setDefault(QLocale::c());
        return true;
    }
    // language[_TERRITORY][.codeset][@modifier], as the environment names locales; Qt alone
    // would read any text starting with a language code ("no_such_place" as Norwegian).
    static const QRegularExpression form(
        QStringLiteral("^([a-z]{2,3}(_[A-Z]{2})?)(\\.[A-Za-z0-9-]+)?(@[A-Za-z0-9]+)?$"));
    const QRegularExpressionMatch match = form.match(name);
    if (!match.hasMatch()) return false;
    const QLocale chosen(match.captured(1));
    if (isUnconfigured(chosen)) return false;
    QLocale::setDefault(chosen);
    return true;
}

void setShortDateFormat(const QString& pattern) {
    QString qtPattern = pattern;
    qtPattern.replace(u'm', u'M');
    shortDatePattern() = qtPattern;
}

QString formatShortDate(const QDate& date) {
    if (!shortDatePattern()) return QLocale().toString(date, QLocale::ShortFormat);
    return date.toString(*shortDatePattern());
}

QString formatDateTime(const QDateTime& dateTime) {
    const QString date = formatShortDate(dateTime.date());
    if (dateTime.time() == QTime(0, 0)) return date;
    return date + u' ' + dateTime.time().toString(QStringLiteral("hh:mm:ss"));
}

QString formatRegionalNumber(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

}  // namespace ui
