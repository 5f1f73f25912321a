// TDataModule_Library on a real host database: adoption of the host's session rows, the set-up
// of its own connection, the translation file, the current company (session/, DESIGN section 4).
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include "platform/ui/scripted_messages.h"
#include "session/connection_settings.h"
#include "session/data_module.h"
#include "session/query.h"
#include "session/routines.h"
#include "tests/session/host_database.h"

namespace {

// Each test builds its own module on this fixture and reaches the database one of two ways. Either
// AssumeConexao adopts the session of the host database after rows were put in its session table,
// or configure() writes connection settings and the first query makes the module open a connection
// itself. Everything the module reads at construction, the settings and the translation file, has
// to be in place before the module is declared.
class DataModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Sends user-scope INI settings to this test's temporary folder. Without it a test would
        // read and overwrite the settings of whoever runs it.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }

    // Call it before building the module: the constructor turns these values into parameter lines
    // such as SERVER NAME=..., and the connection is later opened from those.
    void configure(const QString& server, const QString& rolePassword) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "palletreport",
                           "palletreport");
        settings.setValue("connection/server_name", server);
        settings.setValue("connection/user_name", "MORVA");
        settings.setValue("connection/password", "senha-do-usuario");
        settings.setValue("connection/role_password", rolePassword);
        // Forces the file onto the disk now, since QSettings may delay writing and the permissions
        // below can only be set on a file that exists.
        settings.sync();
        // The file holds passwords: only its owner may read it.
        QFile::setPermissions(settings.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    }

    QTemporaryDir settingsDir;
    QTemporaryDir hostFolder;
    // Has to exist before a module is built, because construction itself can show a message, as
    // with an unreadable translation file.
    ui::ScriptedMessages messages;
    testing_support::HostDatabase host;
};

TEST_F(DataModuleTest, TwoMarkedRowsBecomeTheParameterListInPositionOrder) {
    // The rows are added against their positions, so the expected list, position 1 before 2, can't
    // come from insertion order. The row without the marker has the lowest position, yet it stays
    // out of the list and remains in the table.
    host.addSessionRow("*BDE*USER NAME", "operador", 2);
    host.addSessionRow("*BDE*LANGUAGE", "3", 1);
    host.addSessionRow("OUTRA", "fica", 0);
    TDataModule_Library module(hostFolder.path());
    module.AssumeConexao(&host.session());
    EXPECT_EQ(module.Database1.params(), QStringList({"LANGUAGE=3", "USER NAME=operador"}));
    EXPECT_EQ(module.siLangDispatcher_Main.activeLanguage(), 3);
    EXPECT_TRUE(module.Database1.adopted());
    EXPECT_EQ(host.sessionRowNames(), QStringList({"OUTRA"}));
}

TEST_F(DataModuleTest, LanguageIsPortugueseWhenAbsentOrNotAnInteger) {
    // The null entry stands for no LANGUAGE row at all. All passes share one host database, which
    // works because each adoption deletes the marked rows it read, leaving none for the next pass.
    for (const char* value : std::initializer_list<const char*>{"abc", "", "2.5", nullptr}) {
        if (value) host.addSessionRow("*BDE*LANGUAGE", value, 1);
        host.addSessionRow("*BDE*USER NAME", "operador", 2);
        TDataModule_Library module(hostFolder.path());
        // Starts from a language other than the expected one, so that a result of 1 proves the
        // adoption set it and did not merely leave a default.
        module.siLangDispatcher_Main.setActiveLanguage(2);
        module.AssumeConexao(&host.session());
        EXPECT_EQ(module.siLangDispatcher_Main.activeLanguage(), 1) << (value ? value : "absent");
    }
}

// The server's messages follow the session's language: the host's LANGUAGE when the session is
// adopted, and every later switch.
TEST_F(DataModuleTest, TheServersMessagesFollowTheSessionsLanguage) {
    host.addSessionRow("*BDE*LANGUAGE", "2", 1);
    TDataModule_Library module(hostFolder.path());
    module.followLanguageInQt();
    module.AssumeConexao(&host.session());
    // Builds a new query at each call, so each answer shows the language the server session has at
    // that moment and not an earlier result.
    const auto message = [&] {
        session::Query q;
        q.setSql({QStringLiteral("select morva.pkg_erro.mensagem_erro(:texto) from dual")});
        q.setText(QStringLiteral("texto"), QStringLiteral("ORA-00001: unique constraint"));
        q.open();
        return q.field(0).asText();
    };
    EXPECT_EQ(message(), "Registro ya existente.\nVerifique los datos informados.");
    module.siLangDispatcher_Main.setActiveLanguage(3);
    EXPECT_EQ(message(), "This record already exists.\nCheck the data entered.");
    module.siLangDispatcher_Main.setActiveLanguage(1);
    EXPECT_EQ(message(), "Registro já cadastrado.\nVerifique os dados informados.");
}

