// The shared database routines on a real host database (session/, DESIGN section 4).
#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/ui/regional_format.h"
#include "session/database.h"
#include "session/query.h"
#include "session/routines.h"
#include "tests/session/host_database.h"

namespace {

// Exercises the shared routines, which take no connection argument and find the registered
// database themselves. SetUp therefore registers the host's session before each fixture test and
// fixes the short date format. Tests arrange rows through host, call a routine, then check its
// result or read the table back, with clausulaIn() doing so for the list members. Some tests
// change the default locale, which is shared by the process, so TearDown puts the system's back.
class RoutinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        database.adopt(&host.session());
        ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The members of a key of CLAUSULA_IN as "column:value" texts, in insertion order.
    QStringList clausulaIn(int chave) {
        session::Query q;
        q.addLine(
            QStringLiteral("select numero, to_char(data, 'DD/MM/YYYY HH24:MI:SS') data, caracter"));
        q.addLine(QStringLiteral("from morva.clausula_in where chave = :chave order by rowid"));
        q.setInteger(QStringLiteral("chave"), chave);
        QStringList members;
        for (q.open(); !q.eof(); q.next()) {
            // The three columns are checked separately, so a value written to two columns of one
            // row would show up as an extra member.
            if (!q.field(0).isNull()) members << "NUMERO:" + q.field(0).asText();
            if (!q.field(1).isNull()) members << "DATA:" + q.field(1).asText();
            if (!q.field(2).isNull()) members << "CARACTER:" + q.field(2).asText();
        }
        return members;
    }

    testing_support::HostDatabase host;
    session::Database database{QStringLiteral("Data_Base")};
};

