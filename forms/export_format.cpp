// The forms a data export gives its values (DESIGN section 2, forms/).
#include "forms/export_format.h"

#include <pwd.h>
#include <unistd.h>

#include "platform/db/session.h"
#include "platform/xlsx/workbook_stream.h"
#include "session/database.h"

namespace forms {

namespace {

bool hasAny(const QString& format, QLatin1StringView letters) {
    for (const QChar c : format) {
        if (letters.contains(c.toLower())) return true;
    }
    return false;
}

}  // namespace

QString exportDateText(const QDateTime& value, DateShape shape) {
    return value.toString(shape == DateShape::Date ? QStringLiteral("dd/MM/yyyy")
                                                   : QStringLiteral("dd/MM/yyyy HH:mm"));
}

DateShape dateShapeOf(const QDateTime& value) {
    return value.time() == QTime(0, 0) ? DateShape::Date : DateShape::DateTime;
}

std::optional<DateShape> dateShapeOfFormat(const QString& displayFormat) {
    // The letters of a date pattern (display_format.h): d, m, y for the day, h and n for the time.
    if (!hasAny(displayFormat, QLatin1StringView("dyh"))) return std::nullopt;
    return hasAny(displayFormat, QLatin1StringView("hn")) ? DateShape::DateTime : DateShape::Date;
}

std::string_view workbookDateFormat(DateShape shape) {
    return shape == DateShape::Date ? xlsx::kDateFormat : xlsx::kDateTimeFormat;
}

double workbookDateWidth(DateShape shape) {
    // "dd/mm/yyyy" or "dd/mm/yyyy hh:mm", and a character to spare.
    return shape == DateShape::Date ? 11 : 17;
}

std::string workbookNumberFormat(const QString& displayFormat) {
    if (displayFormat.isEmpty() || dateShapeOfFormat(displayFormat)) return {};
    // The first section, for positive numbers; a negative number takes the minus sign of the
    // general rule, as the second section of the report's patterns also writes it.
    const QString section = displayFormat.section(u';', 0, 0);
    bool thousands = false;
    bool afterPoint = false;
    int fixed = 0;
    int optional = 0;
    bool digits = false;
    for (const QChar c : section) {
        if (c == u',') thousands = true;
        if (c == u'.') afterPoint = true;
        if (c == u'0' || c == u'#') digits = true;
        if (!afterPoint) continue;
        if (c == u'0') ++fixed;
        if (c == u'#') ++optional;
    }
    if (!digits) return {};
    std::string format = thousands ? "#,##0" : "0";
    if (fixed + optional > 0) format += '.' + std::string(fixed, '0') + std::string(optional, '#');
    return format;
}

std::optional<QDateTime> dateValue(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return value.toDateTime();
        case QMetaType::QDate:
            return value.toDate().startOfDay(Qt::UTC);
        default:
            return std::nullopt;
    }
}

QString exportAuthor() {
    session::Database* dataBase = session::Database::byAlias(QStringLiteral("Data_Base"));
    if (dataBase && dataBase->connected())
        return QString::fromStdString(dataBase->session().user());
    if (const passwd* user = getpwuid(geteuid())) return QString::fromLocal8Bit(user->pw_name);
    return {};
}

}  // namespace forms