TEST_F(DataModuleTest, OnlyNamesBeginningWithTheMarkerAreReadAndEveryMarkerIsRemoved) {
    host.addSessionRow("X*BDE*MEIO", "nao", 1);
    // The marker is taken out wherever it occurs in a name that begins with it, so *BDE*A*BDE*B
    // becomes AB. The match is case-sensitive, which leaves the lowercase row alone.
    host.addSessionRow("*BDE*A*BDE*B", "sim", 2);
    host.addSessionRow("*bde*MINUSCULO", "nao", 3);
    TDataModule_Library module(hostFolder.path());
    module.AssumeConexao(&host.session());
    EXPECT_EQ(module.Database1.params(), QStringList({"AB=sim"}));
    EXPECT_EQ(host.sessionRowNames(), QStringList({"*bde*MINUSCULO", "X*BDE*MEIO"}));
}

TEST_F(DataModuleTest, DuplicateNamesStayAndTheLowerPositionIsTheValueRead) {
    // Both rows are kept, sorted by position: 3 at position 4, then 2 at position 5. A lookup
    // takes the first match and ignores the case of the name, so "language" gives 3.
    host.addSessionRow("*BDE*LANGUAGE", "2", 5);
    host.addSessionRow("*BDE*LANGUAGE", "3", 4);
    TDataModule_Library module(hostFolder.path());
    module.AssumeConexao(&host.session());
    EXPECT_EQ(module.Database1.params(), QStringList({"LANGUAGE=3", "LANGUAGE=2"}));
    EXPECT_EQ(module.Database1.paramValue("language"), "3");
    EXPECT_EQ(module.siLangDispatcher_Main.activeLanguage(), 3);
}

TEST_F(DataModuleTest, ASecondAdoptionWithoutNewRowsEmptiesTheListAndReturnsToPortuguese) {
    host.addSessionRow("*BDE*LANGUAGE", "3", 1);
    TDataModule_Library module(hostFolder.path());
    module.AssumeConexao(&host.session());
    ASSERT_EQ(module.siLangDispatcher_Main.activeLanguage(), 3);
    // The first adoption deleted its row, so this one finds nothing. The list is replaced and not
    // merged, and the language falls back to 1.
    module.AssumeConexao(&host.session());
    EXPECT_TRUE(module.Database1.params().isEmpty());
    EXPECT_EQ(module.siLangDispatcher_Main.activeLanguage(), 1);
}

// The session rows cannot be read, or cannot be deleted once read: the error leaves the
// adoption, which stays on the host's session with the list and the language it had.
TEST_F(DataModuleTest, AFailedReadOrDeleteOfTheRowsKeepsTheListAndTheLanguage) {
    struct Case {
        const char* why;
        std::function<void(testing_support::HostDatabase&)> breakRows;
    };
    // The std::function holds a pointer to a member function, so calling it with a database runs
    // that member on it.
    for (const Case& c :
         {Case{"read", &testing_support::HostDatabase::dropSessionRowTable},
          Case{"delete", &testing_support::HostDatabase::refuseSessionRowDeletes}}) {
        SCOPED_TRACE(c.why);
        // Each case breaks its own database, so the damage done by the first can't reach the
        // second.
        testing_support::HostDatabase database;
        database.addSessionRow("*BDE*LANGUAGE", "3", 1);
        TDataModule_Library module(hostFolder.path());
        module.AssumeConexao(&database.session());
        // The new row asks for language 2 while 3 is in force. In the delete case this row can
        // still be read, so the checks below would fail if the list or the language were applied
        // before the deletion succeeded.
        database.addSessionRow("*BDE*LANGUAGE", "2", 1);
        c.breakRows(database);
        EXPECT_THROW(module.AssumeConexao(&database.session()), std::exception);
        EXPECT_TRUE(module.Database1.adopted());
        EXPECT_EQ(module.Database1.params(), QStringList({"LANGUAGE=3"}));
        EXPECT_EQ(module.siLangDispatcher_Main.activeLanguage(), 3);
    }
}

TEST_F(DataModuleTest, AnAdoptedSessionKeepsTheHostsCompanyAndOutlivesTheModule) {
    host.addEmpresa(4, "Quatro");
    host.setCurrentEmpresa(4);
    {
        // The inner scope destroys the module before the host's session is queried again, which
        // shows that an adopted session is not closed with it.
        TDataModule_Library module(hostFolder.path());
        module.AssumeConexao(&host.session());
        // Adoption leaves the current company as it was, whereas a connection the module opens
        // itself sets one, 1 by default.
        EXPECT_EQ(session::EmpresaAtual(), QVariant(4));
    }
    auto cursor = host.session().query("select 1 from dual");
    EXPECT_TRUE(cursor->next()) << "the host's session is still open";
}

