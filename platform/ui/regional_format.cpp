// The library's date and number texts (DESIGN sections 4 and 5).
#include "platform/ui/regional_format.h"

#include <QLocale>
#include <optional>

namespace ui {
namespace {

// The Qt pattern of the library's short date format; the regional one until it is set.
std::optional<QString>& shortDatePattern() {
    static std::optional<QString> pattern;
    return pattern;
}

QChar regionalDateSeparator() {
    const QString regional = QLocale().dateFormat(QLocale::ShortFormat);
    for (QChar c : regional) {
        if (!c.isLetter()) return c;
    }
    return u'/';
}

}  // namespace

void setShortDateFormat(const QString& pattern) {
    QString qtPattern = pattern;
    qtPattern.replace(u'm', u'M');
    shortDatePattern() = qtPattern;
}

QString formatShortDate(const QDate& date) {
    if (!shortDatePattern()) return QLocale().toString(date, QLocale::ShortFormat);
    QString pattern = *shortDatePattern();
    pattern.replace(u'/', regionalDateSeparator());
    return QLocale().toString(date, pattern);
}

QString formatDateTime(const QDateTime& dateTime) {
    const QString date = formatShortDate(dateTime.date());
    if (dateTime.time() == QTime(0, 0)) return date;
    return date + u' ' + dateTime.time().toString(QStringLiteral("hh:mm:ss"));
}

QString formatNumber(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

}  // namespace ui
