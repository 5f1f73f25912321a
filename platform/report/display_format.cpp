// Display formats of data texts and totals (DESIGN section 6, layout model).
#include "platform/report/display_format.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

namespace report {

namespace {

// Turns a value into report text by choosing one of three paths: a default look for an empty
// format, a date pattern, or a numeric pattern. The date test comes before the numeric one, so the
// format decides the path before the value's type does. Numeric patterns are parsed into a
// section, the magnitude is written under it, and the sign is added last. Text that cannot be read
// as the format asks prints unchanged, and a null value prints as nothing.
bool isNumberPatternChar(QChar c) {
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

// One section of a numeric pattern: literal text around the number and how the number looks.
struct NumberSection {
    QString prefix;
    QString suffix;
    bool thousands = false;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Only commas and what follows the point matter; the number of digits before it is ignored.
// "#,0.0##" gives thousands, at least 1 and at most 3 decimals; "Total:,0" gives the prefix
// "Total:" and no decimals. A pattern without number characters becomes all prefix, with the
// rounded number after it.
NumberSection parseSection(const QString& pattern) {
    NumberSection s;
    qsizetype first = 0;
    while (first < pattern.size() && !isNumberPatternChar(pattern[first])) ++first;
    qsizetype last = pattern.size();
    while (last > first && !isNumberPatternChar(pattern[last - 1])) --last;
    s.prefix = pattern.left(first);
    s.suffix = pattern.mid(last);
    bool afterPoint = false;
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = pattern[i];
        if (c == u'.') afterPoint = true;
        if (c == u',') s.thousands = true;
        if (!afterPoint) continue;
        if (c == u'0') ++s.minDecimals;
        if (c == u'0' || c == u'#') ++s.maxDecimals;
    }
    return s;
}

QString digits(double magnitude, const NumberSection& s, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(s.thousands ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    // Written with the most decimals allowed, then optional zeros are trimmed: 2.5 under "0.0##"
    // goes from "2.500" to "2.5".
    QString text = l.toString(magnitude, 'f', s.maxDecimals);
    if (s.maxDecimals == s.minDecimals) return text;
    // Past the check above there is at least one decimal, so the text has a point to find.
    const QChar point = locale.decimalPoint().front();
    const qsizetype pointAt = text.indexOf(point);
    qsizetype keep = text.size();
    while (keep > pointAt + 1 + s.minDecimals && text[keep - 1] == u'0') --keep;
    // No decimal is left, so the point goes too: 2 under "0.##" prints "2", not "2.".
    if (keep == pointAt + 1) --keep;
    return text.left(keep);
}

QString plainNumber(double value, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3 with a point
    // locale.
    return l.toString(value, 'g', 15);
}

// One d, y or h anywhere is enough, even in literal text, so the prefix or suffix of a numeric
// pattern must not contain these letters. A pattern of only m, n or s is not taken as a date.
bool isDatePattern(const QString& format) {
    for (QChar c : format) {
        const QChar lower = c.toLower();
        if (lower == u'd' || lower == u'y' || lower == u'h') return true;
    }
    return false;
}

// The width is a minimum and never cuts: 5 at width 2 gives "05", 12 at width 1 gives "12".
QString padded(int value, qsizetype width) {
    return QStringLiteral("%1").arg(value, static_cast<int>(width), 10, QLatin1Char('0'));
}

// Day/month/year patterns: d, m, y, h, n, s runs; "m" right after an hour run means minutes.
QString formatDateTime(const QDateTime& dt, const QString& format) {
    QString out;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c) ++run;
        i += run;
        if (c == u'd') {
            out += padded(dt.date().day(), run);
        } else if (c == u'm' && lastWasHour) {
            out += padded(dt.time().minute(), run);
        } else if (c == u'm') {
            out += padded(dt.date().month(), run);
        } else if (c == u'y') {
            // One or two letters give the last two digits of the year, three or more give four:
            // 2024 prints as "24" or "2024".
            out += run <= 2 ? padded(dt.date().year() % 100, 2) : padded(dt.date().year(), 4);
        } else if (c == u'h') {
            out += padded(dt.time().hour(), run);
        } else if (c == u'n') {
            out += padded(dt.time().minute(), run);
        } else if (c == u's') {
            out += padded(dt.time().second(), run);
        } else {
            out += format.mid(i - run, run);
            // Skips the reset below, so the colon in "hh:mm" does not make the minutes a month. 5
            // March 14:07 under "dd/mm hh:mm" gives "05/03 14:07".
            continue;
        }
        lastWasHour = c == u'h';
    }
    return out;
}

QDateTime toDateTime(const QVariant& value) {
    // A plain date becomes midnight, which formatUnformatted takes as having no time to print.
    if (value.metaType().id() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime();
    const QString text = value.toString();
    QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt;
}

QString formatUnformatted(const QVariant& value, const QLocale& locale) {
    if (isNumeric(value)) return plainNumber(value.toDouble(), locale);
    const int type = value.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        const QDateTime dt = toDateTime(value);
        const bool midnight = dt.time() == QTime(0, 0);
        return formatDateTime(
            dt, midnight ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    }
    return value.toString();
}

}  // namespace

// Looks at the stored type only, so the text "12" is not numeric here; formatValue tries to
// convert such text itself.
bool isNumeric(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

QString formatNumberByPattern(double value, const QString& format, const QLocale& locale) {
    if (format.isEmpty()) return plainNumber(value, locale);
    const QStringList sections = format.split(u';');
    const bool negative = value < 0;
    // The second section carries its own sign: -5 under "0;-0" takes the prefix "-" and the body
    // "5". Without one, the first section is used and a minus is added below.
    const bool ownNegative = negative && sections.size() > 1;
    const NumberSection s = parseSection(sections[ownNegative ? 1 : 0]);
    QString body = digits(std::fabs(value), s, locale);
    // True when the body holds nothing but zeros and separators, so that -0.0004 under "0.000"
    // prints "0.000" rather than "-0.000".
    const bool roundsToZero = body.count(QChar(u'0')) + body.count(locale.decimalPoint()) +
                                  body.count(locale.groupSeparator()) ==
                              body.size();
    const QString sign =
        negative && !ownNegative && !roundsToZero ? QStringLiteral("-") : QString();
    return s.prefix + sign + body + s.suffix;
}

QString formatValue(const QVariant& value, const QString& format, const QLocale& locale) {
    if (!value.isValid() || value.isNull()) return QString();
    if (format.isEmpty()) return formatUnformatted(value, locale);
    if (isDatePattern(format)) {
        const QDateTime dt = toDateTime(value);
        return dt.isValid() ? formatDateTime(dt, format) : value.toString();
    }
    if (isNumeric(value)) return formatNumberByPattern(value.toDouble(), format, locale);
    bool ok = false;
    // Reads the text with a decimal point whatever `locale` is; only the output follows the
    // locale.
    const double number = value.toString().toDouble(&ok);
    return ok ? formatNumberByPattern(number, format, locale) : value.toString();
}

}  // namespace report
