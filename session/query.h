// The query contract (DESIGN section 4): SQL held as lines, named parameters set as text,
// integer, floating point, date or date and time, opened or executed through the connection
// behind an alias (Data_Base unless told otherwise, case ignored), fields read by name (case
// ignored) or position, rows walked forward. Numbers read as floating point. A query closes
// itself when it ends, so a routine that creates one releases it on every path.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db/params.h"
#include "platform/db/value.h"

namespace db {
class Cursor;
}

namespace session {

class Database;

// One field of the current row. On an empty result every field reads as null.
class Field {
  public:
    explicit Field(db::Value value) : value_(std::move(value)) {}

    bool isNull() const { return value_.isNull(); }
    // Numbers with the regional decimal separator, dates in the library's date format.
    QString asText() const;
    // Numbers rounded to the nearest integer; text converted; null reads 0.
    qint64 asInteger() const;
    double asFloat() const;
    // A null or non-date field reads as an invalid date and time.
    QDateTime asDateTime() const;
    // Null as an invalid variant, numbers as double, text as QString, dates as QDateTime,
    // bytes as QByteArray.
    QVariant asVariant() const;
    QByteArray asBytes() const;

  private:
    db::Value value_;
};

class Query {
  public:
    explicit Query(QString databaseName = QStringLiteral("Data_Base"));
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // The statement is its lines joined by line breaks; changing it closes the query.
    void addLine(const QString& line);
    void setSql(const QStringList& lines);
    void clearSql();
    const QStringList& lines() const { return lines_; }
    QString text() const { return lines_.join(u'\n'); }

    // Parameters keep their values when the statement changes.
    void setText(const QString& name, const QString& value);
    void setInteger(const QString& name, qint64 value);
    // Throws std::invalid_argument for an infinity or NaN, leaving the parameter as it was.
    void setFloat(const QString& name, double value);
    void setDate(const QString& name, const QDate& value);
    void setDateTime(const QString& name, const QDateTime& value);
    // The values set, by name: those the statement runs with when it is opened.
    const db::Params& params() const { return params_; }

    // Runs a statement that returns rows; the query stands on the first row. A statement of its
    // own (no other query still reading, no action under way) first has the connection made again
    // after a failover (Database::Action). A statement that meets the end of its connection fails
    // with ORA-03113 and is not run again: it may have written.
    void open();
    // Runs a statement for its effect, as open does.
    void execute();
    void close();
    bool active() const { return cursor_ != nullptr; }

    bool eof() const { return eof_; }
    bool isEmpty() const { return empty_; }
    void next();
    // Back to the first row; runs the statement again when the query has moved past it.
    void first();

    int fieldCount() const;
    QString fieldName(int index) const;
    // The Oracle type the statement gives the field (Unknown for a bare NULL).
    db::OraType fieldType(int index) const;
    // The field's title: its name unless a title was set for that name (case ignored). Titles
    // stay with the query when its statement changes.
    QString displayLabel(int index) const;
    void setDisplayLabel(const QString& fieldName, const QString& title);
    Field field(const QString& name) const;
    Field field(int index) const;

  private:
    Database& database() const;
    void readRow();

    QString databaseName_;
    QStringList lines_;
    db::Params params_;
    std::vector<std::pair<QString, QString>> displayLabels_;  // field name, title
    Database* openOn_ = nullptr;
    std::unique_ptr<db::Cursor> cursor_;
    std::vector<db::Value> row_;
    int rowIndex_ = 0;
    bool eof_ = true;
    bool empty_ = true;
};

// The date and time conversions between Qt and the database. A database date is a wall-clock
// time of no time zone: it comes back as a date-time of fixed offset (UTC), which no local
// daylight-saving rule can shift (a midnight that the local clock skips stays midnight) and which
// costs no time-zone lookup per value. Going in, only the date and the clock reading count.
db::DateTime toDbDateTime(const QDateTime& value);
QDateTime fromDbDateTime(const db::DateTime& value);

}  // namespace session