// The order in which the server saw the set-up of a session the library opened by itself.
class ServerCallLog {
  public:
    // Call it on an open session before the set-up runs. It replaces the role checker and two
    // routines with versions that record the call and then pass it on, so the set-up still takes
    // effect. The replacements keep a pointer to this log, which must therefore outlive any call
    // made through them.
    void wrap(db::Session& session) {
        auto& packages = session.packages();
        auto checker = packages.roleChecker();
        packages.setRoleChecker(
            [this, checker](db::Session& s, const std::string& role, const std::string& pw) {
                calls.push_back("SET ROLE " + role);
                checker(s, role, pw);
            });
        for (const char* name : {"MORVA.SET_NLS_PARAMETERS", "MORVA.PKG_MORVA.SET_EMPRESA"}) {
            db::Routine routine = *packages.find(name);
            // The capture copies the original body before the assignment replaces it; otherwise
            // the wrapper would have nothing to forward to.
            routine.body = [this, body = routine.body, name](db::Session& s,
                                                             std::span<const db::Value> args) {
                std::string call = name;
                // Only the first argument is recorded: company 1 gives
                // MORVA.PKG_MORVA.SET_EMPRESA(1), and a call without arguments leaves the bare
                // name.
                if (!args.empty()) call += "(" + db::formatNumber(args[0].toDouble()) + ")";
                calls.push_back(call);
                return body(s, args);
            };
            packages.add(routine);
        }
    }
    std::vector<std::string> calls;
};

TEST_F(DataModuleTest, WithoutAdoptionTheFirstQueryOpensAConnectionSetUpOnceInOrder) {
    host.setRolePassword("papel secreto");
    configure(QString::fromStdString(host.path()), "papel secreto");
    host.addEmpresa(1, "Um");
    TDataModule_Library module(hostFolder.path());
    ServerCallLog log;
    // This handler takes the place of the module's own, so it has to call Database1AfterConnect
    // itself or no set-up would happen. Wrapping comes first so that the log catches the set-up
    // from its first call.
    module.Database1.setAfterConnect([&](session::Database& sender) {
        log.wrap(sender.session());
        module.Database1AfterConnect(sender);
        log.calls.push_back("after connect done");
    });

    EXPECT_EQ(session::NomeEmpresa(1), "UM");
    EXPECT_EQ(session::EmpresaAtual(), QVariant(1));
    // Compared after two queries: a set-up repeated by the second would have added entries beyond
    // "after connect done".
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"SET ROLE MORVA_USER", "MORVA.SET_NLS_PARAMETERS",
                                        "MORVA.PKG_MORVA.SET_EMPRESA(1)", "after connect done"}));
    EXPECT_FALSE(module.Database1.adopted());
    EXPECT_TRUE(module.Database1.connected());
}

TEST_F(DataModuleTest, TheDefaultCompanyOfTheListIsMadeCurrentAndOneWhenAbsentOrNotANumber) {
    host.setRolePassword("papel");
    configure(QString::fromStdString(host.path()), "papel");
    struct Case {
        const char* line;
        int empresa;
    };
    for (const Case& c :
         {Case{"DEFAULT COMPANY=7", 7}, Case{nullptr, 1}, Case{"DEFAULT COMPANY=sete", 1}}) {
        TDataModule_Library module(hostFolder.path());
        // The negative lookahead keeps every line except a DEFAULT COMPANY one, so the connection
        // settings survive and the case alone decides the company.
        QStringList params =
            module.Database1.params().filter(QRegularExpression("^(?!DEFAULT COMPANY=)"));
        if (c.line) params << c.line;
        module.Database1.setParams(params);
        // This is the module's first query, so the connection opens here, after the parameters
        // were changed. "sete" is not a number and gives company 1, as an absent line does.
        EXPECT_EQ(session::EmpresaAtual(), QVariant(c.empresa)) << (c.line ? c.line : "absent");
    }
}