TEST(RoutinesWithoutDatabaseTest, NomeEmpresaOfZeroOrLessNeedsNoStatement) {
    // This test uses no fixture, so no database is registered and a routine that tried to run a
    // statement would have no connection. The assertion makes sure of that before the calls.
    ASSERT_EQ(session::Database::byAlias("Data_Base"), nullptr);
    EXPECT_EQ(session::NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(session::NomeEmpresa(-3), "<Todas>");
}

TEST_F(RoutinesTest, NomeEmpresaUpperCasesOnlyThePlainLetters) {
    host.addEmpresa(1, QStringLiteral("frigorífico são joão ltda"));
    // Only a to z change: "são" becomes "SãO", with the accented letter left in lower case.
    EXPECT_EQ(session::NomeEmpresa(1), "FRIGORíFICO SãO JOãO LTDA");
    // A positive code with no row gives an empty text, unlike zero and below, which give
    // "<Todas>".
    EXPECT_EQ(session::NomeEmpresa(99), "");
}

// Encodes a 4 by 3 picture of one colour in memory. BMP loses no colour, so a test can compare
// size and pixel exactly after reading it back.
QByteArray bitmap(const QColor& color) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

TEST_F(RoutinesTest, LogotipoEmpresaReadsTheCurrentCompanysBitmap) {
    host.addEmpresa(1, QStringLiteral("Com logo"), bitmap(Qt::red));
    // Adding the company does not make it current, and the routine takes no code, so it depends on
    // this call.
    host.setCurrentEmpresa(1);
    const QImage logo = session::LogotipoEmpresa();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(4, 3));
    EXPECT_EQ(logo.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(RoutinesTest, LogotipoEmpresaReturnsNothingAndRaisesNothingOnAnyFailure) {
    host.addEmpresa(2, QStringLiteral("Sem logo"));
    host.addEmpresa(3, QStringLiteral("Logo estragado"), QByteArray("isto não é um bitmap"));
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // The order matters: the first case needs a session where no company has been set yet, and the
    // last closes the connection, after which no other case could run.
    for (const Case& c :
         {Case{"no company current", [] {}}, Case{"no logo", [&] { host.setCurrentEmpresa(2); }},
          Case{"not a bitmap", [&] { host.setCurrentEmpresa(3); }},
          Case{"no connection", [&] { database.close(); }}}) {
        c.arrange();
        // An exception leaving the routine would fail the test too, so each case checks both the
        // null image and the silence.
        EXPECT_TRUE(session::LogotipoEmpresa().isNull()) << c.what;
    }
}

TEST_F(RoutinesTest, BuscaCampoReturnsTheFirstRowsValueOrNull) {
    for (const char* row : {"(1, 10, 'Brasil')", "(2, 11, 'Brasil')", "(3, 20, 'Chile')"}) {
        host.session().execute(
            std::string("insert into morva_fis.pais (id_pais, codigo_pais, descricao) values ") +
            row);
    }
    // The table text carries its own alias, p, which the column names and the filter then use.
    const QString table = QStringLiteral("morva_fis.pais p");
    struct Case {
        QString campo, campoChave, filter;
        QVariant key;
        QVariant expected;
    };
    // Two rows share "Brasil": without a filter the first gives 10, and id_pais = 2 picks the
    // other, 11. In the case with OR, a filter added unbracketed after the key would let row 3
    // through and give 20 instead of null.
    for (const Case& c :
         {Case{"p.descricao", "p.codigo_pais", "", 20.0, "Chile"},
          Case{"p.descricao", "p.codigo_pais", "", 99.0, QVariant()},
          Case{"p.codigo_pais", "p.descricao", "", "Brasil", 10.0},
          Case{"p.codigo_pais", "p.descricao", "p.id_pais = 2", "Brasil", 11.0},
          // The filter is one clause: an OR inside it does not escape the key.
          Case{"p.codigo_pais", "p.descricao", "1 = 0 or p.id_pais = 3", "Brasil", QVariant()},
          Case{"p.codigo_pais", "p.descricao", "", "Peru", QVariant()}}) {
        SCOPED_TRACE((c.campoChave + " " + c.filter + " " + c.key.toString()).toStdString());
        EXPECT_EQ(session::BuscaCampo(table, c.campo, c.campoChave, c.filter, c.key), c.expected);
    }
}

TEST_F(RoutinesTest, BuscaCampoFindsAFractionalKeyUnderBrazilianSettings) {
    // The decimal separator is now a comma, so a key turned into text would read "2,5" and miss
    // the stored 2.5.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    host.session().execute(
        "insert into morva_fis.pais (id_pais, codigo_pais, descricao) values (1, 2.5, 'Meio')");
    EXPECT_EQ(session::BuscaCampo("morva_fis.pais p", "p.descricao", "p.codigo_pais", "", 2.5),
              QVariant("Meio"));
}

TEST_F(RoutinesTest, EmpresaAtualIsAnIntegerVariantAndZeroWhenNoneIsCurrent) {
    EXPECT_EQ(session::EmpresaAtual(), QVariant(0));
    host.addEmpresa(5, QStringLiteral("Cinco"));
    host.setCurrentEmpresa(5);
    const QVariant current = session::EmpresaAtual();
    // The type is checked on its own because variants holding equal numbers of different types
    // compare equal, so the next line would accept 5.0 as well.
    EXPECT_EQ(current.typeId(), QMetaType::Int);
    EXPECT_EQ(current, QVariant(5));
}

TEST_F(RoutinesTest, DataServidorIsTheServersClock) {
    // Ten days is far more than zones can differ, so a routine reading the local clock would give
    // about 0. The one-day margin on each side allows for the server and the local date falling on
    // different sides of midnight.
    host.session().setClockOffset(std::chrono::hours(24 * 10));
    const QDateTime server = session::DataServidor();
    const qint64 days = QDate::currentDate().daysTo(server.date());
    EXPECT_GE(days, 9);
    EXPECT_LE(days, 11);
}

// Under Brazilian settings a fraction reads "2,5", which is no number to the server: values
// reach it as numbers and dates, whatever the user's separators.
TEST_F(RoutinesTest, GravaClausulaInPutsEachKindInItsColumn) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    session::LimpaClausulaIn(4);
    // fromValue keeps the exact C++ type in the variant, so the byte and the short are tested as
    // kinds of their own and not as int.
    session::GravaClausulaIn(4, QVariant::fromValue<uchar>(0));
    session::GravaClausulaIn(4, QVariant::fromValue<short>(7));
    session::GravaClausulaIn(4, 12);
    session::GravaClausulaIn(4, 2.5);
    session::GravaClausulaIn(4, QDate(2025, 11, 9));
    session::GravaClausulaIn(4, QStringLiteral("CX-001"));
    session::GravaClausulaIn(4, QDateTime(QDate(2025, 11, 9), QTime(14, 5, 3)));
    // The comma in "2,5" comes from reading the number back as text under this locale. The plain
    // date gains a midnight time, and it shares the DATA column with the full date and time.
    EXPECT_EQ(clausulaIn(4), QStringList({"NUMERO:0", "NUMERO:7", "NUMERO:12", "NUMERO:2,5",
                                          "DATA:09/11/2025 00:00:00", "CARACTER:CX-001",
                                          "DATA:09/11/2025 14:05:03"}));
}

