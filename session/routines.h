// The shared one-statement database routines (DESIGN section 4): company name, logo and code, the
// server clock, a single-value lookup by key, the IN-list key table MORVA.CLAUSULA_IN and the
// host's session parameter rows. Each runs on its own query on the alias Data_Base and releases
// it before returning, also when the statement fails.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

namespace session {

// The company's name with a to z upper-cased; "<Todas>" for a code of 0 or less, without a
// statement; empty text for an unknown code.
QString NomeEmpresa(double codigo_empresa);

// The logo of the session's current company, or a null image; never raises an error.
QImage LogotipoEmpresa();

// The first column of the first row of "SELECT campo FROM tabela WHERE campoChave = :1" (with
// "AND (filtro)" when filtro is not empty), the key passed as text; null when no row matches.
// Table, column and filter come from the caller's code, never from user input.
QVariant BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                    const QString& filtro, const QVariant& chave);

// The session's current company, as an integer variant (0 when none is current).
QVariant EmpresaAtual();

// The server's clock.
QDateTime DataServidor();

// Removes every member of the list of that key.
void LimpaClausulaIn(int chave);

// Adds one member to the list of that key: numbers to NUMERO, dates to DATA, text to CARACTER;
// any other kind of value raises "Tipo de dado inválido!" before any statement.
void GravaClausulaIn(int chave, const QVariant& dado);

// The host's session parameter rows as NAME=VALUE lines (marker removed from the names), each
// followed by a line break, in N_VALUE order; the rows are deleted once read.
QString LeParametrosSessao();

// A value as the routines pass it in a text parameter: numbers with the regional decimal
// separator, dates in the library's date format (with the time unless it is midnight).
QString variantText(const QVariant& value);

}  // namespace session