TEST_F(DataModuleTest, AWrongRolePasswordFailsTheQueryOnceAndTheConnectionStaysOpen) {
    host.setRolePassword("certa");
    configure(QString::fromStdString(host.path()), "errada");
    TDataModule_Library module(hostFolder.path());
    int setUps = 0;
    module.Database1.setAfterConnect([&](session::Database& sender) {
        // Counted before the set-up runs, so an attempt that throws is counted too.
        ++setUps;
        module.Database1AfterConnect(sender);
    });
    EXPECT_THROW(session::EmpresaAtual(), db::Error);
    EXPECT_TRUE(module.Database1.connected());
    // The second query uses the connection left open and does not run the set-up again. The
    // company was never set, hence 0.
    EXPECT_EQ(session::EmpresaAtual(), QVariant(0))
        << "no current company: the set-up stopped at the role";
    EXPECT_EQ(setUps, 1);
}

TEST_F(DataModuleTest, TheRolePasswordIsAQuotedIdentifierAndCannotChangeTheStatement) {
    EXPECT_EQ(TDataModule_Library::roleStatement("s3nha; x"),
              "SET ROLE MORVA_USER IDENTIFIED BY \"s3nha; x\"");
    // A double quote inside the password would end the quoted identifier early, so it is refused,
    // as is an empty password. The semicolon and space above are plain characters within the
    // quotes.
    EXPECT_THROW(TDataModule_Library::roleStatement("a\" , OUTRO"), std::runtime_error);
    EXPECT_THROW(TDataModule_Library::roleStatement(""), std::runtime_error);
}

TEST_F(DataModuleTest, AMissingConnectionSettingIsNamedAndNoConnectionOpens) {
    TDataModule_Library module(hostFolder.path());
    try {
        session::EmpresaAtual();
        FAIL() << "connected without settings";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("SERVER NAME"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(module.Database1.connected());
}

TEST_F(DataModuleTest, SetEmpresaMakesTheCompanyCurrentInTheSession) {
    host.addEmpresa(3, "Três");
    TDataModule_Library module(hostFolder.path());
    module.AssumeConexao(&host.session());
    module.SetEmpresa(3);
    EXPECT_EQ(session::EmpresaAtual(), QVariant(3));
}

TEST_F(DataModuleTest, TheTranslationFileNextToTheHostSelectsItsSecondLanguage) {
    QFile file(QDir(hostFolder.path()).filePath("traducaodevexpress.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Both sections define the same key with different texts, so "Cancelar" can only have come
    // from the second one.
    file.write("[English]\nCancel=Cancel\n[Portugues]\nCancel=Cancelar\n");
    file.close();
    TDataModule_Library module(hostFolder.path());
    EXPECT_TRUE(module.cxLocalizer.active());
    EXPECT_EQ(module.cxLocalizer.text("Cancel"), "Cancelar");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DataModuleTest, NoTranslationFileLeavesTheBuiltInTextsAndAnUnreadableOneIsReported) {
    {
        TDataModule_Library module(hostFolder.path());
        EXPECT_FALSE(module.cxLocalizer.active());
        EXPECT_TRUE(messages.shown().empty());
    }
    // A directory with the file's name exists but can't be opened as a file, so reading fails
    // whatever rights the user running the test has.
    ASSERT_TRUE(QDir(hostFolder.path()).mkdir("traducaodevexpress.ini"));
    TDataModule_Library module(hostFolder.path());
    EXPECT_FALSE(module.cxLocalizer.active());
    // Stops the test here if nothing was shown, since the next lines index the first message.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, ui::ShownMessage::Kind::Error);
    EXPECT_TRUE(messages.shown()[0].text.contains("traducaodevexpress.ini"));
    EXPECT_EQ(module.objectName(), "DataModule_Library") << "creation went on";
}

// A settings file others may read is not read: its passwords would be used from a file anyone
// can copy. The user is told which file and what to do; a mode of 600 is read as usual.
TEST_F(DataModuleTest, ASettingsFileOthersMayReadIsRefusedNamingTheFileAndTheRemedy) {
    configure(QString::fromStdString(host.path()), "papel");
    const QString path = session::ConnectionSettings::fileName();
    struct Case {
        QFile::Permissions permissions;
        bool refused;
    };
    // The modes are 604, 640 and 600: read access for others or for the group is each enough for a
    // refusal.
    for (const Case& c : {Case{QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther, true},
                          Case{QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup, true},
                          Case{QFile::ReadOwner | QFile::WriteOwner, false}}) {
        messages.clear();
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
        TDataModule_Library module(hostFolder.path());
        // A refused file leaves no SERVER NAME line for this host in the list, which is how the
        // test tells whether the settings were read.
        const bool configured = module.Database1.params().contains(
            "SERVER NAME=" + QString::fromStdString(host.path()));
        EXPECT_EQ(configured, !c.refused);
        ASSERT_EQ(messages.shown().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_TRUE(messages.shown()[0].text.contains(path));
            EXPECT_TRUE(messages.shown()[0].text.contains("chmod 600"));
        }
    }
}

}  // namespace
