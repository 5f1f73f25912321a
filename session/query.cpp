// The query contract over platform/db sessions (DESIGN section 4).
#include "session/query.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>
#include <stdexcept>

#include "platform/db/session.h"
#include "platform/ui/regional_format.h"
#include "session/database.h"

namespace session {
namespace {

std::runtime_error fieldError(const QString& what) {
    return std::runtime_error(what.toStdString());
}

}  // namespace

// Takes the clock fields as they stand, without converting the time zone, and drops fractions of a
// second: 14:30:15.900 becomes 14:30:15.
db::DateTime toDbDateTime(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

// UTC serves as a zone without daylight saving: in local time, an hour skipped by a clock change
// would not come back as stored.
QDateTime fromDbDateTime(const db::DateTime& value) {
    return {QDate(value.year, value.month, value.day),
            QTime(value.hour, value.minute, value.second), Qt::UTC};
}

QString Field::asText() const {
    switch (value_.kind()) {
        case db::Value::Kind::Null:
            return {};
        case db::Value::Kind::Integer:
        case db::Value::Kind::Real:
            // Integers pass through double as well, so they are exact only up to 2^53.
            return ui::formatRegionalNumber(value_.toDouble());
        case db::Value::Kind::Text:
            return QString::fromStdString(value_.asText());
        case db::Value::Kind::Date:
            return ui::formatDateTime(fromDbDateTime(value_.asDate()));
        case db::Value::Kind::Blob:
            return QString::fromUtf8(asBytes());
    }
    return {};
}

// Numbers are rounded, halves away from zero: 2.5 gives 3 and -2.5 gives -3. Null gives 0. Text
// must be a whole number once trimmed: " 42 " gives 42, while "2.5" throws.
qint64 Field::asInteger() const {
    if (value_.isNumber()) return std::llround(value_.toDouble());
    if (value_.isNull()) return 0;
    bool ok = false;
    const qint64 result = asText().trimmed().toLongLong(&ok);
    if (!ok)
        throw fieldError(
            QCoreApplication::translate("session::Query", "'%1' não é um valor inteiro válido")
                .arg(asText()));
    return result;
}

// Text is read by the rules of the default locale, so "1,5" is 1.5 where the comma is the decimal
// sign. Null gives 0, which the caller cannot tell from a stored zero.
double Field::asFloat() const {
    if (value_.isNumber()) return value_.toDouble();
    if (value_.isNull()) return 0;
    bool ok = false;
    const double result = QLocale().toDouble(asText().trimmed(), &ok);
    if (!ok)
        throw fieldError(
            QCoreApplication::translate("session::Query", "'%1' não é um valor numérico válido")
                .arg(asText()));
    return result;
}

// Text that looks like a date is not parsed: anything but a date value, null included, gives an
// invalid QDateTime.
QDateTime Field::asDateTime() const {
    if (value_.kind() != db::Value::Kind::Date) return {};
    return fromDbDateTime(value_.asDate());
}

// Null stays an invalid QVariant here, unlike the 0 of asInteger and asFloat. Integer columns
// arrive as double too.
QVariant Field::asVariant() const {
    switch (value_.kind()) {
        case db::Value::Kind::Null:
            return {};
        case db::Value::Kind::Integer:
        case db::Value::Kind::Real:
            return value_.toDouble();
        case db::Value::Kind::Text:
            return QString::fromStdString(value_.asText());
        case db::Value::Kind::Date:
            return asDateTime();
        case db::Value::Kind::Blob:
            return asBytes();
    }
    return {};
}

// Returns a copy, so the bytes outlive the field. Text gives its stored bytes; null, numbers and
// dates give an empty array.
QByteArray Field::asBytes() const {
    if (value_.kind() == db::Value::Kind::Text) return QByteArray::fromStdString(value_.asText());
    if (value_.kind() != db::Value::Kind::Blob) return {};
    const db::Blob& bytes = value_.asBlob();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

Query::Query(QString databaseName) : databaseName_(std::move(databaseName)) {}

// The Database keeps plain pointers to its open queries; closing here removes this one before it
// dangles.
Query::~Query() {
    close();
}

void Query::addLine(const QString& line) {
    close();
    lines_ << line;
}

// Closes the cursor, whose rows belong to the old text. Parameters already set are kept, so a
// query reused for another statement still carries them.
void Query::setSql(const QStringList& lines) {
    close();
    lines_ = lines;
}

void Query::clearSql() {
    close();
    lines_.clear();
}

void Query::setText(const QString& name, const QString& value) {
    params_.set(name.toStdString(), value.toStdString());
}

void Query::setInteger(const QString& name, qint64 value) {
    params_.set(name.toStdString(), static_cast<std::int64_t>(value));
}

void Query::setFloat(const QString& name, double value) {
    // An infinity or NaN is no number a statement can use: refused here, with its name, instead of
    // failing somewhere inside the statement.
    if (!std::isfinite(value)) {
        throw std::invalid_argument(
            QCoreApplication::translate(
                "session::Query",
                "O parâmetro %1 recebeu um valor que não é um número finito (%2).")
                .arg(name, QString::number(value))
                .toStdString());
    }
    params_.set(name.toStdString(), value);
}

// A date alone means midnight at its start, so as an upper limit it leaves out the rest of that
// day.
void Query::setDate(const QString& name, const QDate& value) {
    setDateTime(name, QDateTime(value, QTime(0, 0)));
}

void Query::setDateTime(const QString& name, const QDateTime& value) {
    params_.set(name.toStdString(), toDbDateTime(value));
}

// Looked up at each open or execute, so a query may be created before the connection of its alias
// exists.
Database& Query::database() const {
    Database* database = Database::byAlias(databaseName_);
    if (!database) {
        throw std::runtime_error(QCoreApplication::translate(
                                     "session::Query", "Alias de banco de dados desconhecido: %1")
                                     .arg(databaseName_)
                                     .toStdString());
    }
    return *database;
}

// Closing first keeps this query's old rows from counting as a running statement in
// beforeStatement, which would skip the check for a lost connection. The query registers only
// after the statement succeeded, so a failed one leaves it closed.
void Query::open() {
    close();
    Database& db = database();
    db.beforeStatement();
    cursor_ = db.session().query(text().toStdString(), params_);
    openOn_ = &db;
    db.opened(this);
    rowIndex_ = 0;
    // The first row is fetched at once. empty_ keeps this first answer, while eof_ also turns true
    // later, when the rows run out.
    eof_ = !cursor_->next();
    empty_ = eof_;
    if (!eof_) readRow();
}

void Query::execute() {
    close();
    Database& db = database();
    db.beforeStatement();
    db.session().execute(text().toStdString(), params_);
}

// May be called repeatedly. Leaving the Database's set is what ends the loop in Database::close,
// which closes the queries before it ends its session. Text, parameters and labels stay, so the
// query can be opened again.
void Query::close() {
    if (openOn_) openOn_->closed(this);
    openOn_ = nullptr;
    cursor_.reset();
    row_.clear();
    eof_ = true;
    empty_ = true;
}

void Query::readRow() {
    const int count = static_cast<int>(cursor_->columns().size());
    row_.clear();
    for (int i = 0; i < count; ++i) row_.push_back(cursor_->value(i));
}

void Query::next() {
    if (eof_) return;
    if (!cursor_->next()) {
        // row_ is not cleared, so after the last row field() still returns that row's values;
        // loops must test eof.
        eof_ = true;
        return;
    }
    ++rowIndex_;
    readRow();
}

// Still on the first row, nothing to do; once the rows have been walked to the end, even a
// single one, the statement runs again: its cursor, stepped past the end, would start over on
// its own and hand the rows out twice.
void Query::first() {
    // After two calls of next() that found rows, rowIndex_ is 2 and the statement runs again,
    // possibly with different data. A closed query or an empty result also runs it.
    if (active() && rowIndex_ == 0 && !eof_) return;
    open();
}

int Query::fieldCount() const {
    return cursor_ ? static_cast<int>(cursor_->columns().size()) : 0;
}

QString Query::fieldName(int index) const {
    if (index < 0 || index >= fieldCount()) {
        throw std::out_of_range("Field index out of range");
    }
    return QString::fromStdString(cursor_->columns()[index].name);
}

db::OraType Query::fieldType(int index) const {
    fieldName(index);  // the range check
    return cursor_->columns()[index].type;
}

QString Query::displayLabel(int index) const {
    const QString name = fieldName(index);
    for (const auto& [field, title] : displayLabels_) {
        if (field.compare(name, Qt::CaseInsensitive) == 0) return title;
    }
    return name;
}

// Titles are kept by field name, apart from the cursor, so they can be set before opening and
// survive a reopening. The name is not checked against the columns.
void Query::setDisplayLabel(const QString& fieldName, const QString& title) {
    for (auto& [field, existing] : displayLabels_) {
        if (field.compare(fieldName, Qt::CaseInsensitive) == 0) {
            existing = title;
            return;
        }
    }
    displayLabels_.emplace_back(fieldName, title);
}

// Of two columns whose names differ only in case, the first wins. A closed query has no columns,
// so every name is reported as not found.
Field Query::field(const QString& name) const {
    for (int i = 0; i < fieldCount(); ++i) {
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0) return field(i);
    }
    throw fieldError(
        QCoreApplication::translate("session::Query", "Campo '%1' não encontrado").arg(name));
}

Field Query::field(int index) const {
    if (index < 0 || index >= fieldCount()) {
        throw std::out_of_range("Field index out of range");
    }
    // An open query without rows has columns but no values: its fields read as null, so asInteger
    // gives 0 and asText a null text.
    if (row_.empty()) return Field(db::Value());
    return Field(row_[index]);
}

}  // namespace session