TEST_F(RoutinesTest, GravaClausulaInRefusesOtherKindsBeforeAnyStatement) {
    // One accepted row is written first, to show at the end that the refusals neither removed it
    // nor added to it.
    session::GravaClausulaIn(4, 1.0);
    // Acceptance goes by exact type, not by value: 1 is refused as signed char, unsigned short,
    // unsigned int or a 64-bit integer, though int, short and unsigned char are taken. Booleans,
    // empty variants and lists are refused with the same message.
    for (const QVariant& value :
         {QVariant(true), QVariant(), QVariant::fromValue(nullptr),
          QVariant::fromValue<signed char>(1), QVariant::fromValue<ushort>(1),
          QVariant::fromValue<uint>(1), QVariant::fromValue<qint64>(1),
          QVariant::fromValue<quint64>(1), QVariant(QStringList{"a"})}) {
        try {
            session::GravaClausulaIn(4, value);
            ADD_FAILURE() << value.typeName();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    EXPECT_EQ(clausulaIn(4), QStringList({"NUMERO:1"})) << "the rows written so far remain";
}

TEST_F(RoutinesTest, LimpaClausulaInThenThreeMembersLeavesExactlyThree) {
    // Key 4 starts with 100 to 104, so a clearing that missed rows would leave them ahead of 1, 2
    // and 3. The row under key 5 shows that clearing is limited to the key given.
    for (int i = 0; i < 5; ++i) session::GravaClausulaIn(4, i + 100);
    session::GravaClausulaIn(5, 1);
    session::LimpaClausulaIn(4);
    for (int i = 1; i <= 3; ++i) session::GravaClausulaIn(4, i);
    EXPECT_EQ(clausulaIn(4), QStringList({"NUMERO:1", "NUMERO:2", "NUMERO:3"}));
    EXPECT_EQ(clausulaIn(5), QStringList({"NUMERO:1"}));
}

TEST_F(RoutinesTest, LeParametrosSessaoWithNoMarkedRowsReturnsNothingAndDeletesNothing) {
    // The name lacks the "*BDE*" prefix that marks a row for this routine, so the row is neither
    // returned nor deleted.
    host.addSessionRow("OUTRA", "x", 1);
    EXPECT_EQ(session::LeParametrosSessao(), "");
    EXPECT_EQ(host.sessionRowNames(), QStringList({"OUTRA"}));
}

// The rows are read but cannot be deleted: the error reaches the caller and the rows stay.
TEST_F(RoutinesTest, LeParametrosSessaoReportsAFailedDeleteAndTheRowsStay) {
    host.addSessionRow("*BDE*LANGUAGE", "2", 1);
    host.refuseSessionRowDeletes();
    EXPECT_THROW(session::LeParametrosSessao(), std::exception);
    EXPECT_EQ(host.sessionRowNames(), QStringList({"*BDE*LANGUAGE"}));
}

TEST_F(RoutinesTest, LeParametrosSessaoGivesOneLinePerRowInPositionOrder) {
    // The rows go in with positions 2, 1, 3, so the expected text shows sorting by position and
    // not by insertion or name. The prefix is cut from each name, and an empty value still gives
    // its line, "VAZIO=".
    host.addSessionRow("*BDE*SERVER NAME", "host", 2);
    host.addSessionRow("*BDE*LANGUAGE", "2", 1);
    host.addSessionRow("*BDE*VAZIO", "", 3);
    EXPECT_EQ(session::LeParametrosSessao(), "LANGUAGE=2\nSERVER NAME=host\nVAZIO=\n");
    // Reading uses the marked rows up: they are gone after one call.
    EXPECT_TRUE(host.sessionRowNames().isEmpty());
}

}  // namespace
