// TDataModule_Library: adoption of the host's session, set-up of a session of its own, the
// translation file of the controls, the current company (DESIGN section 4).
#include "session/data_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <stdexcept>

#include "platform/db/session.h"
#include "platform/ui/handlers.h"
#include "session/query.h"
#include "session/routines.h"

namespace {

// Only loads the block and its parameter into q; the caller must still execute it. Connect time
// and SetEmpresa share it, so both send the same block. setFloat refuses an infinity or NaN before
// anything reaches the server.
void setEmpresaStatement(session::Query& q, double codigo_empresa) {
    q.setSql({QStringLiteral("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:empresa); END;")});
    q.setFloat(QStringLiteral("empresa"), codigo_empresa);
}

// The language of the user's server messages (morva.pkg_erro.mensagem_erro).
void setIdiomaStatement(session::Query& q, int language) {
    q.setSql({QStringLiteral("BEGIN MORVA.PKG_MORVA.SET_IDIOMA(:idioma); END;")});
    q.setFloat(QStringLiteral("idioma"), language);
}

// Text ending in a line break splits into one empty string too many: "A=1\nB=2\n" gives "A=1",
// "B=2" and "", and the last is dropped. Empty text gives an empty list. Blank lines in between
// stay; paramValue skips them because they have no '='.
QStringList parameterLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

TDataModule_Library::TDataModule_Library(QString hostFolder, QObject* parent)
    : QObject(parent), hostFolder_(std::move(hostFolder)) {
    setObjectName(QStringLiteral("DataModule_Library"));
    // Called only when Database1 opens a session of its own: adopt() never runs it, so a host's
    // session keeps the role and company the host gave it.
    Database1.setAfterConnect([this](session::Database& sender) { Database1AfterConnect(sender); });
    try {
        // Settings refused (readable by others) leave the library's own connection without them;
        // a host that hands its session over does not need them.
        const auto settings = session::ConnectionSettings::load();
        rolePassword_ = settings.rolePassword;
        Database1.setTimeouts(settings.timeouts);
        Database1.setMaxStandbyLag(settings.maxStandbyLagSeconds);
        Database1.setParams(defaultParams(settings));
    } catch (...) {
        // The fixed lines stay, DEFAULT COMPANY=1 among them, with the three credentials empty. A
        // later attempt to connect then stops in connectByItself, which names SERVER NAME as the
        // missing one.
        Database1.setParams(defaultParams({}));
        ui::handleException(this, std::current_exception());
    }
    // A try of its own, so that a translation file that fails to load leaves the connection
    // settings above in force.
    try {
        DataModuleCreate();
    } catch (...) {
        ui::handleException(this, std::current_exception());
    }
}

// connectByItself reads the first three lines back through paramValue, and Database1AfterConnect
// reads DEFAULT COMPANY. A value is all that follows the first '=', so a password such as "a=b"
// comes back whole.
QStringList TDataModule_Library::defaultParams(const session::ConnectionSettings& settings) {
    return {QStringLiteral("SERVER NAME=") + settings.serverName,
            QStringLiteral("USER NAME=") + settings.userName,
            QStringLiteral("PASSWORD=") + settings.password,
            QStringLiteral("NET PROTOCOL=TNS"),
            QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),
            QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),
            QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),
            QStringLiteral("DEFAULT COMPANY=1")};
}

QString TDataModule_Library::roleStatement(const QString& rolePassword) {
    if (rolePassword.isEmpty()) {
        throw std::runtime_error(
            QCoreApplication::translate("session::DataModule",
                                        "A senha do papel MORVA_USER não está configurada "
                                        "(connection/role_password em %1)")
                .arg(session::ConnectionSettings::fileName())
                .toStdString());
    }
    return QString::fromStdString(db::setRoleStatement("MORVA_USER", rolePassword.toStdString()));
}

// The session is adopted twice because setParams throws while the connection is open: the first
// time to read the parameters, the second to work with them. close() in between only forgets the
// host's session. The host's lines replace the whole default list, so a default they do not repeat
// is gone.
void TDataModule_Library::AssumeConexao(db::Session* handle) {
    Database1.close();
    Database1.adopt(handle);
    const QString lines = session::LeParametrosSessao();
    Database1.close();
    Database1.setParams(parameterLines(lines));
    Database1.adopt(handle);
    bool ok = false;
    const int language = Database1.paramValue(QStringLiteral("LANGUAGE")).toInt(&ok);
    siLangDispatcher_Main.setActiveLanguage(ok ? language : ui::LanguageDispatcher::Portuguese);
}

// Runs inside connectByItself once the new session is current, so statements on this connection
// use that session instead of connecting again. An exception here passes on to whoever needed the
// connection.
void TDataModule_Library::Database1AfterConnect(session::Database& Sender) {
    session::Query q;
    q.addLine(roleStatement(rolePassword_));
    q.execute();
    // setSql replaces the role statement; addLine would append this block to it.
    q.setSql({QStringLiteral("BEGIN MORVA.SET_NLS_PARAMETERS; END;")});
    q.execute();
    bool ok = false;
    const double empresa =
        QLocale().toDouble(Sender.paramValue(QStringLiteral("DEFAULT COMPANY")), &ok);
    setEmpresaStatement(q, ok ? empresa : 1);
    q.execute();
    // Sends the language active at this moment, so one chosen while the connection was closed
    // still reaches the server.
    setIdiomaStatement(q, siLangDispatcher_Main.activeLanguage());
    q.execute();
}

void TDataModule_Library::DataModuleCreate() {
    const QString path = QDir(hostFolder_).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(path)) return;
    cxLocalizer.load(path);
    cxLocalizer.selectLanguage(1);
    cxLocalizer.setActive(true);
}

void TDataModule_Library::followLanguageInQt() {
    const auto follow = [this](int language) {
        qtTranslation_.setLanguage(language);
        // Qt asks the translator installed last first, so the localizer has to be moved ahead
        // again after Qt's translation changes.
        cxLocalizer.keepInFront();
        // Without this test a mere change of language would open a connection, since a query's
        // session() connects on demand.
        if (!Database1.connected()) return;  // Database1AfterConnect tells the server
        try {
            session::Query q;
            setIdiomaStatement(q, language);
            q.execute();
        } catch (...) {
            ui::handleException(this, std::current_exception());
        }
    };
    // The signal reports only later changes, hence the direct call below for the present language.
    // Each run of this method adds another connection to the signal, and a second would send every
    // change to the server twice.
    connect(&siLangDispatcher_Main, &ui::LanguageDispatcher::languageChanged, this, follow);
    follow(siLangDispatcher_Main.activeLanguage());
}

// On a closed connection, execute() opens it first: Database1AfterConnect sets the default
// company, then this block sets codigo_empresa, which therefore wins.
void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    session::Query q;
    setEmpresaStatement(q, codigo_empresa);
    q.execute();
}
