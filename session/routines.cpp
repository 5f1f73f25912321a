// The shared one-statement database routines (DESIGN section 4).
#include "session/routines.h"

#include <QCoreApplication>
#include <stdexcept>

#include "platform/ui/regional_format.h"
#include "session/query.h"

namespace session {
namespace {

// Each routine here builds its own short-lived Query, adds SQL lines, binds named parameters, runs
// it and converts the result, so no state is shared between calls. Values that come as variants
// pass through two helpers that switch on the stored type: one picks the CLAUSULA_IN column, the
// other picks the parameter setter and falls back to variantText. Errors from a statement reach
// the caller, except in the logo routine, which turns them into a null image. The session
// parameter routine is the only one that runs two statements, a read and then a delete of the same
// name pattern.
constexpr QLatin1StringView kSessionMarker{"*BDE*"};

// Only the 26 unaccented letters change; an accented one stays as it is, so "Frigorífico" becomes
// "FRIGORíFICO".
QString upperCaseAtoZ(QString text) {
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    }
    return text;
}

// The column of CLAUSULA_IN that a value of this kind goes to, or nothing for an invalid kind.
QString clausulaInColumn(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::UChar:
            return QStringLiteral("NUMERO ) ");
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return QStringLiteral("DATA )");
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return QStringLiteral("CARACTER ) ");
        default:
            return {};
    }
}

// Binds a value by its kind: numbers as numbers and dates as dates, so that nothing depends on
// the user's decimal separator ("2,5" is no number to the server); anything else as its text.
void bindValue(Query& q, const QString& name, const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::UChar:
            q.setInteger(name, value.toLongLong());
            return;
        case QMetaType::Float:
        case QMetaType::Double:
            q.setFloat(name, value.toDouble());
            return;
        case QMetaType::QDate:
            q.setDate(name, value.toDate());
            return;
        case QMetaType::QDateTime:
            q.setDateTime(name, value.toDateTime());
            return;
        default:
            q.setText(name, variantText(value));
    }
}

}  // namespace

QString variantText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::UChar:
            return QString::number(value.toLongLong());
        case QMetaType::Float:
        case QMetaType::Double:
            return ui::formatRegionalNumber(value.toDouble());
        case QMetaType::QDate:
            return ui::formatShortDate(value.toDate());
        case QMetaType::QDateTime:
            return ui::formatDateTime(value.toDateTime());
        case QMetaType::QByteArray:
            return QString::fromUtf8(value.toByteArray());
        default:
            return value.toString();
    }
}

QString NomeEmpresa(double codigo_empresa) {
    // The answer is given before any Query exists, so "all companies" needs no connection.
    if (codigo_empresa <= 0) return QStringLiteral("<Todas>");
    Query q;
    q.addLine(QStringLiteral(
        "select RAZAO_SOCIAL NOME from MORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.setFloat(QStringLiteral("empresa"), codigo_empresa);
    q.open();
    // With no matching row the field reads as null, so no separate test for an empty result is
    // needed.
    return upperCaseAtoZ(q.field(QStringLiteral("NOME")).asText());
}

QImage LogotipoEmpresa() {
    // The try block covers the connection, the statement and the decoding alike.
    try {
        Query q;
        q.addLine(QStringLiteral("SELECT LOGOTIPO FROM MORVA_FIS.EMPRESA"));
        q.addLine(QStringLiteral(" WHERE CODIGO_EMPRESA = MORVA.PKG_MORVA.GET_EMPRESA"));
        q.open();
        if (q.isEmpty() || q.field(QStringLiteral("LOGOTIPO")).isNull()) return {};
        return QImage::fromData(q.field(QStringLiteral("LOGOTIPO")).asBytes(), "BMP");
    } catch (...) {
        return {};
    }
}

QVariant BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                    const QString& filtro, const QVariant& chave) {
    Query q;
    q.addLine(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela +
              QStringLiteral(" WHERE ") + campoChave + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside the filter from escaping the key condition: "A = 1 OR B =
    // 2" is added as "AND (A = 1 OR B = 2)".
    if (!filtro.isEmpty()) q.addLine(QStringLiteral("AND (") + filtro + QStringLiteral(")"));
    bindValue(q, QStringLiteral("1"), chave);
    q.open();
    // A missing row and a null column both come back as an invalid variant, so the caller cannot
    // tell them apart.
    if (q.isEmpty()) return {};
    return q.field(0).asVariant();
}

QVariant EmpresaAtual() {
    Query q;
    q.addLine(QStringLiteral("select MORVA.PKG_MORVA.Get_Empresa EMPRESA from dual"));
    q.open();
    // The cast makes the variant an Int, a kind that bindValue binds as a number and
    // clausulaInColumn accepts; a qint64 would make it a LongLong, which neither lists. A null
    // company reads as 0.
    return static_cast<int>(q.field(QStringLiteral("EMPRESA")).asInteger());
}

QDateTime DataServidor() {
    Query q;
    q.addLine(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.open();
    // The value carries the server's clock reading with a fixed UTC offset, so it must not be
    // converted to local time.
    QDateTime server = q.field(QStringLiteral("Data")).asDateTime();
    q.close();
    return server;
}

void LimpaClausulaIn(int chave) {
    Query q;
    q.addLine(QStringLiteral("DELETE MORVA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.setInteger(QStringLiteral("Chave"), chave);
    q.execute();
}

// Each call inserts one row and removes nothing; a list that must start empty needs
// LimpaClausulaIn first with the same key.
void GravaClausulaIn(int chave, const QVariant& dado) {
    const QString column = clausulaInColumn(dado);
    if (column.isEmpty())
        throw std::runtime_error(
            QCoreApplication::translate("session::Routines", "Tipo de dado inválido!")
                .toStdString());
    Query q;
    // For an integer the lines join into "INSERT INTO MORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES
    // ( :CHAVE , :DADOS )", with line breaks between the three parts.
    q.addLine(QStringLiteral("INSERT INTO MORVA.CLAUSULA_IN ( CHAVE , "));
    q.addLine(column);
    q.addLine(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.setInteger(QStringLiteral("CHAVE"), chave);
    bindValue(q, QStringLiteral("DADOS"), dado);
    q.execute();
}

QString LeParametrosSessao() {
    Query q;
    q.addLine(QStringLiteral(
        "select * from morva.morva_session where name like '*BDE*%' order by n_value"));
    q.open();
    QString lines;
    // The query already stands on the first row after open, so the loop reads before it advances;
    // with no rows it is skipped and the result is empty text.
    for (; !q.eof(); q.next()) {
        QString name = q.field(QStringLiteral("name")).asText();
        // A row named "*BDE*X" with value "1" becomes the line "X=1".
        name.remove(kSessionMarker, Qt::CaseSensitive);
        lines += name + u'=' + q.field(QStringLiteral("c_value")).asText() + u'\n';
    }
    // Changing the statement closes the finished read, which is why the rows are gathered into
    // text first. A read that throws never reaches the delete, so the rows stay.
    q.setSql({QStringLiteral("delete morva.morva_session where name like '*BDE*%'")});
    q.execute();
    return lines;
}

}  // namespace session
